#include "cli/user_record.h"

#include "cli/command.h"
#include "history/record_csv.h"

namespace tarvex {

namespace {

constexpr const char* kNothingChanged = "; nothing was changed";

}  // namespace

StorePaths UserStorePaths() {
    std::string error;
    StorePaths paths = DefaultStorePaths(error);
    if (!error.empty()) throw CommandFailure(error);
    return paths;
}

std::optional<RecordStore> ReadUserStore(const StorePaths& paths) {
    StoreOpening opening = RecordStore::OpenForReading(paths.file);
    if (opening.missing) return std::nullopt;
    if (!opening.store) throw CommandFailure(opening.diagnosis);
    return std::move(opening.store);
}

std::vector<Draw> UserDraws(const StorePaths& paths) {
    const std::optional<RecordStore> store = ReadUserStore(paths);
    return store ? store->Draws() : BuiltinHistory().archive;
}

WritableUserStore OpenUserStoreForChanges(const StorePaths& paths) {
    // No waiting: a running program holds the lock for its whole run.
    WriterLock lock = WriterLock::Take(paths.lock);
    if (!lock.Held()) throw CommandFailure(lock.Error() + kNothingChanged);
    StoreOpening opening = RecordStore::OpenForWriting(paths.file, lock);
    if (!opening.store) throw CommandFailure(opening.diagnosis + kNothingChanged);
    return WritableUserStore{std::move(lock), std::move(*opening.store)};
}

}  // namespace tarvex
