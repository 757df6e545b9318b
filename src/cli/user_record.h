// The user's record as tarvex-cli's commands reach it: the same file the program keeps, read
// without changing anything, or changed under the writer lock so that a running program and a
// command never change it both at once. Every failure throws CommandFailure with the reason.
#pragma once

#include <string>
#include <vector>

#include "core/history/cards.h"
#include "core/store/record_opening.h"
#include "core/store/record_store.h"

namespace tarvex {

// Where a store's answer becomes tarvex-cli's failure: throws CommandFailure with `error`, the
// sentence the store gave, unless it is empty.
void FailOnStoreError(const std::string& error);

// The store file and its lock; throws when no data directory can be found.
StorePaths UserStorePaths();

// The record as the user has it: the stored draws, or the built-in ones while no store has been
// made. A file that fails a check throws with its diagnosis.
std::vector<Draw> UserDraws(const StorePaths& paths);

// A run of the user's draws, with the count of all of them: read from the store, checked as the
// reading commands check what they read, or taken from the built-in record while no store has
// been made. A file that fails a check throws with its diagnosis.
struct UserDrawRun {
    std::vector<Draw> draws;  // oldest first
    int firstIndex = 0;       // the DrawIndex of draws.front()
    int totalDraws = 0;
};
UserDrawRun UserDraws(const StorePaths& paths, DrawRun run);

// The store opened for reading; nullopt while there is none yet. Throws for a damaged file.
std::optional<RecordStore> ReadUserStore(const StorePaths& paths);

// The store opened for changes, with the writer lock held for as long as this lives. Refused,
// with nothing touched, while another process holds the lock or when the file is damaged; a
// missing store is made and seeded from the built-in record.
struct WritableUserStore {
    WriterLock lock;
    RecordStore store;
};
WritableUserStore OpenUserStoreForChanges(const StorePaths& paths);

}  // namespace tarvex
