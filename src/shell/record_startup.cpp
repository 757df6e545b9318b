#include "shell/record_startup.h"

#include <optional>

#include "history/record_csv.h"

namespace tarvex {

namespace {

// The opened record lives for the whole run: its lock keeps other writers off the file.
struct RunRecord {
    std::optional<StartupRecord> start;
    std::string problem;
};

RunRecord& Run() {
    static RunRecord run;
    return run;
}

// The hook of a run with saving on: the file first, in one transaction with its log entry, and
// the record in memory only once the file holds the draw.
std::string SaveThroughStore(AnalyzerState& state, int index, const Draw& draw) {
    RunRecord& run = Run();
    if (!run.start || !run.start->store || !state.record) {
        return "The draw was not stored, nothing is saved: the record is closed";
    }
    return run.start->store->SaveDrawAt(*state.record, index, draw);
}

// The hook of a run with saving off. The draw is refused rather than kept in memory: a draw that
// shows on every screen and then vanishes at the end of the run is a loss the user would find
// only later.
std::string RefuseSave(int, const Draw&) {
    return "The draw was not stored, nothing is saved: " + Run().problem;
}

// A picture made offscreen changes nothing.
std::string RefuseSaveWhileRendering(int, const Draw&) {
    return "The draw was not stored, nothing is saved: the record is open for reading only";
}

}  // namespace

void StartRecord(AnalyzerState& state, RecordAccess access, const StorePaths& paths,
                 std::chrono::milliseconds patience) {
    CloseRecord();
    RunRecord& run = Run();
    if (access == RecordAccess::kReadOnly) {
        // A missing store is no fault here: the built-in record is what the user has.
        StoreOpening reading = RecordStore::OpenForReading(paths.file);
        if (reading.store) {
            state.record = std::make_unique<DrawRecord>(reading.store->History());
        } else {
            state.record = std::make_unique<DrawRecord>(BuiltinHistory());
            if (!reading.missing) run.problem = reading.diagnosis;
        }
        state.storeDraw = RefuseSaveWhileRendering;
        return;
    }
    run.start = OpenRecordAtStartup(paths, patience);
    state.record = std::make_unique<DrawRecord>(run.start->history);
    if (run.start->SavingOn()) {
        state.storeDraw = [&state](int index, const Draw& draw) {
            return SaveThroughStore(state, index, draw);
        };
    } else {
        run.problem = run.start->diagnosis;
        state.storeDraw = RefuseSave;
    }
}

void StartRecord(AnalyzerState& state, RecordAccess access) {
    std::string error;
    const StorePaths paths = DefaultStorePaths(error);
    if (error.empty()) {
        StartRecord(state, access, paths);
        return;
    }
    CloseRecord();
    state.record = std::make_unique<DrawRecord>(BuiltinHistory());
    if (access == RecordAccess::kReadOnly) {
        state.storeDraw = RefuseSaveWhileRendering;
        return;
    }
    Run().problem = error + "; running on the built-in record, saving is off";
    state.storeDraw = RefuseSave;
}

const std::string& RecordProblem() { return Run().problem; }

bool SavingOn() {
    const RunRecord& run = Run();
    return run.start && run.start->SavingOn();
}

bool StoredRecordReadOnly() {
    const RunRecord& run = Run();
    return run.start && !run.start->SavingOn() && !run.start->builtinShown;
}

bool RecordInUse() {
    const RunRecord& run = Run();
    return run.start && run.start->lock.Busy();
}

void CloseRecord() {
    RunRecord& run = Run();
    run.start.reset();
    run.problem.clear();
}

}  // namespace tarvex
