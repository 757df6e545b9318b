#include "core/store/record_opening.h"

namespace tarvex {

namespace {

// A store that could not be opened for changes is read, so that a whole file is still shown.
void ReadInstead(const StorePaths& paths, RecordOpening& opening) {
    StoreOpening reading = RecordStore::OpenForReading(paths.file);
    if (reading.store) opening.store = std::move(reading.store);
}

}  // namespace

RecordOpening OpenUserRecord(const StorePaths& paths, RecordUse use,
                             std::chrono::milliseconds patience, WholeCheck check) {
    RecordOpening opening;
    if (use == RecordUse::kReading) {
        StoreOpening reading = RecordStore::OpenForReading(paths.file);
        if (reading.store) {
            opening.store = std::move(reading.store);
        } else {
            opening.outcome = reading.missing ? RecordOutcome::kNoFile : RecordOutcome::kDamaged;
            if (!reading.missing) opening.diagnosis = reading.diagnosis;
        }
        return opening;
    }

    opening.lock = WriterLock::Take(paths.lock, patience);
    if (!opening.lock.Held()) {
        opening.outcome = RecordOutcome::kNoLock;
        opening.diagnosis = opening.lock.Error();
        ReadInstead(paths, opening);
        return opening;
    }
    StoreOpening writing = RecordStore::OpenForWriting(paths.file, opening.lock, check);
    if (writing.store) {
        opening.store = std::move(writing.store);
        opening.created = writing.created;
        return opening;
    }
    opening.lock.Release();
    opening.diagnosis = writing.diagnosis;
    ReadInstead(paths, opening);
    opening.outcome = opening.store ? RecordOutcome::kCannotChange : RecordOutcome::kDamaged;
    return opening;
}

}  // namespace tarvex
