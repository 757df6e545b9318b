// How the user's record is opened: the one rule the program and tarvex-cli share. Each decides
// for itself what an outcome means to it (the program runs on with saving off where a command
// stops with the diagnosis), but which outcome a file gives, and what is said about it, is found
// here alone.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "core/store/record_store.h"
#include "core/store/store_paths.h"
#include "core/store/writer_lock.h"

namespace tarvex {

enum class RecordUse {
    kReading,   // the file is read and checked; nothing is made or changed
    kChanging,  // the writer lock first, then the file opened for changes (made when missing)
};

// Opens the store at `paths` for `use`. While another process holds the writer lock, waits up to
// `patience` for it. `check`: when a store opened for changes is checked whole.
RecordOpening OpenUserRecord(const StorePaths& paths, RecordUse use,
                             std::chrono::milliseconds patience = std::chrono::milliseconds{0},
                             WholeCheck check = WholeCheck::kAtOpening);

}  // namespace tarvex
