// The record's tools on the run's own record, with real files: what an import would do, found
// before it is done and then done as found; the change an undo reverses, said before it is; the
// change log as a table; export; and the refusals, in the words tarvex-cli uses.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/history/calendar.h"
#include "core/history/record_csv.h"
#include "core/record/ticket_check.h"
#include "core/store/change_summary.h"
#include "core/store/import_preview.h"
#include "core/store/live_record.h"
#include "core/store/transfer_csv.h"
#include "record_files.h"
#include "store_calls.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// Runs import and its preview, undo, the change log and export through a LiveRecord on real files.
// Start opens the record for saving and hooks up a counter, m_told, so the tests can tell that a
// change reaches the listeners once and that a look or a refusal does not. What PreviewImport or
// NextUndo predicts is taken before the operation and compared with its report. An open record
// holds the writer lock, so it has to be closed before the file can be opened for saving again.
constexpr int kBuiltinDraws = 387;

class RecordTools : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tarvex-tools-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_paths = StorePathsIn(m_root / kStoreFolder);
    }
    void TearDown() override {
        // Closes the store and lets go of the lock before the files under them are deleted.
        m_live.reset();
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    // The record as the program opens it, counting what it tells its listeners.
    LiveRecord& Start() {
        // The old record has to go before the new one is opened. The assignment below builds its
        // right side first, so without this the old one would still hold the lock, and with no
        // waiting time the new one would come up with saving off.
        m_live.reset();
        m_live = LiveRecord::Open(RecordAccess::kSaving, m_paths, std::chrono::milliseconds{0});
        m_told = 0;
        m_live->OnChange([this] { ++m_told; });
        return *m_live;
    }

    fs::path Write(const std::string& name, const std::string& text) {
        // Beside the store folder and not in it, so a source does not mix with the store's own
        // files. A name used before is written over.
        const fs::path file = m_root / name;
        WriteBytes(file, text);
        return file;
    }

    fs::path m_root;
    StorePaths m_paths;
    std::optional<LiveRecord> m_live;
    int m_told = 0;
};

TEST_F(RecordTools, AnImportDoesWhatItsPreviewSaid) {
    LiveRecord& live = Start();
    ASSERT_TRUE(live.SavingOn()) << live.Problem();
    const std::vector<Draw> builtin = live.Record().History().archive;
    const fs::path source =
        Write("in.csv", kHeader + CsvLine(10, {1, 2, 3, 4, 5}) + CsvLine(11, builtin[11]) +
                            CsvLine(387, DrawFor(387)) + CsvLine(388, DrawFor(388)));

    const ImportPreview preview = live.PreviewImport(source);
    ASSERT_TRUE(preview.Ok()) << preview.error;
    // The newest built-in draw has index 386, so rows 387 and 388 are new. Row 10 replaces a draw
    // and row 11 equals the stored one.
    EXPECT_EQ(preview.added, 2);
    EXPECT_EQ(preview.changed, 1);
    EXPECT_EQ(preview.unchanged, 1);
    // Looking changes nothing.
    EXPECT_EQ(live.TotalDraws(), kBuiltinDraws);
    EXPECT_TRUE(live.Changes().entries.empty());
    EXPECT_EQ(m_told, 0);

    const ImportReport report = live.Import(source);
    ASSERT_TRUE(report.Ok()) << report.error;
    EXPECT_EQ(report.added, preview.added);
    EXPECT_EQ(report.changed, preview.changed);
    EXPECT_EQ(report.unchanged, preview.unchanged);
    // Once for the whole file, not once for each of the three draws written.
    EXPECT_EQ(m_told, 1);
    EXPECT_EQ(live.TotalDraws(), kBuiltinDraws + 2);
    EXPECT_EQ(live.Record().ArchiveDraw(10), (Draw{1, 2, 3, 4, 5}));

    // The file holds it after a restart, and the same file again changes nothing.
    Start();
    EXPECT_EQ(m_live->TotalDraws(), kBuiltinDraws + 2);
    const ImportPreview again = m_live->PreviewImport(source);
    EXPECT_EQ(again.unchanged, 4);
    EXPECT_EQ(again.added + again.changed, 0);
    // Change 0 means that nothing was logged: an import that finds the same draws makes no entry
    // and tells nobody.
    EXPECT_EQ(m_live->Import(source).change, 0);
    EXPECT_EQ(m_told, 0);
}

TEST_F(RecordTools, APreviewFindsTheProblemsTheImportFinds) {
    LiveRecord& live = Start();
    const std::string longLine(kLongestLine + 10, '7');
    std::string many = kHeader;
    // Card 1 stands twice in each row, which gives 120 problems, more than the 100 that are named.
    for (int i = 0; i < 120; ++i) many += CsvLine(i, {1, 1, 2, 3, 4});
    const struct {
        const char* name;
        // Each text is refused as a whole: good rows do not go in beside a bad one. In the gap
        // case the row is 389 while the next free index is 387.
        std::string text;
    } cases[] = {
        {"a repeated card on line 3",
         kHeader + CsvLine(10, {1, 2, 3, 4, 5}) + CsvLine(11, {6, 6, 7, 8, 9})},
        {"a gap after the newest draw", kHeader + CsvLine(389, DrawFor(389))},
        {"a line too long", kHeader + longLine + "\n" + CsvLine(387, DrawFor(387))},
        {"no header", CsvLine(387, DrawFor(387))},
        {"more problems than are named", many},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path source = Write("bad.csv", c.text);
        const ImportPreview preview = live.PreviewImport(source);
        const ImportReport report = live.Import(source);
        EXPECT_EQ(preview.error, "");
        EXPECT_GT(preview.problemCount, 0);
        EXPECT_EQ(preview.problemCount, report.problemCount);
        EXPECT_EQ(preview.problems, report.problems);
        EXPECT_EQ(report.change, 0);
    }
    EXPECT_EQ(m_told, 0);
    EXPECT_EQ(live.TotalDraws(), kBuiltinDraws);
    EXPECT_TRUE(live.Changes().entries.empty());

    const fs::path source = Write("bad.csv", cases[0].text);
    const ImportPreview one = live.PreviewImport(source);
    ASSERT_EQ(one.problems.size(), 1u);
    EXPECT_EQ(one.problems[0].line, 3);
    const std::vector<std::string> lines =
        ImportProblemLines(one.problems, one.problemCount, "bad.csv");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "line 3: " + one.problems[0].reason);
    EXPECT_EQ(lines[1], "bad.csv: nothing was imported: 1 line has a problem");

    const ImportPreview lots = live.PreviewImport(Write("many.csv", many));
    EXPECT_EQ(lots.problemCount, 120);
    const std::vector<std::string> named =
        ImportProblemLines(lots.problems, lots.problemCount, "many.csv");
    // One line for each named problem and one closing line: 100 + 1 = 101, though 120 were
    // counted.
    ASSERT_EQ(named.size(), kNamedProblems + 1);
    EXPECT_EQ(named.back(),
              "many.csv: nothing was imported: 120 lines have problems (the first 100 named "
              "above)");
}

TEST_F(RecordTools, AFileThatCannotBeReadIsNamedAsTheImportNamesIt) {
    LiveRecord& live = Start();
    // A device never ends and a file past the cap is more than any record: the preview names both
    // at once, as the import does, instead of reading on.
    const fs::path large = Write("large.csv", "");
    // One byte past the cap, made by setting the size and writing no data, so the size alone has
    // to cause the refusal.
    fs::resize_file(large, kLargestTransferFile + 1);
    for (const fs::path& source : {m_root / "missing.csv", m_root, fs::path("/dev/zero"), large}) {
        SCOPED_TRACE(source.string());
        const ImportPreview preview = live.PreviewImport(source);
        const ImportReport report = live.Import(source);
        EXPECT_NE(preview.error, "");
        EXPECT_EQ(preview.error, report.error);
        EXPECT_EQ(preview.error.rfind(source.string() + ": ", 0), 0u) << preview.error;
    }
    EXPECT_EQ(live.PreviewImport(m_root / "missing.csv").error,
              (m_root / "missing.csv").string() + ": cannot be read: No such file or directory");
    EXPECT_EQ(live.PreviewImport(m_root).error,
              m_root.string() + ": is a directory, not a CSV file");
    EXPECT_EQ(live.PreviewImport("/dev/zero").error,
              "/dev/zero: is a character device, not a CSV file");
    EXPECT_EQ(live.PreviewImport(large).error,
              large.string() +
                  ": is larger than 16 MiB, more than any record holds; nothing was "
                  "imported");
    EXPECT_EQ(m_told, 0);
}

TEST_F(RecordTools, TheChangeNamedForAnUndoIsTheOneItReverses) {
    LiveRecord& live = Start();
    // A new store has its draws but no logged change, so there is nothing to undo.
    EXPECT_FALSE(live.NextUndo().has_value());
    ASSERT_EQ(live.SaveDrawAt(kBuiltinDraws, DrawFor(387)), "");
    const fs::path source =
        Write("in.csv", kHeader + CsvLine(10, {1, 2, 3, 4, 5}) + CsvLine(388, DrawFor(388)));
    // Change 2: index 10 is replaced and 388 added. It needs change 1 before it, as 388 would
    // leave a gap if 387 were missing.
    ASSERT_TRUE(live.Import(source).Ok());
    ASSERT_EQ(live.SaveDrawAt(300, {9, 10, 11, 12, 13}), "");

    const std::optional<UndoTarget> save = live.NextUndo();
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(save->kind, ChangeKind::kSave);
    EXPECT_EQ(save->indexes, std::vector<int>{300});
    EXPECT_EQ(save->added, 0);

    std::vector<int> named, undone;
    // Asks anew each round and ends when nothing is left. An undo is logged as a change of its own
    // but is not offered as the next target; otherwise the loop would swing between undoing and
    // redoing and never end.
    for (std::optional<UndoTarget> target; (target = live.NextUndo());) {
        named.push_back(target->change);
        if (target->kind == ChangeKind::kImport) {
            EXPECT_EQ(target->indexes, (std::vector<int>{10, 388}));
            EXPECT_EQ(target->added, 1);
            const std::string text = UndoTargetText(*target);
            EXPECT_EQ(text.rfind("the import of ", 0), 0u) << text;
            EXPECT_NE(text.find(" UTC (change 2): 2 draws, from " + DrawDateText(10) + " (10) to " +
                                DrawDateText(388) + " (388), 1 of which it added"),
                      std::string::npos)
                << text;
        }
        const int before = m_told;
        const UndoReport report = live.UndoLastChange();
        // Has to be an ASSERT: after a failed undo NextUndo would name the same change again, and
        // the loop would not end.
        ASSERT_EQ(report.error, "");
        EXPECT_EQ(m_told, before + 1);
        undone.push_back(report.undone);
    }
    EXPECT_EQ(named, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(undone, named);
    EXPECT_EQ(live.Record().History().archive, BuiltinHistory().archive);
    const UndoReport none = live.UndoLastChange();
    EXPECT_EQ(none.error, m_paths.file.string() + ": there is no change to undo");
}

TEST_F(RecordTools, TheLogReadsNewestFirst) {
    LiveRecord& live = Start();
    const Draw old = live.Record().ArchiveDraw(300);
    ASSERT_EQ(live.SaveDrawAt(300, {1, 14, 27, 40, 52}), "");
    ASSERT_EQ(live.SaveDrawAt(kBuiltinDraws, {2, 3, 4, 5, 6}), "");
    ASSERT_EQ(live.UndoLastChange().error, "");
    const ChangeLog log = live.Changes();
    ASSERT_EQ(log.error, "");
    const std::vector<ChangeRow> rows = ChangeRowsNewestFirst(log.entries);
    // Three changes were logged: a save at 300, a save at 387 and the undo of the second, which
    // gets number 3 and points to 2.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].change, "3");
    EXPECT_EQ(rows[0].kind, "undo");
    EXPECT_EQ(rows[0].undoes, "2");
    EXPECT_EQ(rows[0].index, "387");
    EXPECT_EQ(rows[0].before, "3C 4C 5C 6C 7C");
    // Undoing an added draw takes it away, so there is nothing after it. A new draw has an empty
    // before in the same way.
    EXPECT_EQ(rows[0].after, "");
    EXPECT_EQ(rows[1].kind, "save");
    EXPECT_EQ(rows[1].before, "");  // a new draw
    EXPECT_EQ(rows[2].change, "1");
    EXPECT_EQ(rows[2].date, DrawDateText(300));
    EXPECT_EQ(rows[2].before, ShortCardsText(old));
    // Codes run through 13 ranks from 2 to ace in each suit: 1, 14, 27 and 40 are the four twos,
    // and 52 = 40 + 12 is the ace of hearts.
    EXPECT_EQ(rows[2].after, "2C 2S 2D 2H AH");
    EXPECT_EQ(rows[2].undoes, "");
    EXPECT_TRUE(rows[2].time.ends_with(" UTC")) << rows[2].time;
    EXPECT_EQ(ChangeTimeText("2026-12-25T01:02:03Z"), "2026-12-25 01:02:03 UTC");
    // A time not in the stored form is shown as it is and not dropped.
    EXPECT_EQ(ChangeTimeText("yesterday"), "yesterday");
}

TEST_F(RecordTools, ExportWritesTheRecordAndRefusesItsOwnFiles) {
    LiveRecord& live = Start();
    ASSERT_EQ(live.SaveDrawAt(kBuiltinDraws, DrawFor(387)), "");
    const fs::path target = m_root / "backup.csv";
    ASSERT_EQ(live.Export(target), "");
    EXPECT_EQ(ReadBytes(target), TransferCsv(live.Record().History().archive));
    // Read after the good export, so the comparison at the end sees only what the refused ones
    // did. Written over with CSV, the store would be lost.
    const std::string bytes = ReadBytes(m_paths.file);
    for (const fs::path& own : {m_paths.file, m_paths.lock, m_paths.directory}) {
        EXPECT_NE(live.Export(own), "") << own;
    }
    EXPECT_EQ(ReadBytes(m_paths.file), bytes);
}

TEST_F(RecordTools, ChangesAreRefusedWithTheReasonWhileSavingIsOff) {
    // Makes the store file; closing it again frees the lock, which the next block takes as another
    // process would.
    Start();
    m_live.reset();
    const fs::path source = Write("in.csv", kHeader + CsvLine(387, DrawFor(387)));
    {
        // Another process changing the record holds the writer lock.
        const WriterLock other = WriterLock::Take(m_paths.lock);
        ASSERT_TRUE(other.Held()) << other.Error();
        LiveRecord& live = Start();
        ASSERT_TRUE(live.InUse());
        const ImportReport imported = live.Import(source);
        EXPECT_TRUE(imported.error.ends_with("; nothing was changed")) << imported.error;
        EXPECT_EQ(live.UndoLastChange().error, imported.error);
        // Reading goes on: the preview and an export.
        EXPECT_EQ(live.PreviewImport(source).added, 1);
        EXPECT_EQ(live.Export(m_root / "backup.csv"), "");
        EXPECT_EQ(m_told, 0);
        EXPECT_EQ(live.TotalDraws(), kBuiltinDraws);
    }
    {
        // A damaged file: the run shows the built-in record and names the file for every tool.
        m_live.reset();
        WriteBytes(m_paths.file, "not a database, but long enough to be taken for one at all");
        LiveRecord& live = Start();
        ASSERT_FALSE(live.SavingOn());
        ASSERT_NE(live.Problem(), "");
        EXPECT_EQ(live.Import(source).error, live.Problem());
        // The run shows the built-in draws here, so an export would write those out as if they
        // were the user's. It is refused and leaves no file.
        EXPECT_EQ(live.Export(m_root / "damaged.csv"), live.Problem());
        EXPECT_FALSE(fs::exists(m_root / "damaged.csv"));
        EXPECT_EQ(live.Problem().rfind(m_paths.file.string() + ": ", 0), 0u) << live.Problem();
    }
    LiveRecord memory = RecordInMemory::Of(BuiltinHistory());
    // A record in memory has no store file, so there is nowhere to import to.
    EXPECT_NE(memory.Import(source).error, "");
    EXPECT_EQ(memory.TotalDraws(), kBuiltinDraws);
}

}  // namespace
}  // namespace tarvex
