/*
 * Turns what the store layer reports into either data or a thrown CommandFailure, so callers need
 * not inspect outcomes. The reading functions treat a missing store as a normal state and fall
 * back to the built-in record, while opening for changes accepts only an open store. The paths
 * come first, from UserStorePaths, and are then handed to the others.
 */
#include "cli/user_record.h"

#include "cli/command.h"
#include "core/history/record_csv.h"

namespace tarvex {

namespace {

constexpr const char* kNothingChanged = "; nothing was changed";

}  // namespace

void FailOnStoreError(const std::string& error) {
    if (!error.empty()) throw CommandFailure(error);
}

StorePaths UserStorePaths() {
    FoundStorePaths found = DefaultStorePaths();
    FailOnStoreError(found.error);
    return found.paths;
}

std::optional<RecordStore> ReadUserStore(const StorePaths& paths) {
    RecordOpening opening = OpenUserRecord(paths, RecordUse::kReading);
    // Tested before the general failure check, because having no file is an answer here and not an
    // error.
    if (opening.outcome == RecordOutcome::kNoFile) return std::nullopt;
    if (opening.outcome != RecordOutcome::kOpen) throw CommandFailure(opening.error);
    return std::move(opening.store);
}

std::vector<Draw> UserDraws(const StorePaths& paths) {
    const std::optional<RecordStore> store = ReadUserStore(paths);
    return store ? store->Draws() : BuiltinHistory().archive;
}

UserDrawRun UserDraws(const StorePaths& paths, DrawRun run) {
    DrawRunReading reading = ReadStoredDrawRun(paths.file, run);
    UserDrawRun result;
    if (reading.outcome == RecordOutcome::kNoFile) {
        const DrawHistory builtin = BuiltinHistory();
        // The pair is half-open and used directly as iterator offsets, so first and end must lie
        // within the built-in archive.
        const auto [first, end] = run.Bounds(static_cast<int>(builtin.archive.size()));
        result.draws.assign(builtin.archive.begin() + first, builtin.archive.begin() + end);
        result.firstIndex = first;
        result.totalDraws = static_cast<int>(builtin.archive.size());
        return result;
    }
    if (reading.outcome != RecordOutcome::kOpen) throw CommandFailure(reading.error);
    result.draws = std::move(reading.draws);
    result.firstIndex = reading.firstIndex;
    result.totalDraws = reading.totalDraws;
    return result;
}

WritableUserStore OpenUserStoreForChanges(const StorePaths& paths) {
    // No waiting: a running program holds the lock for its whole run.
    RecordOpening opening = OpenUserRecord(paths, RecordUse::kChanging);
    if (opening.outcome != RecordOutcome::kOpen) {
        throw CommandFailure(opening.error + kNothingChanged);
    }
    // Members are destroyed in reverse order, so the store goes before the lock and is never left
    // open without it.
    return WritableUserStore{std::move(opening.lock), std::move(*opening.store)};
}

}  // namespace tarvex
