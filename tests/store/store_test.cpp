/*
 * Runs the record store against real files in a temporary directory, through the same calls a
 * program would make: take a writer lock, open the store with it, save, undo, import or export,
 * then read the file again over a second connection. Most checks compare three views that have to
 * agree: the record in memory, the draws in the file and the change log. Other tests damage the
 * file, kill a writer in mid-save or take permissions away, and check what the opening reports and
 * that the files keep their bytes. The last tests need no store and feed text straight to the CSV
 * parser and writer. Order matters throughout: a lock has to outlive the store opened with it, and
 * a store has to be closed before its file is changed or listed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "core/history/calendar.h"
#include "core/history/record_csv.h"
#include "core/store/live_record.h"
#include "core/store/record_opening.h"
#include "core/store/record_store.h"
#include "core/store/schema.h"
#include "core/store/sqlite.h"
#include "record_files.h"
#include "store_calls.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// The built-in draws have the indexes 0..386, so 387 is also the index that the first new draw
// gets. Tests use the constant in both senses: as a count and as the next free index.
constexpr int kBuiltinDraws = 387;

// Each test gets its own data directory, named to the store through XDG_DATA_HOME.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tarvex-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        // The value is copied because the setenv below may invalidate what getenv returned. The
        // separate flag tells a variable that was unset from one that was set to nothing, which
        // the string alone cannot do, and TearDown restores the two differently.
        m_savedDataHome = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
        m_hadDataHome = std::getenv("XDG_DATA_HOME") != nullptr;
        setenv("XDG_DATA_HOME", m_root.c_str(), 1);
        // The store lives one folder below m_root. This leaves m_root free for files that a test
        // puts beside the store folder, such as exports and imports.
        m_paths = StorePathsIn(m_root / kStoreFolder);
    }
    void TearDown() override {
        if (m_hadDataHome) {
            setenv("XDG_DATA_HOME", m_savedDataHome.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        // Some tests take the write permission off the store folder, and without it the entries in
        // it could not be deleted by an ordinary user. The error code keeps both calls from
        // throwing when a test never made the folder.
        std::error_code ec;
        fs::permissions(m_paths.directory, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_root, ec);
    }

    // A store made and closed again, with the lock file beside it.
    void MakeStore() {
        // The lock is declared before the opening and so is destroyed after it: the store closes
        // while the lock is still held. Nothing has made the store folder by now, so taking the
        // lock has to succeed without one.
        WriterLock lock = WriterLock::Take(m_paths.lock);
        ASSERT_TRUE(lock.Held()) << lock.Error();
        RecordOpening opening = RecordStore::OpenForWriting(m_paths.file, lock);
        ASSERT_TRUE(opening.store) << opening.error;
    }

    // Opens the store for a test that goes on to change it. The lock is handed out through the
    // parameter so that the caller owns it; callers declare it before the store, which makes the
    // store close first. The checks are EXPECTs because a gtest ASSERT needs a function that
    // returns void.
    RecordStore OpenWritable(WriterLock& lock) {
        lock = WriterLock::Take(m_paths.lock);
        EXPECT_TRUE(lock.Held()) << lock.Error();
        RecordOpening opening = RecordStore::OpenForWriting(m_paths.file, lock);
        EXPECT_TRUE(opening.store) << opening.error;
        return std::move(*opening.store);
    }

    // Reads the draws through a fresh read-only opening, so the result shows what reached the file
    // and not what a writer has in memory. It can be called while a writer still has the store
    // open. A failed opening is recorded as a test failure and gives an empty list.
    std::vector<Draw> ReadBack() {
        RecordOpening opening = RecordStore::OpenForReading(m_paths.file);
        EXPECT_TRUE(opening.store) << opening.error;
        return opening.store ? opening.store->Draws() : std::vector<Draw>{};
    }

    fs::path m_root;
    StorePaths m_paths;
    std::string m_savedDataHome;
    bool m_hadDataHome = false;
};

TEST_F(StoreTest, DataDirectoryFollowsXdgRules) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    // The fallback directory for the three cases in which the variable gives no absolute path: a
    // relative value, an empty one and none at all.
    const fs::path homeShare = fs::path(home) / ".local" / "share" / "tarvex";
    const struct {
        const char* value;  // nullptr: unset
        fs::path directory;
    } cases[] = {
        {"/srv/data", "/srv/data/tarvex"},
        {"relative/data", homeShare},
        {"", homeShare},
        {nullptr, homeShare},
    };
    for (const auto& c : cases) {
        if (c.value) {
            setenv("XDG_DATA_HOME", c.value, 1);
        } else {
            // Without this the last case would still run with the empty value of the case before
            // it, and would pass without having tested an unset variable. TearDown puts the
            // original value back afterwards.
            unsetenv("XDG_DATA_HOME");
        }
        const FoundStorePaths found = DefaultStorePaths();
        EXPECT_EQ(found.error, "");
        const StorePaths& paths = found.paths;
        EXPECT_EQ(paths.directory, c.directory) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(paths.file, c.directory / "record.sqlite");
        EXPECT_EQ(paths.lock.parent_path(), c.directory);
    }
}

TEST_F(StoreTest, FirstOpeningCreatesTheStoreSeededFromTheBuiltinRecord) {
    // Reading must not create anything: a missing file has its own outcome, distinct from a
    // damaged one, and the directory stays as it was.
    EXPECT_EQ(RecordStore::OpenForReading(m_paths.file).outcome, RecordOutcome::kNoFile);
    EXPECT_FALSE(fs::exists(m_paths.file));

    const FoundStorePaths found = DefaultStorePaths();
    ASSERT_EQ(found.error, "");
    // This call takes the writer lock itself and hands it over inside the opening, next to the
    // store. The paths come from the environment, so the check of File() below also proves that
    // the variable leads to the same place as m_paths.
    RecordOpening start = OpenUserRecord(found.paths, RecordUse::kChanging);
    ASSERT_EQ(start.outcome, RecordOutcome::kOpen) << start.error;
    EXPECT_EQ(start.error, "");
    EXPECT_TRUE(start.lock.Held());
    EXPECT_EQ(start.store->File(), m_paths.file);
    EXPECT_EQ(start.store->History().archive, BuiltinHistory().archive);
    EXPECT_EQ(HistoryError(start.store->History()), "");
    EXPECT_TRUE(start.store->Changes().entries.empty());
    // Assigning an empty opening closes the store and gives up the lock. Both are needed below:
    // SQLite's side files have to be gone before the folder is listed, and the lock has to be free
    // to be taken again.
    start = RecordOpening{};

    // Only the store and its lock: the file was built under a temporary name and renamed.
    EXPECT_EQ(Listing(m_paths.directory), (std::set<std::string>{"record.sqlite", "record.lock"}));
    WriterLock lock;
    RecordOpening again =
        RecordStore::OpenForWriting(m_paths.file, lock = WriterLock::Take(m_paths.lock));
    ASSERT_TRUE(again.store) << again.error;
    EXPECT_FALSE(again.created);
}

TEST_F(StoreTest, SavedDrawsAreThereAfterReopening) {
    WriterLock lock;
    RecordStore store = OpenWritable(lock);
    // A reference into the store and not a copy: the checks after the saves see the record as the
    // saves left it.
    const DrawRecord& record = store.Record();
    const Draw correction = {1, 2, 3, 4, 5};
    const Draw added = {52, 51, 50, 49, 48};
    // Row kWindowRows is the newest draw, index 386, so this save replaces cards. The next one
    // uses kNewDrawRow and appends index 387.
    ASSERT_EQ(SaveDrawAtRow(store, kWindowRows, correction), "");
    ASSERT_EQ(SaveDrawAtRow(store, kNewDrawRow, added), "");

    // The record in memory changed with the file.
    EXPECT_EQ(record.TotalDraws(), kBuiltinDraws + 1);
    EXPECT_EQ(record.ArchiveDraw(kBuiltinDraws - 1), correction);
    EXPECT_EQ(record.WindowRow(kWindowRows), added);
    // The appended draw took the last row of the window, so the correction, although its archive
    // index is still 386, has moved up by one row.
    EXPECT_EQ(record.WindowRow(kWindowRows - 1), correction);

    const std::vector<Draw> stored = ReadBack();
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(kBuiltinDraws + 1));
    EXPECT_EQ(stored[kBuiltinDraws - 1], correction);
    EXPECT_EQ(stored[kBuiltinDraws], added);
    EXPECT_EQ(stored, record.History().archive);

    const ChangeLog log = store.Changes();
    ASSERT_EQ(log.error, "");
    // One entry for each save, in the order they were made. The correction carries the cards
    // before and after; the appended draw has no cards before, because nothing was stored at index
    // 387.
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].change, 1);
    EXPECT_EQ(log.entries[0].kind, ChangeKind::kSave);
    EXPECT_EQ(log.entries[0].index, kBuiltinDraws - 1);
    EXPECT_EQ(log.entries[0].before, BuiltinHistory().archive.back());
    EXPECT_EQ(log.entries[0].after, correction);
    EXPECT_FALSE(log.entries[1].before.has_value());
    EXPECT_EQ(log.entries[1].after, added);
    EXPECT_EQ(log.entries[1].index, kBuiltinDraws);
    // The time differs from run to run, so only its length is checked, against a sample of the
    // same form with 20 characters.
    EXPECT_EQ(log.entries[1].time.size(), std::string("2024-05-01T18:30:00Z").size());
}

// A draw picked by its index stays that draw when the record grows and the window moves on.
TEST_F(StoreTest, SavingByIndexNamesTheDrawWhereverTheWindowHasMoved) {
    WriterLock lock;
    RecordStore store = OpenWritable(lock);
    const DrawRecord& record = store.Record();
    // While 387 draws are stored this index sits in row 1. After one more draw, row 1 holds oldest
    // + 1 and the index oldest has left the window.
    const int oldest = kBuiltinDraws - kWindowRows;  // the oldest draw of the window
    ASSERT_EQ(store.SaveDrawAt(kBuiltinDraws, {1, 2, 3, 4, 5}), "");
    // The window has moved on: the draw that was the oldest is out of reach now.
    EXPECT_NE(store.SaveDrawAt(oldest, {6, 7, 8, 9, 10}).find("neither"), std::string::npos);
    ASSERT_EQ(store.SaveDrawAt(oldest + 1, {6, 7, 8, 9, 10}), "");
    EXPECT_EQ(record.WindowRow(1), (Draw{6, 7, 8, 9, 10}));
    // The record holds 388 draws at this point, so 388 is the next index to append. Index 389
    // would leave a gap and is refused with the same wording as a draw that has left the window.
    EXPECT_NE(store.SaveDrawAt(kBuiltinDraws + 2, {1, 2, 3, 4, 5}).find("neither"),
              std::string::npos);

    const std::vector<Draw> stored = ReadBack();
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(kBuiltinDraws + 1));
    // The refused save must not have reached the file: the draw that fell out of the window still
    // has its built-in cards, while its neighbour has the new ones.
    EXPECT_EQ(stored[oldest], BuiltinHistory().archive[oldest]);
    EXPECT_EQ(stored[oldest + 1], (Draw{6, 7, 8, 9, 10}));
    EXPECT_EQ(stored, record.History().archive);
    EXPECT_EQ(store.Changes().entries.size(), 2u);
}

TEST_F(StoreTest, RefusedSavesChangeNeitherFileNorRecord) {
    WriterLock lock;
    RecordStore store = OpenWritable(lock);
    const DrawRecord& record = store.Record();
    // Each case has one thing wrong, and the reason is a fragment that the error text has to
    // contain. Rows are counted from 1, so row 0 lies before the first one; the third case has a
    // valid row but card 4 twice, the fourth a code below 1.
    const struct {
        int row;
        Draw draw;
        const char* reason;
    } cases[] = {
        {0, {1, 2, 3, 4, 5}, "row 0"},
        {210, {1, 2, 3, 4, 5}, "row 210"},
        {1, {1, 2, 3, 4, 4}, "repeats"},
        {kNewDrawRow, {0, 2, 3, 4, 5}, "not a card"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(SaveDrawAtRow(store, c.row, c.draw).find(c.reason), std::string::npos)
            << c.reason;
    }
    // A refused save must leave no trace in any of the three places, so memory, file and log are
    // compared one by one.
    EXPECT_EQ(record.History().archive, BuiltinHistory().archive);
    EXPECT_EQ(ReadBack(), BuiltinHistory().archive);
    EXPECT_TRUE(store.Changes().entries.empty());

    // The second half opens the same file for reading while the writer still has it. Such a store
    // has to refuse all three ways of changing it: a save, an undo and an import, here of a header
    // without rows.
    RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
    ASSERT_TRUE(reading.store);
    EXPECT_NE(SaveDrawAtRow(*reading.store, 1, {6, 7, 8, 9, 10}).find("reading only"),
              std::string::npos);
    EXPECT_FALSE(reading.store->UndoLastChange().error.empty());
    EXPECT_FALSE(ImportText(*reading.store, kHeader).error.empty());
}

TEST_F(StoreTest, UndoGivesBackTheOldCardsAndTakesOutANewDraw) {
    WriterLock lock;
    RecordStore store = OpenWritable(lock);
    const DrawRecord& record = store.Record();
    const Draw old = record.WindowRow(100);
    // Taken before any save. The archive index stays with the draw, whereas its row number changes
    // from 100 to 99 once a draw is appended.
    const auto index = static_cast<std::size_t>(record.ArchiveIndexOfRow(100));
    ASSERT_EQ(SaveDrawAtRow(store, 100, {9, 10, 11, 12, 13}), "");
    ASSERT_EQ(SaveDrawAtRow(store, kNewDrawRow, {14, 15, 16, 17, 18}), "");
    // The new draw moved the window on by one row: the same draw is now row 99.
    ASSERT_EQ(SaveDrawAtRow(store, 99, {19, 20, 21, 22, 23}), "");
    ASSERT_EQ(ReadBack()[index], (Draw{19, 20, 21, 22, 23}));

    // The three saves are changes 1, 2 and 3. An undo is itself a change with the next number: the
    // first becomes change 4 and reverses 3, the next reverses 2, the last reverses 1. Each undo
    // therefore passes over the changes already undone and does not reverse an earlier undo.
    UndoReport undo = store.UndoLastChange();
    ASSERT_EQ(undo.error, "");
    EXPECT_EQ(undo.undone, 3);
    EXPECT_EQ(undo.change, 4);
    EXPECT_EQ(ReadBack()[index], (Draw{9, 10, 11, 12, 13}));

    undo = store.UndoLastChange();  // the new draw goes again
    ASSERT_EQ(undo.error, "");
    EXPECT_EQ(undo.undone, 2);
    EXPECT_EQ(ReadBack().size(), static_cast<std::size_t>(kBuiltinDraws));

    undo = store.UndoLastChange();  // the first correction
    ASSERT_EQ(undo.error, "");
    EXPECT_EQ(undo.undone, 1);
    EXPECT_EQ(ReadBack(), BuiltinHistory().archive);
    EXPECT_EQ(store.Draws(), BuiltinHistory().archive);
    EXPECT_EQ(old, BuiltinHistory().archive[index]);

    // The log has six entries by now, but all three saves are undone and undos do not count as
    // changes to undo, so there is nothing left to reverse.
    EXPECT_NE(store.UndoLastChange().error.find("no change to undo"), std::string::npos);

    // Every step stays in the log: three saves and three undos, each undo naming its change.
    const ChangeLog log = store.Changes();
    ASSERT_EQ(log.entries.size(), 6u);
    EXPECT_EQ(log.entries[3].kind, ChangeKind::kUndo);
    EXPECT_EQ(log.entries[3].undoes, 3);
    EXPECT_EQ(log.entries[4].undoes, 2);
    // Undoing an appended draw leaves no cards, so the entry has no cards after. Undoing a
    // correction puts cards back, and the last entry shows them.
    EXPECT_FALSE(log.entries[4].after.has_value());
    EXPECT_EQ(log.entries[5].undoes, 1);
    EXPECT_EQ(log.entries[5].after, old);
}

// Saving a draw as it stands (the entry screen's save pressed without a pick) changes nothing and
// leaves no line in the log, so that the next undo still reverses the last real change.
TEST_F(StoreTest, SavingADrawUnchangedWritesNoChange) {
    WriterLock lock;
    RecordStore store = OpenWritable(lock);
    const Draw corrected = {9, 10, 11, 12, 13};
    ASSERT_EQ(SaveDrawAtRow(store, 100, corrected), "");
    // Two saves that change nothing follow: the newest draw as it was built in, and row 100 with
    // the cards it was just given. The second shows that the comparison is with the cards stored
    // now and not with the built-in ones. One log entry remains, that of the first save.
    const Draw newest = store.Record().WindowRow(kWindowRows);
    ASSERT_EQ(SaveDrawAtRow(store, kWindowRows, newest), "");
    ASSERT_EQ(SaveDrawAtRow(store, 100, corrected), "");
    EXPECT_EQ(store.Changes().entries.size(), 1u);
    EXPECT_EQ(ReadBack(), store.Draws());

    // The same cards in another order are another draw as stored: that is a change.
    const Draw reordered = {newest[4], newest[3], newest[2], newest[1], newest[0]};
    ASSERT_EQ(SaveDrawAtRow(store, kWindowRows, reordered), "");
    EXPECT_EQ(store.Changes().entries.size(), 2u);
    EXPECT_EQ(ReadBack()[kBuiltinDraws - 1], reordered);

    // The saves that changed nothing took no change number either: the reordering is change 2 and
    // the first correction change 1, and two undos lead back to the built-in record.
    UndoReport undo = store.UndoLastChange();
    ASSERT_EQ(undo.error, "");
    EXPECT_EQ(undo.undone, 2);
    undo = store.UndoLastChange();
    ASSERT_EQ(undo.error, "");
    EXPECT_EQ(undo.undone, 1);
    EXPECT_EQ(ReadBack(), BuiltinHistory().archive);
}

TEST_F(StoreTest, ANewDrawIsTakenOutOnlyWhileItIsTheNewest) {
    {
        WriterLock lock;
        RecordStore store = OpenWritable(lock);
        ASSERT_EQ(SaveDrawAtRow(store, kNewDrawRow, {14, 15, 16, 17, 18}), "");
    }
    {
        // A draw put after it behind the log's back.
        SqliteDb db(m_paths.file.string(), SqliteDb::Mode::kReadWrite);
        // Index 388 follows directly on the 387 that was just saved, and its cards are valid, so
        // the store opens without complaint. The log knows nothing of this draw.
        db.Execute("INSERT INTO draws VALUES (388, 1, 2, 3, 4, 5)");
    }
    WriterLock lock;
    RecordStore store = OpenWritable(lock);
    // Undoing change 1 would delete index 387 from under 388 and leave a gap, which an opening
    // reports as damage. The undo is refused instead, and all 389 draws stay.
    const UndoReport undo = store.UndoLastChange();
    EXPECT_NE(undo.error.find("no longer the newest"), std::string::npos) << undo.error;
    EXPECT_EQ(ReadBack().size(), static_cast<std::size_t>(kBuiltinDraws + 2));
}

TEST_F(StoreTest, AReaderSeesTheSavesOfAWriterThatKeepsTheStoreOpen) {
    WriterLock lock;
    RecordStore writer = OpenWritable(lock);
    const DrawRecord& record = writer.Record();
    ASSERT_EQ(SaveDrawAtRow(writer, kNewDrawRow, {7, 8, 9, 10, 11}), "");
    // The save is in the write-ahead log, not yet in the file itself.
    ASSERT_TRUE(fs::exists(m_paths.file.string() + "-wal"));

    RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
    ASSERT_TRUE(reading.store) << reading.error;
    EXPECT_EQ(reading.store->Draws(), record.History().archive);
    EXPECT_EQ(reading.store->Changes().entries.size(), 1u);
}

// Damage done to a closed, valid store, and the reason its opening must give.
struct Damage {
    const char* name;
    // Called with the path of the store file after the store has been closed, so no open
    // connection holds pages of it.
    std::function<void(const fs::path&)> apply;
    const char* reason;  // empty: any reason will do, the file must only be refused and kept
};

// Writes through a plain connection, past the checks that the store makes on its own saves. The
// connection is closed on return, which leaves no log behind; the test below checks the folder for
// that before it goes on.
void ChangeWithSql(const fs::path& file, const char* sql) {
    SqliteDb db(file.string(), SqliteDb::Mode::kReadWrite);
    db.Execute(sql);
}

TEST_F(StoreTest, ADamagedStoreIsReportedAndLeftByteForByte) {
    // The cases go from broken files to sound databases with wrong contents. The cut at half the
    // size plus 7 ends inside a page, and 50 bytes are fewer than the 100 of an SQLite header. An
    // empty file needs a reason of its own because SQLite by itself accepts it as a new database.
    // Deleting from index 300 on leaves 0..299, a record without gaps that is still shorter than
    // the built-in 387.
    const Damage damages[] = {
        {"truncated by a page",
         [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 4096); }, "truncated"},
        {"truncated mid-page",
         [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2 + 7); }, "truncated"},
        {"cut to a stub", [](const fs::path& f) { fs::resize_file(f, 50); }, "truncated"},
        {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }, "the file is empty"},
        {"garbage",
         [](const fs::path& f) {
             std::string bytes(8192, '\0');
             // A fixed start value makes the garbage the same in every run, so a failure can be
             // repeated. The arithmetic is unsigned and wraps around without undefined behaviour.
             unsigned state = 12345;
             for (char& c : bytes)
                 c = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
             WriteBytes(f, bytes);
         },
         "not an SQLite database"},
        {"a page overwritten",
         [](const fs::path& f) {
             std::string bytes = ReadBytes(f);
             // The first 4096 bytes stay intact, so the file still starts as an SQLite database
             // and has to be found damaged by a look at its later pages.
             std::fill(bytes.begin() + 4096 + 8, bytes.begin() + 4096 + 2000, '\x5a');
             WriteBytes(f, bytes);
         },
         "the database is damaged"},
        {"a page of draws overwritten",
         [](const fs::path& f) {
             std::string bytes = ReadBytes(f);
             // The start of the file's last page. The same span is overwritten as in the case
             // before, this time at the far end of the file.
             const std::size_t last = bytes.size() - 4096;
             std::fill(bytes.begin() + last + 8, bytes.begin() + last + 2000, '\x5a');
             WriteBytes(f, bytes);
         },
         "the database is damaged"},
        {"a repeated card",
         [](const fs::path& f) {
             ChangeWithSql(f, "UPDATE draws SET card4 = card2 WHERE draw_index = 12");
         },
         "draw index 12 holds card"},
        {"a card out of range",
         [](const fs::path& f) {
             ChangeWithSql(f,
                           "PRAGMA ignore_check_constraints = 1;"
                           "UPDATE draws SET card3 = 53 WHERE draw_index = 200");
         },
         "draw index 200 card 3 is 53"},
        {"a missing draw",
         [](const fs::path& f) { ChangeWithSql(f, "DELETE FROM draws WHERE draw_index = 12"); },
         "draw index 12 is missing"},
        {"fewer than the built-in draws",
         [](const fs::path& f) { ChangeWithSql(f, "DELETE FROM draws WHERE draw_index >= 300"); },
         "holds only 300 draws"},
        {"a wrong schema version",
         [](const fs::path& f) { ChangeWithSql(f, "PRAGMA user_version = 7"); },
         "schema version 7"},
        {"another program's database",
         [](const fs::path& f) { ChangeWithSql(f, "PRAGMA application_id = 0"); },
         "not a Tarvex record"},
        {"a table missing", [](const fs::path& f) { ChangeWithSql(f, "DROP TABLE changes"); },
         "tables"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Each case starts from a newly made store. The whole folder goes, so neither the damaged
        // file nor its lock carries over to the next case.
        fs::remove_all(m_paths.directory);
        MakeStore();
        damage.apply(m_paths.file);
        // Listing and bytes are taken after the damage, so they describe the state that the three
        // openings below have to leave alone.
        const std::set<std::string> listing = Listing(m_paths.directory);
        ASSERT_EQ(listing, (std::set<std::string>{"record.sqlite", "record.lock"}));
        const std::string bytes = ReadBytes(m_paths.file);

        auto expectRefused = [&](const std::string& diagnosis) {
            // rfind with start position 0 can match at the very beginning and nowhere else, so
            // this asks whether the message begins with the file's path.
            EXPECT_EQ(diagnosis.rfind(m_paths.file.string() + ": ", 0), 0u) << diagnosis;
            EXPECT_NE(diagnosis.find(damage.reason), std::string::npos) << diagnosis;
        };
        const RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
        EXPECT_FALSE(reading.store);
        EXPECT_EQ(reading.outcome, RecordOutcome::kDamaged);
        expectRefused(reading.error);
        {
            WriterLock lock = WriterLock::Take(m_paths.lock);
            const RecordOpening writing = RecordStore::OpenForWriting(m_paths.file, lock);
            EXPECT_FALSE(writing.store);
            EXPECT_EQ(writing.outcome, RecordOutcome::kDamaged);
            expectRefused(writing.error);
        }
        // At this level a damaged store is no hard failure: the built-in record is shown, saving
        // is off and the diagnosis is passed on. The lock is free again while this object still
        // exists, as the check two lines on shows.
        const LiveRecord start = LiveRecord::Open(RecordAccess::kSaving, m_paths);
        EXPECT_FALSE(start.SavingOn());
        EXPECT_TRUE(WriterLock::Take(m_paths.lock).Held()) << "the lock was kept";
        expectRefused(start.Problem());
        EXPECT_NE(start.Problem().find("saving is off"), std::string::npos);
        EXPECT_EQ(start.Record().History().archive, BuiltinHistory().archive);

        // The comparison is made inside EXPECT_TRUE so that a failure prints the short message and
        // not two whole binary files.
        EXPECT_TRUE(ReadBytes(m_paths.file) == bytes) << "the damaged file was changed";
        EXPECT_EQ(Listing(m_paths.directory), listing) << "files appeared beside the store";
    }
}

// A writer killed at any point of its saves leaves a store that opens and holds every save
// that had returned to it.
TEST_F(StoreTest, AKilledWriterLosesNoReturnedSave) {
    // The store is made and closed before the fork, because an SQLite connection must not be
    // carried into a child process. The child opens its own.
    MakeStore();
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(reports[0]);
        WriterLock lock = WriterLock::Take(m_paths.lock);
        RecordOpening opening = RecordStore::OpenForWriting(m_paths.file, lock);
        // The child leaves through _exit, here and below. A return would run the fixture's
        // TearDown in the child and delete the directory that the parent is about to examine.
        if (!opening.store) _exit(1);
        const DrawRecord& record = opening.store->Record();
        for (int i = 0;; ++i) {
            // New draws, with a correction of the newest between them.
            const bool correct = i % 3 == 2;
            const int index = correct ? record.TotalDraws() - 1 : record.TotalDraws();
            Draw draw = DrawFor(index + i);
            if (!SaveDrawAtRow(*opening.store, correct ? kWindowRows : kNewDrawRow, draw).empty()) {
                _exit(2);
            }
            const int report[6] = {index, draw[0], draw[1], draw[2], draw[3], draw[4]};
            // The report is sent after the save has returned, so each report stands for a save
            // that must survive. Six ints are below the size up to which a pipe write is atomic,
            // so the kill cannot leave half a report in the pipe.
            if (write(reports[1], report, sizeof report) != sizeof report) _exit(3);
        }
    }
    // The parent has to close its copy of the write end. Otherwise the second read loop would wait
    // for ever, since a pipe gives end of file only when no process can write to it.
    close(reports[1]);
    constexpr int kSavesBeforeKill = 40;
    std::vector<std::array<int, 6>> returned;
    std::array<int, 6> report{};
    // Normally ends after 40 reports. If the child gives up early, read returns 0 and the loop
    // ends too; the wait status then shows an exit and not a signal, and the test stops there.
    while (returned.size() < kSavesBeforeKill &&
           read(reports[0], report.data(), sizeof report) == sizeof report) {
        returned.push_back(report);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
    // Reports already in the pipe were saves that had returned before the kill.
    while (read(reports[0], report.data(), sizeof report) == sizeof report) {
        returned.push_back(report);
    }
    close(reports[0]);
    ASSERT_GE(returned.size(), static_cast<std::size_t>(kSavesBeforeKill));

    // The first opening after the kill is a reading one. It has to cope with whatever log the dead
    // writer left behind.
    const std::vector<Draw> stored = ReadBack();
    ASSERT_FALSE(stored.empty());
    // A corrected draw is reported twice. The reports arrive in the order of the saves, so the
    // later one overwrites the earlier and the map holds the cards last returned for each index.
    std::map<int, Draw> latest;
    for (const auto& r : returned) {
        latest[r[0]] = Draw{static_cast<CardCode>(r[1]), static_cast<CardCode>(r[2]),
                            static_cast<CardCode>(r[3]), static_cast<CardCode>(r[4]),
                            static_cast<CardCode>(r[5])};
    }
    ASSERT_GE(stored.size(), static_cast<std::size_t>(latest.rbegin()->first + 1));
    // The save in flight may have landed; every returned one has, unless the one in flight
    // corrected it again.
    for (const auto& [index, draw] : latest) {
        // The child corrects nothing but its newest draw, so an unreported correction can touch
        // just the highest reported index, and then the record ends there. If the save in flight
        // appended a draw instead, the record is longer and the reported cards have to match.
        const bool overwrittenInFlight = index == latest.rbegin()->first &&
                                         stored.size() == static_cast<std::size_t>(index + 1) &&
                                         stored[static_cast<std::size_t>(index)] != draw;
        if (!overwrittenInFlight) {
            EXPECT_EQ(stored[static_cast<std::size_t>(index)], draw) << "draw " << index;
        }
    }
    // The lock died with the child, so a writer can take it again, and opening for changes gives
    // the same draws as the reader saw.
    WriterLock lock;
    RecordStore store = OpenWritable(lock);
    EXPECT_EQ(store.Draws(), stored);
}

TEST_F(StoreTest, TheLockIsExclusiveAndDiesWithItsHolder) {
    WriterLock first = WriterLock::Take(m_paths.lock);
    ASSERT_TRUE(first.Held()) << first.Error();
    // A second attempt from the same process is refused like one from another. Busy tells this
    // case from other failures, and the message names the lock file for the user.
    const WriterLock second = WriterLock::Take(m_paths.lock);
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.Busy());
    EXPECT_NE(second.Error().find("in use"), std::string::npos);
    EXPECT_NE(second.Error().find(m_paths.lock.string()), std::string::npos);

    // A second program start finds the lock taken: the stored record, saving off.
    {
        // A draw is saved so that the stored record, with 388 draws, can be told from the built-in
        // one with 387. The store closes at the end of the block while the first lock stays held.
        RecordOpening opening = RecordStore::OpenForWriting(m_paths.file, first);
        ASSERT_TRUE(opening.store);
        ASSERT_EQ(SaveDrawAtRow(*opening.store, kNewDrawRow, {1, 2, 3, 4, 5}), "");
    }
    const LiveRecord start =
        LiveRecord::Open(RecordAccess::kSaving, m_paths, std::chrono::milliseconds{0});
    EXPECT_FALSE(start.SavingOn());
    EXPECT_NE(start.Problem().find("in use"), std::string::npos);
    // Unlike a damaged store, a busy one can still be read, so the stored 388 draws are shown and
    // not the built-in record.
    EXPECT_EQ(start.Record().History().archive.size(), static_cast<std::size_t>(kBuiltinDraws + 1));
    first.Release();
    EXPECT_TRUE(WriterLock::Take(m_paths.lock).Held());

    // The pipe tells the parent when the child has tried the lock. Without that signal the parent
    // could test the lock before the child had taken it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WriterLock held = WriterLock::Take(m_paths.lock);
        const char mark = held.Held() ? 'y' : 'n';
        if (write(ready[1], &mark, 1) != 1) _exit(1);
        // Keeps the child alive with the lock in its hands. The kill below runs no destructor, so
        // it is the system that has to release the lock with the process.
        pause();
        _exit(0);
    }
    char mark = 0;
    ASSERT_EQ(read(ready[0], &mark, 1), 1);
    EXPECT_EQ(mark, 'y');
    EXPECT_TRUE(WriterLock::Take(m_paths.lock).Busy());
    kill(child, SIGKILL);
    // The wait has to come before the last check: until the child is gone, its lock may still be
    // held.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(WriterLock::Take(m_paths.lock).Held());
}

TEST_F(StoreTest, AReadOnlyDataDirectoryIsReported) {
    // mkdtemp makes a directory that its owner alone may enter. Other users need to read and pass
    // through it, or the test would fail on m_root and not on the store folder it is about.
    fs::permissions(m_root, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(m_paths.directory);
    fs::permissions(m_paths.directory, fs::perms::owner_read | fs::perms::owner_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
    // Permissions do not hold root back, so the opening has to run as an ordinary user. The result
    // comes back as one line of text: saving on or off, which record is shown, then the problem.
    const std::string seen = AsUnprivileged([&] {
        const LiveRecord start = LiveRecord::Open(RecordAccess::kSaving, m_paths);
        return std::string(start.SavingOn() ? "on " : "off ") +
               (start.Record().History().archive == BuiltinHistory().archive ? "builtin "
                                                                             : "other ") +
               start.Problem();
    });
    EXPECT_EQ(seen.rfind("off builtin ", 0), 0u) << seen;
    EXPECT_NE(seen.find(m_paths.directory.string()), std::string::npos) << seen;
    EXPECT_NE(seen.find("Permission denied"), std::string::npos) << seen;
    EXPECT_FALSE(fs::exists(m_paths.file));
}

// A store in a folder that cannot be written is shown with saving off, and what stops the changes
// is named: the lock when its file cannot be written either, the store itself when only the folder
// is closed (SQLite cannot make its log beside it). Nothing is changed. The check runs as nobody
// when the test runs as root, and as the files' owner otherwise: both meet the same permissions.
TEST_F(StoreTest, AStoreInAReadOnlyDirectoryIsShownWithSavingOff) {
    using fs::perms;
    // The permissions are given to owner, group and others alike, so that they are the same
    // whichever user the check runs as.
    constexpr perms kReadable = perms::owner_read | perms::group_read | perms::others_read;
    constexpr perms kWritable =
        kReadable | perms::owner_write | perms::group_write | perms::others_write;
    constexpr perms kOpen = kReadable | perms::owner_exec | perms::group_exec | perms::others_exec;
    struct Case {
        const char* folder;
        perms files;
        // Chooses the path that the problem has to name: the lock file when true, the store file
        // when false.
        bool lockNamed;
    };
    const Case cases[] = {
        {"files-read-only", kReadable, true},
        {"files-writable", kWritable, false},
    };
    fs::permissions(m_root, perms::owner_all | perms::others_read | perms::others_exec);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // Points the fixture at this case's folder, so that OpenWritable works there and TearDown
        // can reopen it if the test stops halfway.
        m_paths = StorePathsIn(m_root / c.folder);
        {
            WriterLock lock;
            RecordStore store = OpenWritable(lock);
            ASSERT_EQ(SaveDrawAtRow(store, kNewDrawRow, {1, 2, 3, 4, 5}), "");
        }
        // The store was closed at the end of the block above, so store and lock are the two files
        // to set. The folder loses its write permission last.
        fs::permissions(m_paths.file, c.files);
        fs::permissions(m_paths.lock, c.files);
        fs::permissions(m_paths.directory, kOpen);
        const std::set<std::string> listing = Listing(m_paths.directory);
        const std::string storeBytes = ReadBytes(m_paths.file);
        const std::string lockBytes = ReadBytes(m_paths.lock);

        const std::string seen = AsUnprivileged([&] {
            const LiveRecord start = LiveRecord::Open(RecordAccess::kSaving, m_paths);
            return std::string(start.SavingOn() ? "on " : "off ") +
                   std::to_string(start.Record().History().archive.size()) + " " + start.Problem();
        });
        // 388 is the 387 built-in draws and the one saved above: the stored record is shown, not
        // the built-in one.
        EXPECT_EQ(seen.rfind("off 388 ", 0), 0u) << seen;
        const fs::path& named = c.lockNamed ? m_paths.lock : m_paths.file;
        EXPECT_NE(seen.find(named.string()), std::string::npos) << seen;
        EXPECT_NE(seen.find("saving is off"), std::string::npos) << seen;
        EXPECT_EQ(Listing(m_paths.directory), listing);
        EXPECT_TRUE(ReadBytes(m_paths.file) == storeBytes) << "the store was changed";
        EXPECT_TRUE(ReadBytes(m_paths.lock) == lockBytes) << "the lock was changed";
        // TearDown gives permissions back to just the folder that m_paths names at the end, which
        // is the last case's. Each case therefore reopens its own, or an ordinary user could not
        // delete the earlier one.
        fs::permissions(m_paths.directory, perms::owner_all, fs::perm_options::add);
    }
}

// A writer that could not go on, on a full disk say, leaves an empty log and a shared-memory file
// that cannot grow. Neither keeps the record from being read, nor from being shown at start-up
// with saving off; the one thing that was wrong is named. A link into a folder that does not exist
// stands in for the shared-memory file here: nobody, not even root, can make it.
TEST_F(StoreTest, AStoreThatCannotTakeChangesIsStillReadAndShown) {
    {
        WriterLock lock;
        RecordStore store = OpenWritable(lock);
        ASSERT_EQ(SaveDrawAtRow(store, kNewDrawRow, {1, 2, 3, 4, 5}), "");
    }
    const fs::path log = m_paths.file.string() + "-wal";
    const fs::path shared = m_paths.file.string() + "-shm";
    // Closing the last connection removes the log. The first round depends on that, because it has
    // to start with no log beside the store.
    ASSERT_FALSE(fs::exists(log));
    fs::create_symlink(m_root / "no-such-folder" / "shm", shared);
    const std::string bytes = ReadBytes(m_paths.file);

    // The order matters: the log made in the second round stays, so the round without one has to
    // come first.
    for (const bool emptyLog : {false, true}) {
        SCOPED_TRACE(emptyLog ? "an empty log beside it" : "no log beside it");
        // The temporary stream creates the file and closes it at the end of the statement, which
        // leaves a log of zero bytes.
        if (emptyLog) std::ofstream{log};
        const RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
        ASSERT_TRUE(reading.store) << reading.error;
        EXPECT_EQ(reading.store->Draws().size(), 388u);

        const LiveRecord start = LiveRecord::Open(RecordAccess::kSaving, m_paths);
        EXPECT_FALSE(start.SavingOn());
        EXPECT_EQ(start.Record().History().archive.size(), 388u) << start.Problem();
        EXPECT_EQ(
            start.Problem().rfind(m_paths.file.string() + ": cannot be opened for changes", 0), 0u)
            << start.Problem();
        EXPECT_NE(start.Problem().find("; saving is off"), std::string::npos) << start.Problem();
        // The stored record was read, so the message must not speak of falling back on the
        // built-in one.
        EXPECT_EQ(start.Problem().find("built-in"), std::string::npos) << start.Problem();
        EXPECT_TRUE(ReadBytes(m_paths.file) == bytes) << "the store was changed";
    }
}

TEST_F(StoreTest, ExportWritesTheRecordAsTheCommandLinePrintsIt) {
    WriterLock lock;
    RecordStore store = OpenWritable(lock);
    const fs::path target = m_root / "out.csv";
    // The target exists already, so the export has to replace the old contents and not add to
    // them.
    WriteBytes(target, "old contents");
    ASSERT_EQ(store.ExportCsv(target), "");
    const std::string text = ReadBytes(target);
    EXPECT_EQ(text, TransferCsv(store.Draws()));
    // The inner search finds the end of the header line and the outer one, starting a character
    // later, the end of the first row. The substring is therefore the first two lines with their
    // line ends.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
              "index,date,card1,card2,card3,card4,card5\r\n"
              "0,\"Saturday January  2, 1993\",46,13,33,52,40\r\n");
    EXPECT_NE(text.find("386,\"Wednesday February 26, 1997\",24,18,16,15,11\r\n"),
              std::string::npos);
    EXPECT_EQ(Listing(m_root), (std::set<std::string>{"out.csv", "tarvex"}));  // no temporary left

    EXPECT_NE(store.ExportCsv(m_root / "no-such-folder" / "out.csv"), "");

    // What was exported imports again as it is: nothing changes, nothing is logged.
    const ImportReport same = ImportText(store, text);
    EXPECT_TRUE(same.Ok()) << same.error;
    EXPECT_EQ(same.unchanged, kBuiltinDraws);
    EXPECT_EQ(same.change, 0);
    EXPECT_TRUE(store.Changes().entries.empty());
}

TEST_F(StoreTest, ImportAddsAndChangesInOneChange) {
    WriterLock lock;
    RecordStore store = OpenWritable(lock);
    const fs::path source = m_root / "in.csv";
    // One row of each sort, not in index order: 10 gets new cards, 387 and 388 are appended, and
    // 11 repeats what is stored. That gives two added, one changed and one unchanged.
    WriteBytes(source, kHeader + CsvLine(10, {1, 2, 3, 4, 5}) + CsvLine(387, DrawFor(387)) +
                           CsvLine(388, DrawFor(388)) + CsvLine(11, store.Draws()[11]));
    const ImportReport report = store.ImportCsvFile(source);
    ASSERT_TRUE(report.Ok()) << report.error;
    EXPECT_EQ(report.added, 2);
    EXPECT_EQ(report.changed, 1);
    EXPECT_EQ(report.unchanged, 1);
    EXPECT_EQ(report.change, 1);
    std::vector<Draw> expected = BuiltinHistory().archive;
    expected[10] = {1, 2, 3, 4, 5};
    expected.push_back(DrawFor(387));
    expected.push_back(DrawFor(388));
    EXPECT_EQ(ReadBack(), expected);
    const ChangeLog log = store.Changes();
    // Three entries for four rows, because the unchanged one is not logged. All share change
    // number 1, and that is what lets a single undo reverse them together.
    ASSERT_EQ(log.entries.size(), 3u);
    for (const ChangeEntry& e : log.entries) {
        EXPECT_EQ(e.change, 1);
        EXPECT_EQ(e.kind, ChangeKind::kImport);
    }
    EXPECT_EQ(log.entries[2].index, 388);
    EXPECT_FALSE(log.entries[2].before.has_value());
    EXPECT_EQ(log.entries[2].after, DrawFor(388));

    // One undo takes the whole import back.
    ASSERT_EQ(store.UndoLastChange().error, "");
    EXPECT_EQ(ReadBack(), BuiltinHistory().archive);

    EXPECT_NE(store.ImportCsvFile(m_root / "missing.csv").error, "");
}

TEST_F(StoreTest, AnImportWithOneBadRowChangesNothingAndNamesTheLine) {
    const Draw good = {1, 2, 3, 4, 5};
    // Each row is wrong in one way and is placed between good rows below. A few depend on that
    // place: index 0 is a repeat because the good row before it has index 0, and 388 leaves a gap
    // because 387 comes after it. The row with six cards is built by cutting off the line end and
    // adding a field.
    const struct {
        const char* name;
        std::string row;
        const char* reason;
    } cases[] = {
        {"a card read as a byte would be 1", "12,\"" + DrawDateText(12) + "\",257,2,3,4,5\n",
         "card 1 is 257, not a card code 1..52"},
        {"card 0", CsvLine(12, {0, 2, 3, 4, 5}), "card 1 is 0"},
        {"card 53", CsvLine(12, {1, 2, 3, 4, 53}), "card 5 is 53"},
        {"a repeated card", CsvLine(12, {1, 2, 3, 4, 1}), "repeats card 1"},
        {"a negative card", "12,\"" + DrawDateText(12) + "\",1,-2,3,4,5\n", "card 2 is -2"},
        {"a huge number", "12,\"" + DrawDateText(12) + "\",1,2,99999999999999999999,4,5\n",
         "card 3 '99999999999999999999' is not a whole number"},
        {"a word for a card", "12,\"" + DrawDateText(12) + "\",1,2,3,x,5\n", "card 4 'x'"},
        {"the wrong date", CsvLine(12, good, DrawDateText(13)), "is not the date of draw index 12"},
        {"an unquoted date cut by its comma", "12," + DrawDateText(12) + ",1,2,3,4,5\n",
         "expected 7 fields"},
        {"six cards", CsvLine(12, good).substr(0, CsvLine(12, good).size() - 1) + ",6\n",
         "expected 7 fields"},
        {"a gap after the newest draw", CsvLine(388, good),
         "leaves a gap: the next new draw is 387"},
        {"an index past the largest record", CsvLine(32767, good), "outside 0..32766"},
        {"a negative index", "-1,\"x\",1,2,3,4,5\n", "outside 0..32766"},
        {"an index twice", CsvLine(0, good), "index 0 appears a second time"},
        {"an open quote", "12,\"" + DrawDateText(12) + ",1,2,3,4,5\n", "not closed"},
    };
    WriterLock lock;
    RecordStore store = OpenWritable(lock);
    const std::string before = ReadBytes(m_paths.file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text =
            kHeader + CsvLine(0, {9, 8, 7, 6, 5}) + c.row + CsvLine(387, DrawFor(387));
        const ImportReport report = ImportText(store, text);
        // One problem and no more: a bad row must not cause complaints about its neighbours. For
        // the open quote the line named is the one where the quote begins.
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_EQ(report.problems[0].line, 3);
        EXPECT_NE(report.problems[0].reason.find(c.reason), std::string::npos)
            << report.problems[0].reason;
        EXPECT_EQ(report.change, 0);
        EXPECT_EQ(store.Draws(), BuiltinHistory().archive);
    }
    // The bytes of the main file alone would prove little, since a save goes to the write-ahead
    // log first. Reading the draws back covers the log as well.
    EXPECT_EQ(ReadBack(), BuiltinHistory().archive);
    EXPECT_TRUE(store.Changes().entries.empty());
    EXPECT_TRUE(ReadBytes(m_paths.file) == before);
}

TEST(TransferCsv, ReportsEveryBadRowAndTheHeader) {
    const std::string text = "index,card1,card2,card3,card4,card5\r\n" +
                             CsvLine(0, {1, 2, 3, 4, 4}) + "\r\n" + CsvLine(1, {1, 2, 3, 4, 5}) +
                             CsvLine(5, {1, 2, 3, 4, 5});
    const TransferParse parse = ParseTransferCsv(text, 2);
    EXPECT_EQ(parse.problems.size(), 3u);
    EXPECT_EQ(parse.problems[0].line, 1);
    EXPECT_NE(parse.problems[0].reason.find("header"), std::string::npos);
    EXPECT_EQ(parse.problems[1].line, 2);
    EXPECT_EQ(parse.problems[2].line, 5);
    EXPECT_EQ(parse.rows.size(), 1u);
    EXPECT_EQ(ParseTransferCsv("", 0).problems,
              (std::vector<RowProblem>{{1, "the file is empty: no header line"}}));
}

// Every row of the largest record, from the first index to the last, with one- and two-digit
// codes, against rows put together field by field as the CSV writer writes them.
TEST(TransferCsv, WritesEveryRowAsTheCsvWriterWould) {
    EXPECT_EQ(TransferCsv({}), std::string(kTransferCsvHeader) + "\r\n");
    std::vector<Draw> draws;
    std::string expected = std::string(kTransferCsvHeader) + "\r\n";
    for (int i = 0; i < kMaxDraws; ++i) {
        draws.push_back(DrawFor(i));
        // The date contains a comma, so it has to pass through the quoting of the CSV writer. The
        // other fields are plain numbers.
        expected += std::to_string(i) + "," + CsvField(DrawDateText(i));
        for (CardCode c : draws.back()) expected += "," + std::to_string(c);
        expected += "\r\n";
    }
    const std::string text = TransferCsv(draws);
    // Equal sizes have to be established first: the search for the first difference below walks
    // through the expected text as far as the written one reaches, and a shorter one would be
    // overrun.
    ASSERT_EQ(text.size(), expected.size());
    EXPECT_TRUE(text == expected)
        << "first difference at byte "
        << std::mismatch(text.begin(), text.end(), expected.begin()).first - text.begin();
}

TEST(TransferCsv, TheRecordEndsAt32767Draws) {
    const Draw good = {1, 2, 3, 4, 5};
    // recorded is the number of draws that exist already, index that of the single imported row.
    // An index below recorded changes a draw, one equal to it appends, and one above it leaves a
    // gap. The parser takes the count as a plain number, so the limit can be tested without
    // building a store of that size.
    const struct {
        int recorded;
        int index;
        bool accepted;
    } cases[] = {
        {32766, 32766, true},   // the last draw a record can hold
        {32767, 32767, false},  // one more would pass the counter
        {32767, 32766, true},   // a change of the last draw
        {387, 387, true},      {387, 388, false},
    };
    for (const auto& c : cases) {
        const TransferParse parse = ParseTransferCsv(kHeader + CsvLine(c.index, good), c.recorded);
        EXPECT_EQ(parse.problems.empty(), c.accepted) << c.recorded << " " << c.index;
    }
    // Added draws must come one after another, each after the one before.
    EXPECT_TRUE(
        ParseTransferCsv(kHeader + CsvLine(387, good) + CsvLine(388, good), 387).problems.empty());
    EXPECT_FALSE(
        ParseTransferCsv(kHeader + CsvLine(388, good) + CsvLine(387, good), 387).problems.empty());
}

}  // namespace
}  // namespace tarvex
