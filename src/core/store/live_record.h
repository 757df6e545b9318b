// The record a run of the program shows: the store's own record when there is a store (the one
// copy of the draws in memory), otherwise the built-in one. A save goes through it: onto disk
// first, in one transaction with its log entry, then into the record, and then everyone who
// listens is told.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "core/history/draw_history.h"
#include "core/store/change_summary.h"
#include "core/store/import_preview.h"
#include "core/store/record_opening.h"
#include "core/store/store_paths.h"

namespace tarvex {

enum class RecordAccess {
    kSaving,    // the program: the store is opened for changes, created and seeded when missing
    kReadOnly,  // a picture made offscreen: the store is read if it exists, never made or changed
};

// How long a start of the program waits for the writer lock while another process holds it: not
// at all. The window shows at once, with the stored record and saving off, and says that the
// record is in use; a command may hold the lock for as long as its input takes to read.
inline constexpr std::chrono::milliseconds kStartupLockPatience{0};

class LiveRecord {
public:
    // The record a run starts on. With saving, the program holds the writer lock for the whole
    // run, so that every saved draw is on disk before the record shows it. A store that cannot be
    // used is left exactly as it is: the run goes on with the built-in record (or the stored one,
    // read only, when the file is whole but cannot take changes or another process holds the
    // lock) and saving is off. While another process holds the lock, waits up to `patience`.
    static LiveRecord Open(RecordAccess access, const StorePaths& paths,
                           std::chrono::milliseconds patience = kStartupLockPatience);
    // The same in the data directory the environment names.
    static LiveRecord Open(RecordAccess access);
    // That opening on a thread of its own, for a start with other work to do meanwhile. The data
    // directory is found here, before the thread starts, where nothing changes the environment
    // under it. An invalid future where the environment names none: Open(access) then says why.
    static std::future<LiveRecord> OpenAside(RecordAccess access);
    LiveRecord(LiveRecord&&) noexcept;
    LiveRecord& operator=(LiveRecord&&) noexcept;
    ~LiveRecord();

    const DrawRecord& Record() const;
    int TotalDraws() const { return Record().TotalDraws(); }

    // Stores a draw at DrawIndex `index` (the index after the newest adds a draw): onto disk
    // where the record is kept there, then into the record, then every listener is told. Empty
    // on success, otherwise the reason, with nothing changed and nobody told.
    std::string SaveDrawAt(int index, const Draw& draw);
    // `listener` runs after every save, once the record shows it.
    void OnChange(std::function<void()> listener);

    // The record's tools, through the run's own store and writer lock, so that every listener
    // follows a change as it follows a save (live_record_tools.cpp).
    // What importing `source` would do, checked as the import checks it; nothing is changed.
    ImportPreview PreviewImport(const std::filesystem::path& source) const;
    // Imports `source` as one change, or nothing when a line has a problem; refused, with the
    // reason, while saving is off.
    ImportReport Import(const std::filesystem::path& source);
    // Reverses the newest change not yet undone.
    UndoReport UndoLastChange();
    // The change the next undo would reverse; none when there is none (or no store to hold one).
    std::optional<UndoTarget> NextUndo() const;
    // The change log, oldest first; empty without a store.
    ChangeLog Changes() const;
    // Writes the record as tarvex-cli export does. Empty on success, otherwise the reason.
    std::string Export(const std::filesystem::path& target) const;

    // Empty when the record is as it should be; otherwise what is wrong with the store, naming the
    // file and the reason, and that saving is off.
    const std::string& Problem() const { return m_problem; }
    bool SavingOn() const;
    // Saving is off and the stored record is shown, read as it stands: the file is whole but
    // cannot take changes (a full disk, a read-only file).
    bool StoredRecordReadOnly() const;
    // Saving is off because another process holds the writer lock (a tarvex-cli command changing
    // the record), not because the file is at fault.
    bool InUse() const;

    // A run that saves opens its store having read and checked the draws, as the reading commands
    // do; SQLite's check of the whole file comes after, before the first save. This starts it on
    // a thread of its own (for when the first window is up); `answered` runs on that thread
    // once it has answered. Nothing when no check is due.
    void StartWholeCheck(std::function<void()> answered);
    // Takes the check's answer, waiting for it (or running it, when it has not started); a save
    // does so first. A file that fails it is left as it is and shown as it was read, and saving
    // is off with the reason, as for a whole file that cannot take changes.
    void SettleWholeCheck();
    // True once after SettleWholeCheck turned saving off: a problem found after the start that
    // has not yet been told.
    bool TakeLateProblem();

private:
    // A record in memory alone, which a save changes and which ends with the run, is made only by
    // the tests that must keep off every file (tests/store_calls.h).
    friend struct RecordInMemory;

    // Why a change is refused while saving is off, in the words of tarvex-cli.
    std::string ChangeRefusal() const;
    void TellListeners();

    enum class Saves { kToStore, kToMemory, kRefused };
    LiveRecord(DrawHistory history, Saves saves);
    LiveRecord(RecordOpening opening, Saves saves);

    RecordOpening m_opening;  // the store, holding the record, and its lock, when there is one
    std::optional<DrawRecord> m_memory;  // the record when no store holds it
    Saves m_saves = Saves::kRefused;
    RecordAccess m_access = RecordAccess::kSaving;
    std::string m_problem;
    bool m_lateProblem = false;  // found by the whole check, not yet taken
    std::vector<std::function<void()>> m_listeners;
};

}  // namespace tarvex
