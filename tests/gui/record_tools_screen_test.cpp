// The record's tools of the main window's "Record" popup, on a store of the test's own: an import
// through its file dialog and confirmation, an export, an undo that names what it reverses, the
// change log as a table, and the refusals in tarvex-cli's words.
#include <QAccessible>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTableWidget>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "core/history/calendar.h"
#include "core/history/record_csv.h"
#include "core/store/transfer_csv.h"
#include "core/store/writer_lock.h"
#include "gui/record/chance_screen.h"
#include "gui/record/record_tools.h"
#include "gui/shell/menus.h"
#include "record_files.h"
#include "screen_fixture.h"
#include "temporary_data_home.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// Draw indexes start at 0, so this count of a fresh store's draws is also the index of the first
// draw it lacks: 386 is the newest built-in draw, and saving or importing at 387 adds one.
constexpr int kBuiltinDraws = 387;

// A data directory of the test's own: the tools change the store, which no other test may see.
class FreshHome {
protected:
    TemporaryDataHome m_home;
};

// The order of the bases matters. C++ constructs FreshHome before ScreenTest and destroys it
// after, so the temporary data directory is there before the screen fixture starts and outlives
// it.
class RecordToolsTest : public FreshHome, public ScreenTest {
protected:
    // The base sets up first because the check reads Shared().record. A record that cannot save
    // would make the tests below fail for the wrong reason, so the test stops here with the
    // record's own problem text.
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(Shared().record->SavingOn()) << Shared().record->Problem();
    }

    QAction* Item(int command) { return FindMenuCommand(m_main->Menu(), command); }

    // Whether the item can be chosen, as the "Record" popup shows it when it opens.
    bool Enabled(int command) {
        // The popup is really opened, and the item's state read while it is up, because a state
        // read from a closed menu might not yet follow the record. The command must be one the
        // menu has, since the item is used without a null check.
        QMenu* popup = nullptr;
        for (QAction* a : m_main->Menu()->actions()) {
            if (a->text() == "&Record") popup = a->menu();
        }
        EXPECT_NE(popup, nullptr);
        // EXPECT only records the failure and goes on, and a function that returns a value cannot
        // use ASSERT, so the null popup needs its own way out.
        if (!popup) return false;
        popup->popup(QPoint(0, 0));
        Settle();
        const bool enabled = Item(command)->isEnabled();
        popup->close();
        Settle();
        return enabled;
    }

    // A failed ASSERT in a helper ends only the helper, not the test that called it. Callers
    // therefore still check that the dialog or box they expect has opened.
    void Choose(int command) {
        QAction* item = Item(command);
        ASSERT_NE(item, nullptr) << command;
        item->trigger();
        Settle();
    }

    template <class T>
    T* Opened(const char* name) {
        // A closed dialog can live on as a hidden child under the same object name, for instance
        // when a test opens the same box twice. Hidden ones are skipped, the last visible match
        // wins, and null means none is on screen.
        T* found = nullptr;
        for (T* w : m_main->findChildren<T*>(name)) {
            if (w->isVisible()) found = w;
        }
        return found;
    }

    // Presses `button` on the visible box named `name`; false when there is none.
    bool Press(const char* name, QMessageBox::StandardButton button) {
        QMessageBox* box = Opened<QMessageBox>(name);
        // QMessageBox::button() gives null for a standard button the box does not have, so asking
        // for a wrong button also ends in false rather than a crash.
        if (!box || !box->button(button)) return false;
        box->button(button)->click();
        Settle();
        return true;
    }

    // The file goes beside the store's "tarvex" directory, not into it. The full path is returned
    // because the tools' messages quote it.
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path file = m_home.Directory() / name;
        WriteBytes(file, text);
        return file;
    }

    // Types the file's path into the name field of a file dialog, as a user would.
    static void TypeFileName(QFileDialog& dialog, const fs::path& file) {
        // "fileNameEdit" is the object name Qt gives the name field of its own widget dialog. A
        // native dialog has no such child, which is why the import helper also checks
        // DontUseNativeDialog.
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(file.string()));
    }

    // Fills the import's file dialog with `file` and accepts it, as a user would.
    void ImportThroughTheDialog(const fs::path& file) {
        Choose(cmImportDraws);
        auto* dialog = Opened<QFileDialog>(kImportFileDialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        TypeFileName(*dialog, file);
        // QFileDialog declares accept() protected, while it is public in QDialog. The cast makes
        // the call possible, and as the function is virtual QFileDialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();  // "Open", as a click on it
        Settle();
    }

    std::string Informative(const char* name) {
        QMessageBox* box = Opened<QMessageBox>(name);
        return box ? box->informativeText().toStdString() : "(no box " + std::string(name) + ")";
    }
};

TEST_F(RecordToolsTest, TheRecordPopupStandsAfterAboutWithItsItemsAndTheirHelp) {
    QStringList titles;
    for (QAction* a : m_main->Menu()->actions()) titles << a->text();
    // The whole list is compared, so a further menu or a changed order fails too, not just a
    // missing title.
    EXPECT_EQ(titles, (QStringList{"About", "&Record"}));
    const int items[] = {cmOpenTicketCheck, cmOpenHowMuchIsChance, cmImportDraws,
                         cmExportRecord,    cmUndoLastChange,      cmChangeLog};
    for (int command : items) EXPECT_NE(Item(command), nullptr) << command;
    EXPECT_EQ(Item(cmChangeLog)->text(), "Change &Log...");
    for (int help : {cmHelpTicketCheck, cmHelpHowMuchIsChance, cmHelpImportDraws,
                     cmHelpExportRecord, cmHelpUndoLastChange, cmHelpChangeLog}) {
        EXPECT_NE(HelpDialogOf(help), "") << help;
        EXPECT_NE(Item(help), nullptr) << help;
    }
    // Alt+R opens the popup.
    m_main->activateWindow();
    QTest::keyClick(m_main, Qt::Key_R, Qt::AltModifier);
    Settle();
    // The cast gives null both when no popup is open and when the open one is not a menu, so the
    // one check below covers both.
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->title(), "&Record");
    open->close();
    Settle();
    // A fresh store has nothing to undo.
    EXPECT_FALSE(Enabled(cmUndoLastChange));
    // The item is triggered from code although the popup shows it disabled: even then no
    // confirmation may come up.
    Choose(cmUndoLastChange);
    EXPECT_EQ(Opened<QMessageBox>(kUndoConfirmBox), nullptr);
}

TEST_F(RecordToolsTest, AnImportIsCheckedConfirmedAndMadeAsOneChange) {
    const Draw changed = {1, 2, 3, 4, 5};
    const Draw eleven = Shared().Record().ArchiveDraw(11);
    // The four lines cover each outcome: 10 gets new cards, 11 repeats the cards it has, and 387
    // and 388 lie past the last built-in draw. That makes 1 changed, 1 unchanged and 2 added.
    const fs::path file =
        Write("in.csv", kHeader + CsvLine(10, changed) + CsvLine(11, eleven) +
                            CsvLine(387, DrawFor(387)) + CsvLine(388, DrawFor(388)));
    ImportThroughTheDialog(file);
    QMessageBox* confirm = Opened<QMessageBox>(kImportConfirmBox);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text().toStdString(), "Import " + file.string() + "?");
    // rfind(prefix, 0) can match only at position 0, so a result of 0 means that the text starts
    // with the prefix. The other tests use the same idiom.
    EXPECT_EQ(
        Informative(kImportConfirmBox).rfind("2 draws added, 1 draw changed, 1 draw unchanged.", 0),
        0u)
        << Informative(kImportConfirmBox);
    // Nothing is changed before the answer, and nothing on "No".
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws);
    ASSERT_TRUE(Press(kImportConfirmBox, QMessageBox::No));
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws);
    EXPECT_TRUE(Shared().record->Changes().entries.empty());

    // "No" ended the whole import, so the second try starts again from the file dialog.
    ImportThroughTheDialog(file);
    ASSERT_TRUE(Press(kImportConfirmBox, QMessageBox::Yes));
    EXPECT_EQ(Opened<QMessageBox>(kRecordToolProblemBox), nullptr)
        << Informative(kRecordToolProblemBox);
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws + 2);
    EXPECT_EQ(Shared().Record().ArchiveDraw(10), changed);
    const ChangeLog log = Shared().record->Changes();
    // Entries are counted per draw: 10, 387 and 388 have one each, while the unchanged draw 11
    // leaves none.
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries.front().kind, ChangeKind::kImport);
    EXPECT_EQ(log.entries.back().change, log.entries.front().change);  // one change
    // The menu follows the record: there is something to undo now.
    EXPECT_TRUE(Enabled(cmUndoLastChange));

    // A screen opened now shows the imported draws.
    Click(*m_main,
          cmOpenEntrySelect);  // "Enter New or Change Old Data": its last draw is the newest
    ASSERT_NE(Front(), nullptr);
    // With 387 + 2 = 389 draws, the newest has index 388, which is kBuiltinDraws + 1.
    EXPECT_EQ(Shared().pickedDraw.calendarCursor, kBuiltinDraws + 1);
}

TEST_F(RecordToolsTest, AFileWithABadLineChangesNothingAndNamesTheLine) {
    const fs::path file =
        Write("bad.csv", kHeader + CsvLine(387, DrawFor(387)) + CsvLine(388, {7, 7, 8, 9, 10}));
    ImportThroughTheDialog(file);
    EXPECT_EQ(Opened<QMessageBox>(kImportConfirmBox), nullptr);
    QMessageBox* box = Opened<QMessageBox>(kRecordToolProblemBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Nothing was imported.");
    const std::string said = Informative(kRecordToolProblemBox);
    EXPECT_EQ(said.rfind("line 3: ", 0), 0u) << said;
    EXPECT_TRUE(said.ends_with(file.string() + ": nothing was imported: 1 line has a problem"))
        << said;
    ASSERT_TRUE(Press(kRecordToolProblemBox, QMessageBox::Ok));
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws);
    EXPECT_TRUE(Shared().record->Changes().entries.empty());

    // A file that cannot be read, in the import's own words.
    ImportDrawsFrom(*m_main, QString::fromStdString((m_home.Directory() / "none.csv").string()));
    EXPECT_EQ(
        Informative(kRecordToolProblemBox),
        (m_home.Directory() / "none.csv").string() + ": cannot be read: No such file or directory");
}

TEST_F(RecordToolsTest, AnUndoNamesTheChangeAndTheWindowsFollow) {
    // SaveDrawAt answers with an empty string on success. This save becomes change 1, which makes
    // the import below change 2, the number its undo question must name.
    ASSERT_EQ(Shared().record->SaveDrawAt(kBuiltinDraws, DrawFor(387)), "");
    // Draw 300 exists already and 388 does not, so the import touches 2 draws and adds 1 of them.
    // The record goes from 388 draws to 389.
    const fs::path file =
        Write("in.csv", kHeader + CsvLine(300, {1, 2, 3, 4, 5}) + CsvLine(388, DrawFor(388)));
    ImportThroughTheDialog(file);
    ASSERT_TRUE(Press(kImportConfirmBox, QMessageBox::Yes));
    ASSERT_EQ(Shared().TotalDraws(), kBuiltinDraws + 2);
    Settle();
    ASSERT_TRUE(Enabled(cmUndoLastChange));

    Choose(cmUndoLastChange);
    QMessageBox* ask = Opened<QMessageBox>(kUndoConfirmBox);
    ASSERT_NE(ask, nullptr);
    const std::string text = ask->text().toStdString();
    EXPECT_EQ(text.rfind("Undo the import of ", 0), 0u) << text;
    EXPECT_NE(text.find("(change 2): 2 draws, from " + DrawDateText(300) + " (300) to " +
                        DrawDateText(388) + " (388), 1 of which it added?"),
              std::string::npos)
        << text;
    ASSERT_TRUE(Press(kUndoConfirmBox, QMessageBox::No));
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws + 2);

    Choose(cmUndoLastChange);
    ASSERT_TRUE(Press(kUndoConfirmBox, QMessageBox::Yes));
    // Only the import is taken back: added draw 388 is gone and 300 has its built-in cards again,
    // while draw 387 from the earlier save stays. That leaves 388 draws.
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws + 1);
    EXPECT_EQ(Shared().Record().ArchiveDraw(300), BuiltinHistory().archive[300]);
    // Then the save before it, and then nothing is left to undo.
    Choose(cmUndoLastChange);
    // The second undo must offer the save, the next older change, and not a reversal of the undo
    // just made.
    ask = Opened<QMessageBox>(kUndoConfirmBox);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->text().toStdString().rfind("Undo the save of ", 0), 0u);
    ASSERT_TRUE(Press(kUndoConfirmBox, QMessageBox::Yes));
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws);
    EXPECT_FALSE(Enabled(cmUndoLastChange));
}

TEST_F(RecordToolsTest, ExportWritesTheRecordAndRefusesAsTheCommandLineDoes) {
    // The saved draw makes the record differ from the built-in history, so an export of the
    // built-in draws alone would not pass the comparison below.
    ASSERT_EQ(Shared().record->SaveDrawAt(kBuiltinDraws, DrawFor(387)), "");
    const fs::path target = m_home.Directory() / "backup.csv";
    Choose(cmExportRecord);
    auto* dialog = Opened<QFileDialog>(kExportFileDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    TypeFileName(*dialog, target);
    static_cast<QDialog*>(dialog)->accept();  // "Save"
    Settle();
    ASSERT_NE(Opened<QMessageBox>(kRecordToolNoteBox), nullptr)
        << Informative(kRecordToolProblemBox);
    EXPECT_EQ(ReadBytes(target), TransferCsv(Shared().Record().History().archive));
    ASSERT_TRUE(Press(kRecordToolNoteBox, QMessageBox::Ok));

    // The record's own file and a directory are refused, with nothing written.
    const fs::path store = m_home.Directory() / "tarvex" / "record.sqlite";
    // The bytes are kept from before the attempt, so the comparison after it shows that the
    // refused export left the store's file as it was.
    const std::string bytes = ReadBytes(store);
    ExportRecordTo(*m_main, QString::fromStdString(store.string()));
    EXPECT_EQ(Informative(kRecordToolProblemBox),
              store.string() +
                  ": is a file of the record itself (record.sqlite), not a place for an export; "
                  "nothing was written");
    ASSERT_TRUE(Press(kRecordToolProblemBox, QMessageBox::Ok));
    EXPECT_EQ(ReadBytes(store), bytes);
    ExportRecordTo(*m_main, QString::fromStdString(m_home.Directory().string()));
    EXPECT_EQ(Informative(kRecordToolProblemBox),
              m_home.Directory().string() +
                  ": is a directory: an export is written only as a regular file; nothing was "
                  "written");
}

TEST_F(RecordToolsTest, TheChangeLogIsATableNewestFirst) {
    ASSERT_EQ(Shared().record->SaveDrawAt(kBuiltinDraws, DrawFor(387)), "");
    ASSERT_EQ(Shared().record->SaveDrawAt(300, {1, 14, 27, 40, 52}), "");
    Choose(cmChangeLog);
    auto* dialog = Opened<QDialog>(kChangeLogDialog);
    ASSERT_NE(dialog, nullptr);
    auto* table = dialog->findChild<QTableWidget*>("changeLogTable");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Change");
    EXPECT_EQ(table->item(0, 0)->text(), "2");
    EXPECT_EQ(table->item(0, 3)->text(), "300");
    // Cards are numbered 1 to 52 in suits of 13, from the 2 up to the ace: 1 is 2C, 14 is 2S, 27
    // is 2D, 40 is 2H and 52, the last heart, is AH.
    EXPECT_EQ(table->item(0, 6)->text(), "2C 2S 2D 2H AH");
    EXPECT_EQ(table->item(1, 0)->text(), "1");
    EXPECT_EQ(table->item(1, 5)->text(), "");  // a new draw had no cards before
    // This is the view a screen reader gets: the widget must present itself as a table with cells
    // to walk through, not merely look like one.
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->role(), QAccessible::Table);
    EXPECT_NE(seen->tableInterface(), nullptr);
}

TEST_F(RecordToolsTest, ToolsAreInertBehindAScreen) {
    Click(*m_main, cmOpenFrequencyAnalyzer);  // the Frequency Analyzer in front
    ASSERT_NE(Front(), nullptr);
    // The commands go straight to the main window, past the menu, so it is the window's own
    // handling that must ignore them.
    for (int command : {cmImportDraws, cmExportRecord, cmChangeLog}) m_main->Command(command);
    Settle();
    // findChildren also returns hidden widgets, so a dialog that was made but not shown would be
    // caught here, which Opened() would miss.
    EXPECT_EQ(m_main->findChildren<QFileDialog*>().size(), 0);
    EXPECT_EQ(m_main->findChildren<QDialog*>(kChangeLogDialog).size(), 0);
}

TEST_F(RecordToolsTest, WhileAnotherProgramChangesTheRecordAChangeIsRefusedInItsWords) {
    // The run's record opened again while another process holds the writer lock.
    const StorePaths paths = StorePathsIn(m_home.Directory() / "tarvex");
    // The fixture's record is let go before the lock is taken and the same store opened anew, so
    // the two do not compete for it.
    Shared().record.reset();
    // This lock plays the other program's part. It is a local of the test, so it stays held
    // through the import until the test returns.
    const WriterLock other = WriterLock::Take(paths.lock);
    ASSERT_TRUE(other.Held()) << other.Error();
    Shared().record = LiveRecord::Open(RecordAccess::kSaving, paths, std::chrono::milliseconds{0});
    // The record object was replaced, so the window has to be connected to the new one.
    m_main->ListenToRecord();
    ASSERT_TRUE(Shared().record->InUse());

    const fs::path file = Write("in.csv", kHeader + CsvLine(387, DrawFor(387)));
    ImportThroughTheDialog(file);
    // The confirmation still comes up while the lock is held elsewhere; the refusal comes only
    // when the change is to be made.
    ASSERT_TRUE(Press(kImportConfirmBox, QMessageBox::Yes));
    const std::string said = Informative(kRecordToolProblemBox);
    EXPECT_TRUE(said.ends_with("; nothing was changed")) << said;
    EXPECT_NE(said.find("in use"), std::string::npos) << said;
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws);
}

TEST_F(RecordToolsTest, HowMuchIsChanceIsAWindowWithItsPeriodAndATable) {
    // A period other than 1 is set first, so the check below shows that opening the screen resets
    // it.
    Shared().period = 3;
    Choose(cmOpenHowMuchIsChance);
    auto* screen = dynamic_cast<ChanceScreen*>(Front());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shared().screenId, kHowMuchIsChance);
    EXPECT_EQ(Shared().period, 1);
    EXPECT_EQ(screen->windowTitle(), "How Much Is Chance");
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(screen->Table());
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->role(), QAccessible::Table);
    EXPECT_NE(screen->Table()->accessibleName(), "");
    Click(*screen, cmPeriodButtonAll);
    EXPECT_EQ(Shared().period, 6);
    Click(*screen, cmPeriodButton52);
    EXPECT_EQ(Shared().period, 3);
    EXPECT_NE(FindMenuCommand(screen->Menu(), cmHelpHowMuchIsChance), nullptr);
    Click(*screen, cmExit);
    EXPECT_EQ(Shared().screenId, kMainScreen);
}

// A small file system of the test's own, full to the last byte once Fill() has run. Mounting one
// needs root, or a user and mount namespace of the test's own (RunInOwnMountNamespace).
class SmallDisk {
public:
    SmallDisk() {
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/tarvex-small-disk-XXXXXX";
        if (!mkdtemp(pattern)) return;
        m_path = pattern;
        // The error output is dropped because failing to mount is an expected outcome for an
        // ordinary user; the caller learns of it through Mounted().
        const std::string mount =
            "mount -t tmpfs -o size=200k tmpfs " + m_path.string() + " 2>/dev/null";
        m_mounted = std::system(mount.c_str()) == 0;
    }
    // umount refuses while files on the disk are open, so whoever opened a store there must close
    // it before this object goes out of scope. The directory can be removed only after the
    // unmount.
    ~SmallDisk() {
        if (m_mounted) {
            const int unmounted = std::system(("umount " + m_path.string()).c_str());
            EXPECT_EQ(unmounted, 0) << m_path;
        }
        // With an error_code, remove reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        fs::remove(m_path, ec);
    }
    bool Mounted() const { return m_mounted; }
    const fs::path& Path() const { return m_path; }
    void Fill() {
        std::ofstream filler(m_path / "filler", std::ios::binary);
        const std::string block(1024, '\0');
        // The loop would write up to 1000 KiB, five times the disk's 200 KiB, and stops as soon as
        // the stream fails. A store meant for this disk must be opened before Fill(), as it would
        // find no room afterwards.
        for (int i = 0; i < 1000 && filler; ++i) filler.write(block.data(), block.size());
    }

private:
    fs::path m_path;
    bool m_mounted = false;
};

// Where this process may not mount (an ordinary user), the test that is running runs again in a
// process of its own inside a user and mount namespace, where the mount is allowed and seen by
// nothing outside; true when it passed there.
constexpr const char* kInNamespace = "TARVEX_TEST_IN_MOUNT_NAMESPACE";
bool RunInOwnMountNamespace() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The mark tells the child that it is the second try. If it cannot mount either, the test
    // fails there instead of starting yet another child.
    environment.insert(kInNamespace, "1");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The link /proc/self/exe is resolved here, in the test program; handed on as it is, it would
    // mean unshare itself. The filter limits the child to the one test now running.
    child.start("unshare",
                {"--map-root-user", "--mount", QFileInfo("/proc/self/exe").canonicalFilePath(),
                 QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    const bool ended = child.waitForFinished(120000);
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_TRUE(ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        << output.toStdString();
    // Exit code 0 alone is not enough, because GoogleTest also exits with 0 when the filter
    // matches nothing or the test is skipped. Only the summary line shows that one test ran and
    // passed.
    return ended && child.exitCode() == 0 && output.contains("[  PASSED  ] 1 test");
}

TEST_F(RecordToolsTest, OnAFullDiskNothingChangesAndTheBoxSaysWhy) {
    SmallDisk disk;
    if (!disk.Mounted()) {
        ASSERT_EQ(std::getenv(kInNamespace), nullptr)
            << "cannot mount a small file system, not even in a user and mount namespace";
        // The child process goes through the rest of this test on its own mount; here only its
        // result counts.
        EXPECT_TRUE(RunInOwnMountNamespace());
        return;
    }
    const StorePaths paths = StorePathsIn(disk.Path() / "tarvex");
    Shared().record.reset();
    Shared().record = LiveRecord::Open(RecordAccess::kSaving, paths, std::chrono::milliseconds{0});
    m_main->ListenToRecord();
    ASSERT_TRUE(Shared().record->SavingOn()) << Shared().record->Problem();
    std::string rows;
    for (int i = kBuiltinDraws; i < kBuiltinDraws + 200; ++i) rows += CsvLine(i, DrawFor(i));
    // Write() puts the file into the data directory, not onto the small disk, so it can be read in
    // full and the failure comes from the store. Its 200 rows add draws 387 to 586.
    const fs::path file = Write("in.csv", kHeader + rows);
    // The disk is filled only now, after the store was opened on it with saving on.
    disk.Fill();

    ImportDrawsFrom(*m_main, QString::fromStdString(file.string()));
    ASSERT_TRUE(Press(kImportConfirmBox, QMessageBox::Yes));
    const std::string imported = Informative(kRecordToolProblemBox);
    EXPECT_NE(imported.find("nothing was imported: "), std::string::npos) << imported;
    EXPECT_NE(imported.find("full"), std::string::npos) << imported;
    ASSERT_TRUE(Press(kRecordToolProblemBox, QMessageBox::Ok));
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws);

    ExportRecordTo(*m_main, QString::fromStdString((disk.Path() / "out.csv").string()));
    EXPECT_EQ(Informative(kRecordToolProblemBox),
              (disk.Path() / "out.csv").string() + ": cannot write: No space left on device");
    Shared().record.reset();  // the store's files let go before the disk goes
}

TEST(ProgramHelp, ListsEveryScreenOfTheTableWithItsNumber) {
    QProcess tarvex;
    tarvex.start(TARVEX_PROGRAM, {"--help"});
    // waitForFinished is also false when the program could not be started, so a wrong path stops
    // the test here.
    ASSERT_TRUE(tarvex.waitForFinished(60000));
    const std::string help = tarvex.readAllStandardOutput().toStdString();
    for (const ScreenRow& row : ProgramScreens()) {
        const std::string number = std::to_string(row.number);
        // Each line: the number, the caption, and the --render option the screen reads, if any.
        const std::string line =
            "\n" + std::string(number.size() < 2 ? 3 : 2, ' ') + number + "  " + row.caption;
        EXPECT_NE(help.find(line), std::string::npos) << line << help;
    }
    // Checking the end of the text also shows that no line follows the one for screen 15.
    EXPECT_TRUE(help.ends_with("  14  Check a Ticket (--cards)\n  15  How Much Is Chance\n"))
        << help;
}

}  // namespace
}  // namespace tarvex
