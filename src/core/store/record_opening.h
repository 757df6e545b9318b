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

enum class RecordOutcome {
    kOpen,          // `store` is there: open for changes when they were asked for
    kNoFile,        // reading: no store has been made yet, the built-in record is the user's
    kNoLock,        // changing: the writer lock was not taken (another process holds it, or its
                    // file cannot be made)
    kCannotChange,  // changing: the file is whole but cannot take changes (a full disk, a
                    // read-only file or folder)
    kDamaged,       // the file cannot be read or breaks a rule of the record
};

struct RecordOpening {
    RecordOutcome outcome = RecordOutcome::kOpen;
    // kOpen: the store. kNoLock and kCannotChange: the store opened for reading, when the file is
    // whole, so that it can still be shown.
    std::optional<RecordStore> store;
    WriterLock lock;        // held for as long as a store open for changes is kept
    std::string diagnosis;  // what is wrong: "<file>: <reason>", or the lock's error for kNoLock
    bool created = false;   // changing: the file was made and seeded just now
};

// Opens the store at `paths` for `use`. While another process holds the writer lock, waits up to
// `patience` for it. `check`: when a store opened for changes is checked whole.
RecordOpening OpenUserRecord(const StorePaths& paths, RecordUse use,
                             std::chrono::milliseconds patience = std::chrono::milliseconds{0},
                             WholeCheck check = WholeCheck::kAtOpening);

}  // namespace tarvex
