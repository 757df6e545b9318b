// Where the program's record comes from for the run, and how an entered draw reaches the disk.
//
// The program keeps the user's record in the store for its whole run, holding the writer lock, so
// that every saved draw is on disk before the record in memory shows it. A store that cannot be
// used is left exactly as it is: the run goes on with the built-in record (or the stored one, read
// only, when the file is whole but cannot take changes or another process holds the lock) and
// saving is off.
#pragma once

#include <chrono>
#include <string>

#include "shell/analyzer_state.h"
#include "store/record_store.h"
#include "store/store_paths.h"

namespace tarvex {

enum class RecordAccess {
    kSaving,    // the program: the store is opened for changes, created and seeded when missing
    kReadOnly,  // a picture made offscreen: the store is read if it exists, never made or changed
};

// Opens the record for a run into `state`: its record and its storeDraw hook. A record a previous
// start opened is closed first, so starting again reads the file afresh, as a restart would.
// While another process holds the writer lock, start-up waits up to `patience` for it.
void StartRecord(AnalyzerState& state, RecordAccess access, const StorePaths& paths,
                 std::chrono::milliseconds patience = kStartupLockPatience);
// The same in the data directory the environment names.
void StartRecord(AnalyzerState& state, RecordAccess access);

// Empty when the run's record is as it should be; otherwise what is wrong with the store, naming
// the file and the reason, and that saving is off. Said to the user once, after the main window
// shows.
const std::string& RecordProblem();

bool SavingOn();
// Saving is off and the stored record is on the screens, read as it stands: the file is whole but
// cannot take changes (a full disk, a read-only file).
bool StoredRecordReadOnly();
// Saving is off because another process holds the writer lock (a tarvex-cli command changing the
// record), not because the file is at fault.
bool RecordInUse();

// Lets go of the store and the writer lock (the end of the run).
void CloseRecord();

}  // namespace tarvex
