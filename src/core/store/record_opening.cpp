#include "core/store/record_opening.h"

namespace tarvex {

namespace {

// A store that could not be opened for changes is read, so that a whole file is still shown.
void ReadInstead(const StorePaths& paths, RecordOpening& opening) {
    RecordOpening reading = RecordStore::OpenForReading(paths.file);
    if (reading.store) opening.store = std::move(reading.store);
}

}  // namespace

RecordOpening OpenUserRecord(const StorePaths& paths, RecordUse use,
                             std::chrono::milliseconds patience, WholeCheck check) {
    if (use == RecordUse::kReading) {
        RecordOpening reading = RecordStore::OpenForReading(paths.file);
        // No file yet is no fault: the built-in record is the user's.
        if (reading.outcome == RecordOutcome::kNoFile) reading.error.clear();
        return reading;
    }
    RecordOpening opening;

    opening.lock = WriterLock::Take(paths.lock, patience);
    if (!opening.lock.Held()) {
        opening.outcome = RecordOutcome::kNoLock;
        opening.error = opening.lock.Error();
        ReadInstead(paths, opening);
        return opening;
    }
    RecordOpening writing = RecordStore::OpenForWriting(paths.file, opening.lock, check);
    if (writing.store) {
        opening.store = std::move(writing.store);
        opening.created = writing.created;
        return opening;
    }
    opening.lock.Release();
    opening.error = writing.error;
    ReadInstead(paths, opening);
    opening.outcome = opening.store ? RecordOutcome::kCannotChange : RecordOutcome::kDamaged;
    return opening;
}

}  // namespace tarvex
