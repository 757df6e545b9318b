// The user's record kept in an SQLite file, with a log of every change so that the newest can be
// undone. A file that cannot be read or breaks a rule of the record is never written to: opening
// reports it, naming the file and the reason, and the caller carries on with the built-in record.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/history/cards.h"
#include "core/history/draw_history.h"
#include "core/store/record_file.h"
#include "core/store/store_paths.h"
#include "core/store/transfer_csv.h"
#include "core/store/writer_lock.h"

namespace tarvex {

class SqliteDb;
class CheckpointGuard;
class RecordStore;
struct RecordOpening;

enum class ChangeKind { kSave, kImport, kUndo };

std::string_view ChangeKindName(ChangeKind kind);  // "save", "import", "undo"

// One draw touched by one change. A save touches one draw; an import or an undo may touch many,
// all under the same change number.
struct ChangeEntry {
    int change = 0;  // 1, 2, ... in the order the changes were made
    ChangeKind kind = ChangeKind::kSave;
    int undoes = 0;              // for an undo: the change it reversed; otherwise 0
    int index = 0;               // DrawIndex
    std::optional<Draw> before;  // none: the draw was new
    std::optional<Draw> after;   // none: the draw was taken out again (undo of an addition)
    std::string time;            // UTC, "2024-05-01T18:30:00Z"
};

struct ChangeLog {
    std::vector<ChangeEntry> entries;  // oldest first
    std::string error;                 // empty when the log was read
};

struct ImportReport {
    std::vector<RowProblem> problems;  // the first problems, kNamedProblems at most
    std::int64_t problemCount = 0;     // every line with a problem: any, and nothing changed
    std::string error;                 // the store failed: nothing changed either
    int added = 0;
    int changed = 0;
    int unchanged = 0;
    int change = 0;  // the change number the import was logged under; 0 when nothing changed

    bool Ok() const { return problemCount == 0 && error.empty(); }
};

struct UndoReport {
    std::string error;  // empty when a change was undone
    int undone = 0;     // the change that was reversed
    int change = 0;     // the change number of the undo itself
};

// When a store opened for changes runs SQLite's integrity check over the whole file (every page,
// every index against its table). Either way nothing is written into the file before it has
// passed.
enum class WholeCheck {
    kAtOpening,          // before the opening returns: a file that fails is not opened
    kBeforeFirstChange,  // the opening reads and checks the draws as a reading does; the check
                         // runs when StartWholeCheck asks, or at the latest before the first
                         // change, which waits for its answer
};

class RecordStore {
public:
    // Reads and checks the file, creating and changing nothing. For commands that only read.
    static RecordOpening OpenForReading(const std::filesystem::path& file);
    // Checks the file, then opens it for changes; a missing file is created and seeded from the
    // built-in record. The caller must hold the writer lock for as long as it keeps the store.
    static RecordOpening OpenForWriting(const std::filesystem::path& file, const WriterLock& lock,
                                        WholeCheck check = WholeCheck::kAtOpening);

    RecordStore(RecordStore&&) noexcept;
    RecordStore& operator=(RecordStore&&) noexcept;
    ~RecordStore();

    const std::filesystem::path& File() const { return m_file; }
    bool Writable() const { return m_writable; }

    // The record as checked at opening, with its window, kept up to date by this object's own
    // changes: the one copy of the draws in memory.
    const DrawRecord& Record() const { return m_record; }
    const std::vector<Draw>& Draws() const { return m_record.History().archive; }
    const DrawHistory& History() const { return m_record.History(); }

    // Stores `draw` as the draw of DrawIndex `index`: one of the 208 newest draws, or
    // TotalDraws() for the draw after the newest, in one transaction with its log entry; the
    // record shows it only once the file holds it. An index names the same draw however the
    // window has moved since it was picked. A draw saved with the cards it already has in the
    // same order writes nothing. Empty on success, otherwise the reason, and neither the file nor
    // the record changed.
    std::string SaveDrawAt(int index, const Draw& draw);

    // Writes the record as a transfer CSV the way ExportTransferCsv does. Empty on success.
    std::string ExportCsv(const std::filesystem::path& target) const;

    // Adds or changes the draws of a transfer CSV in one transaction, after checking every row;
    // any bad row changes nothing. The file is read as a stream, a line at a time.
    ImportReport ImportCsvFile(const std::filesystem::path& source);

    // Hands every entry of the change log to `entry`, oldest first, as it is read, so that a log
    // of any length is never held whole. Empty when the whole log was read, otherwise the reason;
    // what `entry` throws passes through.
    std::string ForEachChange(const std::function<void(const ChangeEntry&)>& entry) const;
    // The whole log at once.
    ChangeLog Changes() const;

    // Reverses the newest change not yet undone; undoing again reverses the one before it. A draw
    // that change added is taken out only while it is still the newest draw.
    UndoReport UndoLastChange();

    // Starts the integrity check of a store opened with WholeCheck::kBeforeFirstChange on a
    // thread and a reading connection of its own; `answered` runs on that thread once the answer
    // is there. Nothing when the check has started or answered already.
    void StartWholeCheck(std::function<void()> answered = {});
    // The answer of that check, waiting for it, or running it now when it has not started:
    // empty when the whole file passed, otherwise "<file>: the database is damaged: <what
    // SQLite found>", and every change is refused with it.
    std::string WholeCheckAnswer();

private:
    RecordStore(std::filesystem::path file, std::filesystem::path real,
                std::unique_ptr<SqliteDb> db, bool writable, std::vector<Draw> draws);

    std::string Where() const { return m_file.string() + ": "; }
    ImportReport Apply(TransferParse parse);
    // Why no change may be written now (the whole check failed), or empty; waits for the check.
    std::string ChangeRefusal() { return WholeCheckAnswer(); }

    struct CheckRun;  // a whole check running on a thread of its own

    std::filesystem::path m_file;  // as the user named it, in every message
    std::filesystem::path m_real;  // behind its links: the file SQLite keeps its log beside
    // Open for changes, or, in a store opened for reading, the connection that checked the file.
    std::unique_ptr<SqliteDb> m_db;
    std::unique_ptr<CheckpointGuard> m_guard;  // keeps a reading without locks of its own whole
    bool m_writable = false;
    DrawRecord m_record;
    bool m_checked = true;              // the whole check has answered (or was not needed)
    std::string m_checkAnswer;          // its answer: empty when the whole file passed
    std::unique_ptr<CheckRun> m_check;  // while it runs, and until its answer is taken
};

// Writes `draws` as a transfer CSV to `target` through a temporary file beside it and a rename,
// so that `target` is either the old file or the whole new one. A symbolic link is followed and
// the file it names replaced; a target that is not a regular file (a directory, a device, a FIFO),
// a file that may not be written and the files of the store at `storeFile` are refused, with
// nothing written. A new file takes the mode the umask leaves of 0666, a replaced one keeps its
// mode. Empty on success, otherwise the reason.
std::string ExportTransferCsv(const std::vector<Draw>& draws, const std::filesystem::path& target,
                              const std::filesystem::path& storeFile);

enum class RecordOutcome {
    kOpen,          // `store` is there: open for changes when they were asked for
    kNoFile,        // reading: no store has been made yet, the built-in record is the user's
    kNoLock,        // changing: the writer lock was not taken (another process holds it, or its
                    // file cannot be made)
    kCannotChange,  // changing: the file is whole but cannot take changes (a full disk, a
                    // read-only file or folder)
    kDamaged,       // the file cannot be read or breaks a rule of the record
};

// A run of the draws of a record file, read and checked as OpenForReading reads (see
// ReadRecordFile), for a figure that needs only those: no store is kept open.
struct DrawRunReading {
    std::vector<Draw> draws;  // the run, oldest first
    int firstIndex = 0;       // the DrawIndex of draws.front()
    int totalDraws = 0;       // every draw of the record
    std::string error;        // "<file>: <reason>" when the file cannot be read or breaks a rule
    RecordOutcome outcome = RecordOutcome::kOpen;  // kOpen, kNoFile or kDamaged
};
DrawRunReading ReadStoredDrawRun(const std::filesystem::path& file, DrawRun run);

// What opening a record gave, for RecordStore's openings and for OpenUserRecord alike.
struct RecordOpening {
    RecordOutcome outcome = RecordOutcome::kOpen;
    // kOpen: the store. From OpenUserRecord, kNoLock and kCannotChange: the store opened for
    // reading, when the file is whole, so that it can still be shown.
    std::optional<RecordStore> store;
    WriterLock lock;       // OpenUserRecord: held for as long as a store open for changes is kept
    std::string error;     // what is wrong: "<file>: <reason>", or the lock's error for kNoLock
    bool created = false;  // changing: the file was made and seeded just now
};

}  // namespace tarvex
