// The program's record across runs: made and seeded on the first start, every saved draw there
// again after a restart, and a store that cannot be used left exactly as it was while the run goes
// on with saving off.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QThread>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>

#include "core/history/record_csv.h"
#include "core/store/live_record.h"
#include "core/store/record_store.h"
#include "core/store/sqlite.h"
#include "gui/shell/main_window.h"
#include "gui/shell/record_notice.h"
#include "record_files.h"
#include "temporary_data_home.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

constexpr int kBuiltinDraws = 387;
constexpr std::chrono::milliseconds kNoPatience{0};

class RecordStartup : public testing::Test {
protected:
    void SetUp() override {
        Shared() = AnalyzerState{};
        m_home = std::make_unique<TemporaryDataHome>();
        m_paths = StorePathsIn(m_home->Directory() / kStoreFolder);
    }
    void TearDown() override {
        Close();
        Shared() = AnalyzerState{};
        m_home.reset();
    }

    // A store as the program leaves it, holding the built-in record and `added` after it.
    void MakeStoreWith(const Draw& added) {
        Start(RecordAccess::kSaving);
        ASSERT_TRUE(Live().SavingOn()) << Live().Problem();
        ASSERT_EQ(Live().SaveDrawAt(kBuiltinDraws, added), "");
        Close();
    }

    // The state a run of the program starts, as the program makes it.
    AnalyzerState& Shared() { return m_state; }
    // The run's record opened from the test's store, the one opened before let go first.
    void Start(RecordAccess access, std::chrono::milliseconds patience = kStartupLockPatience) {
        Close();
        m_state.record = LiveRecord::Open(access, m_paths, patience);
    }
    LiveRecord& Live() { return *m_state.record; }
    // Lets go of the record and its writer lock, as the end of a run does.
    void Close() { m_state.record.reset(); }

    AnalyzerState m_state;
    std::unique_ptr<TemporaryDataHome> m_home;
    StorePaths m_paths;
};

TEST_F(RecordStartup, FirstStartSeedsTheStoreAndEverySaveIsThereAfterARestart) {
    StartState(Shared());  // the program's own start, in the data directory the environment names
    AnalyzerState& state = Shared();
    ASSERT_TRUE(Live().SavingOn()) << Live().Problem();
    EXPECT_EQ(Live().Problem(), "");
    EXPECT_EQ(MakeRecordNotice(nullptr, Live()), nullptr);
    ASSERT_TRUE(fs::exists(m_paths.file));
    ASSERT_EQ(state.TotalDraws(), kBuiltinDraws);
    EXPECT_EQ(state.Record().History().archive, BuiltinHistory().archive);

    const Draw added = {3, 14, 27, 40, 52};
    const Draw corrected = {1, 2, 3, 4, 5};
    const int correctedIndex = kBuiltinDraws - 1;
    ASSERT_EQ(state.record->SaveDrawAt(kBuiltinDraws, added), "");
    EXPECT_EQ(state.TotalDraws(), kBuiltinDraws + 1);
    EXPECT_EQ(state.Record().WindowRow(kWindowRows), added);
    ASSERT_EQ(state.record->SaveDrawAt(correctedIndex, corrected), "");
    EXPECT_EQ(state.Record().ArchiveDraw(correctedIndex), corrected);

    // A restart reads the file afresh.
    Shared() = AnalyzerState{};
    StartState(Shared());
    ASSERT_TRUE(Live().SavingOn()) << Live().Problem();
    ASSERT_EQ(Shared().TotalDraws(), kBuiltinDraws + 1);
    EXPECT_EQ(Shared().Record().ArchiveDraw(kBuiltinDraws), added);
    EXPECT_EQ(Shared().Record().ArchiveDraw(correctedIndex), corrected);
    EXPECT_EQ(Shared().Record().WindowRow(kWindowRows), added);
    EXPECT_EQ(Shared().Record().WindowRow(kWindowRows - 1), corrected);
    EXPECT_EQ(HistoryError(Shared().Record().History()), "");

    // Each save is one change in the log, with what it replaced.
    Close();
    RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
    ASSERT_TRUE(reading.store) << reading.error;
    const ChangeLog log = reading.store->Changes();
    ASSERT_EQ(log.entries.size(), 2u) << log.error;
    EXPECT_EQ(log.entries[0].kind, ChangeKind::kSave);
    EXPECT_EQ(log.entries[0].index, kBuiltinDraws);
    EXPECT_FALSE(log.entries[0].before.has_value());
    EXPECT_EQ(log.entries[1].index, correctedIndex);
    EXPECT_EQ(log.entries[1].before, BuiltinHistory().archive[correctedIndex]);
    EXPECT_EQ(log.entries[1].after, corrected);
}

TEST_F(RecordStartup, ARefusedSaveChangesNeitherTheFileNorTheRecord) {
    Start(RecordAccess::kSaving);
    ASSERT_TRUE(Live().SavingOn()) << Live().Problem();
    const struct {
        int index;
        Draw draw;
        const char* reason;
    } cases[] = {
        {kBuiltinDraws - kWindowRows - 1, {1, 2, 3, 4, 5}, "neither one of the 208 newest"},
        {kBuiltinDraws + 1, {1, 2, 3, 4, 5}, "neither one of the 208 newest"},
        {kBuiltinDraws, {1, 2, 3, 4, 4}, "repeats"},
        {kBuiltinDraws - 1, {0, 2, 3, 4, 5}, "not a card"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(Live().SaveDrawAt(c.index, c.draw).find(c.reason), std::string::npos)
            << c.index << " " << c.reason;
    }
    EXPECT_EQ(Shared().Record().History().archive, BuiltinHistory().archive);
    Close();
    RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
    ASSERT_TRUE(reading.store) << reading.error;
    EXPECT_EQ(reading.store->Draws(), BuiltinHistory().archive);
    EXPECT_TRUE(reading.store->Changes().entries.empty());
}

// Bytes a record file must never be taken for.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& good)> bytes;
    const char* reason;
};

TEST_F(RecordStartup, ADamagedStoreIsNamedLeftAloneAndSavingIsOff) {
    MakeStoreWith({3, 14, 27, 40, 52});
    const std::string good = ReadBytes(m_paths.file);
    ASSERT_GT(good.size(), 4096u);
    const Damage cases[] = {
        {"empty", [](const std::string&) { return std::string(); }, "the file is empty"},
        {"text", [](const std::string&) { return std::string("index,date\n0,1,2\n"); },
         "not an SQLite database"},
        {"cut short", [](const std::string& g) { return g.substr(0, g.size() - 1000); },
         "truncated"},
        {"header only", [](const std::string& g) { return g.substr(0, 100); }, "truncated"},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        const std::string bytes = damage.bytes(good);
        WriteBytes(m_paths.file, bytes);
        const std::set<std::string> before = Listing(m_paths.directory);

        Shared() = AnalyzerState{};
        Start(RecordAccess::kSaving);
        EXPECT_FALSE(Live().SavingOn());
        const std::string problem = Live().Problem();
        EXPECT_EQ(problem.rfind(m_paths.file.string() + ": ", 0), 0u) << problem;
        EXPECT_NE(problem.find(damage.reason), std::string::npos) << problem;
        EXPECT_NE(problem.find("saving is off"), std::string::npos) << problem;
        ASSERT_EQ(Shared().TotalDraws(), kBuiltinDraws);
        EXPECT_EQ(Shared().Record().History().archive, BuiltinHistory().archive);

        // Told once at start, in plain words, with the file and the reason.
        std::unique_ptr<QMessageBox> notice(MakeRecordNotice(nullptr, Live()));
        ASSERT_NE(notice, nullptr);
        EXPECT_NE(notice->text().indexOf("saving is off"), -1) << notice->text().toStdString();
        EXPECT_EQ(notice->informativeText().toStdString(), problem);

        // A save is refused with the reason, and the draw is not kept in memory either.
        const std::string refused = Live().SaveDrawAt(kBuiltinDraws, {5, 6, 7, 8, 9});
        EXPECT_NE(refused.find("nothing is saved: "), std::string::npos) << refused;
        EXPECT_NE(refused.find(m_paths.file.string()), std::string::npos) << refused;
        EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws);

        Close();
        EXPECT_EQ(ReadBytes(m_paths.file), bytes) << "the damaged file was written";
        EXPECT_EQ(Listing(m_paths.directory), before) << "a file was made beside it";
    }
}

// A whole store that cannot take changes (a full disk, here a shared-memory file that nobody can
// make) is the user's record all the same: it is shown, the notice says so, and saves are refused.
TEST_F(RecordStartup, AStoreThatCannotTakeChangesIsShownAndSavingIsOff) {
    const Draw added = {3, 14, 27, 40, 52};
    MakeStoreWith(added);
    fs::create_symlink(m_paths.directory / "no-such-folder" / "shm",
                       m_paths.file.string() + "-shm");
    const std::string stored = ReadBytes(m_paths.file);

    Start(RecordAccess::kSaving);
    EXPECT_FALSE(Live().SavingOn());
    EXPECT_TRUE(Live().StoredRecordReadOnly());
    ASSERT_EQ(Shared().TotalDraws(), kBuiltinDraws + 1);
    EXPECT_EQ(Shared().Record().ArchiveDraw(kBuiltinDraws), added);

    std::unique_ptr<QMessageBox> notice(MakeRecordNotice(nullptr, Live()));
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->text().indexOf("shows it as it stands"), -1) << notice->text().toStdString();
    EXPECT_EQ(notice->text().indexOf("built-in"), -1) << notice->text().toStdString();
    EXPECT_EQ(notice->informativeText().toStdString(), Live().Problem());

    const std::string refused = Live().SaveDrawAt(kBuiltinDraws + 1, {5, 6, 7, 8, 9});
    EXPECT_NE(refused.find("nothing is saved: "), std::string::npos) << refused;
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws + 1);
    Close();
    EXPECT_EQ(ReadBytes(m_paths.file), stored);
}

TEST_F(RecordStartup, WhileAnotherProcessChangesTheRecordItIsShownAndSavingIsOff) {
    const Draw added = {3, 14, 27, 40, 52};
    MakeStoreWith(added);
    const std::string stored = ReadBytes(m_paths.file);
    // A lock taken through a descriptor of its own stands for another process (flock(2) locks
    // belong to the open file, not to the process).
    const WriterLock other = WriterLock::Take(m_paths.lock);
    ASSERT_TRUE(other.Held()) << other.Error();

    Start(RecordAccess::kSaving, kNoPatience);
    EXPECT_FALSE(Live().SavingOn());
    EXPECT_TRUE(Live().InUse());
    EXPECT_NE(Live().Problem().find("in use"), std::string::npos) << Live().Problem();
    ASSERT_EQ(Shared().TotalDraws(), kBuiltinDraws + 1);
    EXPECT_EQ(Shared().Record().ArchiveDraw(kBuiltinDraws), added);
    std::unique_ptr<QMessageBox> notice(MakeRecordNotice(nullptr, Live()));
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->text().indexOf("another program"), -1) << notice->text().toStdString();

    const std::string refused = Live().SaveDrawAt(kBuiltinDraws + 1, {5, 6, 7, 8, 9});
    EXPECT_NE(refused.find("nothing is saved: "), std::string::npos) << refused;
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws + 1);
    Close();
    EXPECT_EQ(ReadBytes(m_paths.file), stored);
}

TEST_F(RecordStartup, ADataDirectoryThatCannotBeMadeLeavesSavingOff) {
    // A file where the program's folder should be.
    fs::create_directories(m_paths.directory.parent_path());
    WriteBytes(m_paths.directory, "in the way");
    Start(RecordAccess::kSaving);
    EXPECT_FALSE(Live().SavingOn());
    EXPECT_NE(Live().Problem().find(m_paths.directory.string()), std::string::npos)
        << Live().Problem();
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws);
    EXPECT_NE(Live().SaveDrawAt(kBuiltinDraws, {5, 6, 7, 8, 9}).find("nothing is saved: "),
              std::string::npos);
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws);
    EXPECT_EQ(ReadBytes(m_paths.directory), "in the way");
}

TEST_F(RecordStartup, AReadOnlyDataDirectoryLeavesSavingOffAndNothingMade) {
    // Root writes anywhere: the start runs as nobody, in a child, and reports through a pipe.
    constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(m_home->Directory(), kReadOnly);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
        bool written = false;
        {
            const LiveRecord live = LiveRecord::Open(RecordAccess::kSaving, m_paths);
            const std::string line = std::string(live.SavingOn() ? "on" : "off") + " " +
                                     std::to_string(live.TotalDraws()) + " " + live.Problem();
            written =
                write(report[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
        }
        _exit(written ? 0 : 3);
    }
    close(report[1]);
    std::string line;
    char buffer[512];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) line.append(buffer, n);
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(line.rfind("off 387 ", 0), 0u) << line;
    EXPECT_NE(line.find("saving is off"), std::string::npos) << line;
    EXPECT_FALSE(fs::exists(m_paths.directory));
    fs::permissions(m_home->Directory(), fs::perms::owner_all);
}

TEST_F(RecordStartup, APictureReadsTheStoreAndMakesNothing) {
    // No store: the built-in record, said nothing about, and no folder made.
    Start(RecordAccess::kReadOnly);
    EXPECT_EQ(Live().Problem(), "");
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws);
    EXPECT_FALSE(fs::exists(m_paths.directory));
    EXPECT_NE(Live().SaveDrawAt(kBuiltinDraws, {5, 6, 7, 8, 9}), "");
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws);
    Close();

    // A store: its draws, every file beside it as it was.
    const Draw added = {3, 14, 27, 40, 52};
    MakeStoreWith(added);
    const std::set<std::string> listing = Listing(m_paths.directory);
    const std::string stored = ReadBytes(m_paths.file);
    Start(RecordAccess::kReadOnly);
    EXPECT_EQ(Live().Problem(), "");
    ASSERT_EQ(Shared().TotalDraws(), kBuiltinDraws + 1);
    EXPECT_EQ(Shared().Record().ArchiveDraw(kBuiltinDraws), added);
    Close();
    EXPECT_EQ(Listing(m_paths.directory), listing);
    EXPECT_EQ(ReadBytes(m_paths.file), stored);

    // A damaged store: the built-in record, the reason kept for a line on standard error.
    WriteBytes(m_paths.file, "");
    Start(RecordAccess::kReadOnly);
    EXPECT_NE(Live().Problem().find("the file is empty"), std::string::npos) << Live().Problem();
    EXPECT_EQ(Shared().TotalDraws(), kBuiltinDraws);
    Close();
    EXPECT_EQ(ReadBytes(m_paths.file), "");
}

// SQLite's check of the whole file runs once the main window has painted, off the event loop. A
// file that passes it takes saves; an index that disagrees with its table (which only that check
// finds) brings up the notice over the window, shows the draws as read, and leaves the file and
// the files beside it as they were.
TEST_F(RecordStartup, TheWholeFileIsCheckedAfterTheFirstFrame) {
    const Draw added = {3, 14, 27, 40, 52};
    MakeStoreWith(added);
    // Runs the events of a new main window until `until` holds or `ms` have passed.
    const auto runWindow = [this](const std::function<bool(QWidget*)>& until, int ms) {
        Shared() = AnalyzerState{};
        auto* window = new MainWindow(Shared());
        CheckRecordAfterFirstFrame(window, Live());
        window->show();
        const QDeadlineTimer deadline(ms);
        while (!until(window) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        return std::unique_ptr<MainWindow>(window);
    };
    const auto notice = [](QWidget* window) {
        return window->findChild<QMessageBox*>("recordNotice");
    };

    {
        std::unique_ptr<MainWindow> window;
        window = runWindow([](QWidget*) { return false; }, 300);
        EXPECT_EQ(notice(window.get()), nullptr);
        EXPECT_TRUE(Live().SavingOn()) << Live().Problem();
        EXPECT_EQ(Live().SaveDrawAt(kBuiltinDraws + 1, {1, 2, 3, 4, 5}), "");
        window.reset();
        Close();
    }

    {
        SqliteDb db(m_paths.file.string(), SqliteDb::Mode::kReadWrite);
        db.Execute(
            "PRAGMA writable_schema = ON;"
            "UPDATE sqlite_schema SET sql = 'CREATE INDEX changes_by_number ON changes (time)' "
            "WHERE name = 'changes_by_number'");
    }
    const std::string bytes = ReadBytes(m_paths.file);
    const std::set<std::string> listing = Listing(m_paths.directory);
    std::unique_ptr<MainWindow> window;
    window = runWindow([&](QWidget* w) { return notice(w) != nullptr; }, 10000);
    QMessageBox* box = notice(window.get());
    ASSERT_NE(box, nullptr) << "no notice after the check";
    EXPECT_NE(box->text().indexOf("shows it as it stands"), -1) << box->text().toStdString();
    EXPECT_EQ(box->informativeText().toStdString(), Live().Problem());
    EXPECT_EQ(Live().Problem().rfind(m_paths.file.string() + ": the database is damaged: ", 0), 0u)
        << Live().Problem();
    EXPECT_FALSE(Live().SavingOn());
    ASSERT_EQ(Shared().TotalDraws(), kBuiltinDraws + 2);
    EXPECT_EQ(Shared().Record().ArchiveDraw(kBuiltinDraws), added);
    EXPECT_NE(Live().SaveDrawAt(kBuiltinDraws + 2, {5, 6, 7, 8, 9}), "");
    EXPECT_TRUE(WriterLock::Take(m_paths.lock).Held()) << "the lock was kept";
    EXPECT_EQ(Listing(m_paths.directory), listing) << "files were left beside the store";
    window.reset();
    Close();
    EXPECT_TRUE(ReadBytes(m_paths.file) == bytes) << "the damaged file was written";
    EXPECT_EQ(Listing(m_paths.directory), listing);
}

}  // namespace
}  // namespace tarvex
