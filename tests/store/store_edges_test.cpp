// The edges of the record file: a copy of the log into the file cut short, what may stand at the
// store's path, a file that may not be written, an index that disagrees with its table, import
// of hostile files, and where an export may and may not go.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/history/calendar.h"
#include "core/history/record_csv.h"
#include "core/store/live_record.h"
#include "core/store/record_store.h"
#include "core/store/sqlite.h"
#include "record_files.h"
#include "store_calls.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

constexpr int kBuiltinDraws = 387;

// A transfer CSV adding `count` draws after the `first` newest.
std::string NewDraws(int first, int count) {
    std::string text = std::string(kTransferCsvHeader) + "\r\n";
    for (int i = first; i < first + count; ++i) {
        text += std::to_string(i) + "," + CsvField(DrawDateText(i));
        for (CardCode c : DrawFor(i)) text += "," + std::to_string(c);
        text += "\r\n";
    }
    return text;
}

std::uint32_t HeaderNumber(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

class StoreEdges : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tarvex-edges-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_paths = StorePathsIn(m_root / kStoreFolder);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    RecordStore OpenWritable(WriterLock& lock) {
        lock = WriterLock::Take(m_paths.lock);
        EXPECT_TRUE(lock.Held()) << lock.Error();
        RecordOpening opening = RecordStore::OpenForWriting(m_paths.file, lock);
        if (!opening.store) throw std::runtime_error(opening.error);
        return std::move(*opening.store);
    }

    void MakeStore(int added = 0) {
        WriterLock lock;
        RecordStore store = OpenWritable(lock);
        if (added > 0) {
            ASSERT_TRUE(ImportText(store, NewDraws(kBuiltinDraws, added)).Ok());
        }
    }

    // A store moved to another disk and linked back; where the file now is.
    fs::path MakeStoreBehindALink() {
        MakeStore();
        const fs::path moved = m_root / "other-disk" / "record.sqlite";
        fs::create_directories(moved.parent_path());
        fs::rename(m_paths.file, moved);
        fs::create_symlink(moved, m_paths.file);
        return moved;
    }

    fs::path m_root;
    StorePaths m_paths;
};

// --- a copy of the log into the file, cut short -----------------------------------------------

// SQLite's own VFS with the methods of the main database file changed, made the default of a
// child process: a disk that fails or stalls the way a test needs it to.
sqlite3_vfs g_changedVfs;
sqlite3_io_methods g_changedMethods;
const sqlite3_io_methods* g_realMethods = nullptr;
void (*g_changeMethods)(sqlite3_io_methods&) = nullptr;

int ChangedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out) {
    sqlite3_vfs* real = sqlite3_vfs_find("unix");
    const int code = real->xOpen(real, name, file, flags, out);
    if (code == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) != 0 && file->pMethods != nullptr) {
        g_realMethods = file->pMethods;
        g_changedMethods = *file->pMethods;
        g_changeMethods(g_changedMethods);
        file->pMethods = &g_changedMethods;
    }
    return code;
}

void InstallChangedVfs(void (*change)(sqlite3_io_methods&)) {
    g_changeMethods = change;
    g_changedVfs = *sqlite3_vfs_find("unix");
    g_changedVfs.zName = "changed";
    g_changedVfs.pNext = nullptr;
    g_changedVfs.xOpen = ChangedOpen;
    sqlite3_vfs_register(&g_changedVfs, 1);
}

// Once armed, the main database file takes that many writes more and the process is killed at
// the next, the way a crash or a power loss stops a copy of the log into the file half way.
int g_writesBeforeKill = -1;  // -1: not armed

int KillingWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    if (g_writesBeforeKill == 0) raise(SIGKILL);
    if (g_writesBeforeKill > 0) --g_writesBeforeKill;
    return g_realMethods->xWrite(file, data, amount, offset);
}

void InstallKillingVfs() {
    InstallChangedVfs([](sqlite3_io_methods& methods) { methods.xWrite = KillingWrite; });
}

TEST_F(StoreEdges, AnImportKilledWhileItsLogIsCopiedIntoTheFileLosesNoDraw) {
    constexpr int kImported = 3000;
    constexpr int kWritesIntoTheFile = 20;
    MakeStore();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstallKillingVfs();
        WriterLock lock = WriterLock::Take(m_paths.lock);
        RecordOpening opening = RecordStore::OpenForWriting(m_paths.file, lock);
        if (!opening.store || !ImportText(*opening.store, NewDraws(kBuiltinDraws, kImported)).Ok())
            _exit(1);
        // The import is committed to the log; closing copies the log into the file.
        g_writesBeforeKill = kWritesIntoTheFile;
        opening.store.reset();
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    // What the kill left: a file shorter than its header says, the rest of it in the log.
    const std::string bytes = ReadBytes(m_paths.file);
    ASSERT_GE(bytes.size(), 100u);
    const std::uint32_t pageSize = HeaderNumber(bytes, 16) >> 16;
    const std::uint64_t counted = std::uint64_t{HeaderNumber(bytes, 28)} * pageSize;
    ASSERT_LT(bytes.size(), counted) << "the copy was not cut short";
    ASSERT_GT(fs::file_size(m_paths.file.string() + "-wal"), 0u);

    std::vector<Draw> expected = BuiltinHistory().archive;
    for (int i = kBuiltinDraws; i < kBuiltinDraws + kImported; ++i) expected.push_back(DrawFor(i));
    {
        const RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
        ASSERT_TRUE(reading.store) << reading.error;
        EXPECT_EQ(reading.store->Draws(), expected);
        EXPECT_EQ(reading.store->Changes().entries.size(), static_cast<std::size_t>(kImported));
    }
    {
        // The program's start: the user's record, saving on, nothing to say; and a save works.
        LiveRecord start = LiveRecord::Open(RecordAccess::kSaving, m_paths);
        ASSERT_TRUE(start.SavingOn()) << start.Problem();
        EXPECT_EQ(start.Problem(), "");
        EXPECT_EQ(start.Record().History().archive, expected);
        ASSERT_EQ(start.SaveDrawAt(start.TotalDraws(), {1, 2, 3, 4, 5}), "");
        expected.push_back({1, 2, 3, 4, 5});
    }
    // The log was copied in whole once the writer closed: the file alone is the record.
    EXPECT_FALSE(fs::exists(m_paths.file.string() + "-wal"));
    const std::string whole = ReadBytes(m_paths.file);
    EXPECT_EQ(whole.size(), std::uint64_t{HeaderNumber(whole, 28)} * pageSize);
    WriterLock lock;
    RecordStore store = OpenWritable(lock);
    EXPECT_EQ(store.Draws(), expected);
    EXPECT_TRUE(ImportText(store, NewDraws(static_cast<int>(expected.size()), 2)).Ok());
}

// --- what stands at the store's path ------------------------------------------------------------

TEST_F(StoreEdges, OnlyARegularFileIsOpenedAndAnythingElseIsNamedAtOnce) {
    const struct {
        const char* kind;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"a FIFO (named pipe)", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
        {"a socket",
         [](const fs::path& p) {
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
             ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             close(fd);
         }},
        {"a character device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        fs::remove_all(m_paths.directory);
        fs::create_directories(m_paths.directory);
        c.make(m_paths.file);
        WriteBytes(m_paths.lock, "");
        const std::set<std::string> listing = Listing(m_paths.directory);
        const std::string said = m_paths.file.string() + ": is " + c.kind + ", not a record file";

        const RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
        EXPECT_FALSE(reading.store);
        EXPECT_EQ(reading.outcome, RecordOutcome::kDamaged);
        EXPECT_EQ(reading.error, said);
        {
            WriterLock lock = WriterLock::Take(m_paths.lock);
            const RecordOpening writing = RecordStore::OpenForWriting(m_paths.file, lock);
            EXPECT_FALSE(writing.store);
            EXPECT_FALSE(writing.created);
            EXPECT_EQ(writing.error, said);
        }
        const LiveRecord start = LiveRecord::Open(RecordAccess::kSaving, m_paths);
        EXPECT_FALSE(start.SavingOn());
        EXPECT_FALSE(start.StoredRecordReadOnly());  // the built-in record shown
        EXPECT_EQ(start.Problem().rfind(said, 0), 0u) << start.Problem();
        EXPECT_EQ(Listing(m_paths.directory), listing);
    }
}

TEST_F(StoreEdges, AReadOnlyFileInAWritableFolderIsShownWithSavingOffAndSaysSo) {
    MakeStore(1);
    // The folder and the lock belong to the user who runs the start; the record file is 0444.
    for (const fs::path& p : {m_root, m_paths.directory, m_paths.lock, m_paths.file}) {
        if (geteuid() == 0) {
            ASSERT_EQ(chown(p.c_str(), kNobody, kNobody), 0);
        }
    }
    fs::permissions(m_paths.file,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string bytes = ReadBytes(m_paths.file);
    const std::set<std::string> listing = Listing(m_paths.directory);
    const std::string seen = AsUnprivileged([&] {
        LiveRecord start = LiveRecord::Open(RecordAccess::kSaving, m_paths);
        std::string refused;
        if (!start.SavingOn()) {
            WriterLock lock = WriterLock::Take(m_paths.lock);
            refused = RecordStore::OpenForWriting(m_paths.file, lock).error;
        }
        return std::string(start.SavingOn() ? "on " : "off ") +
               (start.SavingOn() || start.StoredRecordReadOnly() ? "stored " : "builtin ") +
               std::to_string(start.Record().History().archive.size()) + "|" + start.Problem() +
               "|" + refused;
    });
    EXPECT_EQ(seen.rfind("off stored 388|", 0), 0u) << seen;
    EXPECT_NE(seen.find(m_paths.file.string() + ": cannot be opened for changes: the file is "
                                                "read-only (Permission denied); saving is off|"),
              std::string::npos)
        << seen;
    EXPECT_NE(seen.find("|" + m_paths.file.string() + ": cannot be opened for changes"),
              std::string::npos)
        << seen;
    EXPECT_TRUE(ReadBytes(m_paths.file) == bytes);
    EXPECT_EQ(Listing(m_paths.directory), listing);
}

// --- the check before a change ----------------------------------------------------------------

// An index whose entries no longer match its table (here: declared over another column than the
// one its entries were made from) passes SQLite's quick check but not its integrity check. It
// would lead an undo to the wrong lines of the log, so no change is made to such a file.
TEST_F(StoreEdges, AnIndexThatDisagreesWithItsTableStopsEveryChange) {
    MakeStore(3);
    {
        WriterLock lock;
        RecordStore store = OpenWritable(lock);
        ASSERT_EQ(SaveDrawAtRow(store, kNewDrawRow, {1, 2, 3, 4, 5}), "");
    }
    {
        SqliteDb db(m_paths.file.string(), SqliteDb::Mode::kReadWrite);
        db.Execute(
            "PRAGMA writable_schema = ON;"
            "UPDATE sqlite_schema SET sql = 'CREATE INDEX changes_by_number ON changes (time)' "
            "WHERE name = 'changes_by_number'");
    }
    {
        SqliteDb db(m_paths.file.string(), SqliteDb::Mode::kImmutable);
        SqliteStatement quick = db.Prepare("PRAGMA quick_check");
        ASSERT_TRUE(quick.Step());
        ASSERT_EQ(quick.Text(0), "ok") << "the damage is not one only the index check finds";
    }
    const std::string bytes = ReadBytes(m_paths.file);
    const std::set<std::string> listing = Listing(m_paths.directory);

    WriterLock lock = WriterLock::Take(m_paths.lock);
    const RecordOpening writing = RecordStore::OpenForWriting(m_paths.file, lock);
    EXPECT_FALSE(writing.store);
    EXPECT_EQ(writing.error.rfind(m_paths.file.string() + ": the database is damaged: ", 0), 0u)
        << writing.error;
    EXPECT_NE(writing.error.find("changes_by_number"), std::string::npos) << writing.error;
    lock.Release();

    // The draws themselves read whole: the start shows them. The check of the whole file comes
    // after; a save waits for it and is refused with the reason, and saving is off.
    LiveRecord start = LiveRecord::Open(RecordAccess::kSaving, m_paths);
    const std::string refused = start.SaveDrawAt(kBuiltinDraws + 4, {5, 6, 7, 8, 9});
    EXPECT_NE(
        refused.find("nothing is saved: " + m_paths.file.string() + ": the database is damaged: "),
        std::string::npos)
        << refused;
    EXPECT_FALSE(start.SavingOn());
    EXPECT_TRUE(start.StoredRecordReadOnly());
    EXPECT_EQ(start.Record().History().archive.size(), static_cast<std::size_t>(kBuiltinDraws + 4));
    EXPECT_NE(start.Problem().find("the database is damaged"), std::string::npos);
    EXPECT_TRUE(ReadBytes(m_paths.file) == bytes) << "the damaged file was changed";
    EXPECT_EQ(Listing(m_paths.directory), listing);
}

// --- import --------------------------------------------------------------------------------------

TEST_F(StoreEdges, ImportNamesTheFirstHundredProblemsCountsEveryOneAndQuotesFieldsShort) {
    WriterLock lock;
    RecordStore store = OpenWritable(lock);
    const std::string before = ReadBytes(m_paths.file);
    std::string text = std::string(kTransferCsvHeader) + "\n";
    const std::string longField(600, 'x');
    text += longField + ",\"x\",1,2,3,4,5\n";                                     // line 2
    text += "12," + CsvField(DrawDateText(12)) + ",1,2," + longField + ",4,5\n";  // line 3
    text += std::string(5000, '7') + "\n";           // line 4: too long
    for (int i = 0; i < 1000; ++i) text += "bad\n";  // lines 5..1004
    const ImportReport report = ImportText(store, text);
    EXPECT_FALSE(report.Ok());
    EXPECT_EQ(report.problemCount, 1003);
    ASSERT_EQ(report.problems.size(), kNamedProblems);
    EXPECT_EQ(report.problems[0].line, 2);
    EXPECT_EQ(report.problems[1].line, 3);
    EXPECT_EQ(report.problems[2].line, 4);
    EXPECT_NE(report.problems[2].reason.find("longer than 1024 bytes"), std::string::npos)
        << report.problems[2].reason;
    EXPECT_EQ(report.problems[3].line, 5);
    EXPECT_EQ(report.problems.back().line, 101);
    for (const RowProblem& p : report.problems) {
        EXPECT_LT(p.reason.size(), 120u) << p.reason;
    }
    EXPECT_NE(report.problems[0].reason.find("'" + std::string(kShownFieldLength, 'x') + "...'"),
              std::string::npos)
        << report.problems[0].reason;
    EXPECT_EQ(store.Draws(), BuiltinHistory().archive);
    EXPECT_TRUE(ReadBytes(m_paths.file) == before);
}

TEST_F(StoreEdges, ImportReadsItsFileAsAStream) {
    WriterLock lock;
    RecordStore store = OpenWritable(lock);
    // Far more than one read's worth, lines across every boundary; then the same with one line
    // longer than any row, and a folder, and a file of nothing but zero bytes.
    const fs::path source = m_root / "in.csv";
    const std::string good = NewDraws(kBuiltinDraws, 3000);
    WriteBytes(source, good);
    const ImportReport report = store.ImportCsvFile(source);
    ASSERT_TRUE(report.Ok()) << report.error;
    EXPECT_EQ(report.added, 3000);
    EXPECT_EQ(store.Draws().size(), static_cast<std::size_t>(kBuiltinDraws + 3000));

    const std::string tail = NewDraws(kBuiltinDraws + 3000, 1);
    WriteBytes(source, std::string(kTransferCsvHeader) + "\r\n" + std::string(300000, ',') +
                           "\r\n" + tail.substr(tail.find('\n') + 1));
    const ImportReport longLine = store.ImportCsvFile(source);
    EXPECT_EQ(longLine.problemCount, 1);
    ASSERT_EQ(longLine.problems.size(), 1u);
    EXPECT_EQ(longLine.problems[0].line, 2);
    EXPECT_NE(longLine.problems[0].reason.find("longer than"), std::string::npos);

    WriteBytes(source, std::string(200000, '\0'));
    const ImportReport zeros = store.ImportCsvFile(source);
    EXPECT_EQ(zeros.problemCount, 1);
    ASSERT_EQ(zeros.problems.size(), 1u);
    EXPECT_NE(zeros.problems[0].reason.find("header"), std::string::npos);

    const ImportReport folder = store.ImportCsvFile(m_root);
    EXPECT_EQ(folder.error, m_root.string() + ": is a directory, not a CSV file");
    EXPECT_EQ(folder.problemCount, 0);
    EXPECT_EQ(store.Draws().size(), static_cast<std::size_t>(kBuiltinDraws + 3000));
    EXPECT_EQ(store.Changes().entries.size(), 3000u);
}

TEST_F(StoreEdges, TheChangeLogIsHandedOverEntryByEntry) {
    MakeStore(5);
    const RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
    ASSERT_TRUE(reading.store) << reading.error;
    std::vector<int> indexes;
    EXPECT_EQ(
        reading.store->ForEachChange([&](const ChangeEntry& e) { indexes.push_back(e.index); }),
        "");
    EXPECT_EQ(indexes, (std::vector<int>{387, 388, 389, 390, 391}));
    // What the receiver throws (a closed output) stops the reading there.
    int seen = 0;
    EXPECT_THROW(reading.store->ForEachChange([&](const ChangeEntry&) {
        if (++seen == 2) throw std::runtime_error("closed");
    }),
                 std::runtime_error);
    EXPECT_EQ(seen, 2);
}

// --- export ------------------------------------------------------------------------------------

mode_t ModeOf(const fs::path& p) {
    struct stat info {};
    return stat(p.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST_F(StoreEdges, ExportNeverReplacesTheStoreNorWhatIsNotARegularFile) {
    MakeStore(1);
    {
        WriterLock lock;
        RecordStore store = OpenWritable(lock);
        ASSERT_EQ(SaveDrawAtRow(store, kNewDrawRow, {1, 2, 3, 4, 5}), "");
    }
    fs::create_symlink(m_paths.file, m_root / "link-to-store");
    fs::create_directory(m_root / "folder");
    ASSERT_EQ(mkfifo((m_root / "fifo").c_str(), 0644), 0);
    WriteBytes(m_root / "read-only.csv", "keep me");
    fs::permissions(m_root / "read-only.csv", fs::perms::owner_read | fs::perms::group_read);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(mknod((m_root / "device").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }

    const struct {
        fs::path target;
        const char* reason;
    } cases[] = {
        {m_paths.file, "a file of the record itself (record.sqlite)"},
        {m_paths.directory / "record.sqlite-wal", "a file of the record itself"},
        {m_paths.directory / "record.sqlite-shm", "a file of the record itself"},
        {m_paths.lock, "a file of the record itself (record.lock)"},
        {m_paths.directory / ".." / "tarvex" / "record.sqlite", "a file of the record itself"},
        {m_root / "link-to-store", "a file of the record itself (record.sqlite)"},
        {m_root / "folder", "is a directory: an export is written only as a regular file"},
        {m_root / "fifo", "is a FIFO (named pipe)"},
        {m_root / "read-only.csv", "is read-only"},
        {m_root / "device", "is a character device"},
    };
    RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
    ASSERT_TRUE(reading.store) << reading.error;
    const std::string bytes = ReadBytes(m_paths.file);
    const std::set<std::string> storeListing = Listing(m_paths.directory);
    for (const auto& c : cases) {
        if (c.target.filename() == "device" && !root) continue;
        SCOPED_TRACE(c.target.string());
        const std::set<std::string> listing = Listing(m_root);
        const std::string error = reading.store->ExportCsv(c.target);
        EXPECT_EQ(error.rfind(c.target.string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("nothing was written"), std::string::npos) << error;
        EXPECT_EQ(Listing(m_root), listing);
        // The same without a store: the built-in record may not go there either.
        EXPECT_NE(ExportTransferCsv(BuiltinHistory().archive, c.target, m_paths.file), "");
    }
    EXPECT_TRUE(ReadBytes(m_paths.file) == bytes) << "the store was replaced";
    EXPECT_EQ(Listing(m_paths.directory), storeListing);
    EXPECT_TRUE(fs::is_fifo(m_root / "fifo"));
    EXPECT_EQ(ReadBytes(m_root / "read-only.csv"), "keep me");
    if (root) {
        EXPECT_TRUE(fs::is_character_file(m_root / "device"));
    }
}

TEST_F(StoreEdges, ExportFollowsALinkAndGivesTheModeTheUmaskOrTheOldFileSays) {
    MakeStore();
    const RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
    ASSERT_TRUE(reading.store) << reading.error;
    const std::string csv = TransferCsv(reading.store->Draws());
    const fs::path folder = m_root / "out";
    fs::create_directory(folder);

    // A link to a file: the file is replaced, the link stays a link. A dangling link: the file
    // it names is made.
    WriteBytes(folder / "real.csv", "old");
    fs::create_symlink("real.csv", folder / "link.csv");
    fs::create_symlink(folder / "made.csv", folder / "dangling.csv");
    ASSERT_EQ(reading.store->ExportCsv(folder / "link.csv"), "");
    EXPECT_TRUE(fs::is_symlink(folder / "link.csv"));
    EXPECT_EQ(ReadBytes(folder / "real.csv"), csv);
    ASSERT_EQ(reading.store->ExportCsv(folder / "dangling.csv"), "");
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.csv"));
    EXPECT_EQ(ReadBytes(folder / "made.csv"), csv);

    const mode_t saved = umask(077);
    EXPECT_EQ(reading.store->ExportCsv(folder / "private.csv"), "");
    EXPECT_EQ(ModeOf(folder / "private.csv"), 0600u);
    umask(022);
    EXPECT_EQ(reading.store->ExportCsv(folder / "shared.csv"), "");
    EXPECT_EQ(ModeOf(folder / "shared.csv"), 0644u);
    // A file replaced keeps its mode.
    fs::permissions(folder / "real.csv", static_cast<fs::perms>(0640));
    EXPECT_EQ(reading.store->ExportCsv(folder / "link.csv"), "");
    EXPECT_EQ(ModeOf(folder / "real.csv"), 0640u);
    umask(saved);
    EXPECT_EQ(Listing(folder), (std::set<std::string>{"real.csv", "link.csv", "dangling.csv",
                                                      "made.csv", "private.csv", "shared.csv"}));
}

// --- a writer stopped after its commit, and the commands beside it
// --------------------------------

// Adds draws `first`.. `first + count - 1` through the record at `paths` in a child killed once the
// import is committed, before it closes: the import is in the log alone, as a crash leaves it.
void ImportAndDie(const StorePaths& paths, int first, int count) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WriterLock lock = WriterLock::Take(paths.lock);
        RecordOpening opening = RecordStore::OpenForWriting(paths.file, lock);
        if (!opening.store || !ImportText(*opening.store, NewDraws(first, count)).Ok()) _exit(1);
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

// Draws compared without printing thousands of them when they differ.
testing::AssertionResult SameDraws(const std::vector<Draw>& seen,
                                   const std::vector<Draw>& expected) {
    if (seen == expected) return testing::AssertionSuccess();
    std::size_t first = 0;
    while (first < seen.size() && first < expected.size() && seen[first] == expected[first]) {
        ++first;
    }
    return testing::AssertionFailure() << seen.size() << " draws where " << expected.size()
                                       << " were expected, the first difference at " << first;
}

std::vector<Draw> BuiltinAnd(int added) {
    std::vector<Draw> draws = BuiltinHistory().archive;
    for (int i = kBuiltinDraws; i < kBuiltinDraws + added; ++i) draws.push_back(DrawFor(i));
    return draws;
}

struct CliRun {
    int status = -1;
    std::string output;  // standard output and error together
};

// tarvex-cli as a process of its own, on the record under `dataHome`.
CliRun RunCli(const fs::path& dataHome, const std::string& arguments) {
    const std::string command =
        "XDG_DATA_HOME='" + dataHome.string() + "' '" TARVEX_CLI "' " + arguments + " 2>&1";
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        run.output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::int64_t DrawsSqliteReads(const fs::path& file, SqliteDb::Mode mode, std::string& check) {
    SqliteDb db(file.string(), mode);
    SqliteStatement integrity = db.Prepare("PRAGMA integrity_check");
    check = integrity.Step() ? integrity.Text(0) : "";
    return db.QueryInteger("SELECT count(*) FROM draws");
}

// The record moved to another disk and linked back: SQLite keeps its log beside the file the link
// names, and every reader and writer, in this process and in the commands, reads it there.
TEST_F(StoreEdges, ARecordThatIsALinkIsReadThroughTheLogBesideTheFileItNames) {
    const fs::path moved = MakeStoreBehindALink();
    ImportAndDie(m_paths, kBuiltinDraws, 500);
    ASSERT_GT(fs::file_size(moved.string() + "-wal"), 0u);
    ASSERT_FALSE(fs::exists(fs::symlink_status(m_paths.file.string() + "-wal")));

    std::vector<Draw> expected = BuiltinAnd(500);
    {
        const RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
        ASSERT_TRUE(reading.store) << reading.error;
        EXPECT_TRUE(SameDraws(reading.store->Draws(), expected));
        const LiveRecord picture = LiveRecord::Open(RecordAccess::kReadOnly, m_paths);
        EXPECT_TRUE(SameDraws(picture.Record().History().archive, expected)) << picture.Problem();
    }
    const CliRun record = RunCli(m_root, "record");
    EXPECT_EQ(record.status, 0) << record.output;
    EXPECT_EQ(LineCount(record.output), expected.size() + 1) << record.output.substr(0, 300);
    const CliRun backup = RunCli(m_root, "export '" + (m_root / "backup.csv").string() + "'");
    EXPECT_EQ(backup.status, 0) << backup.output;
    EXPECT_TRUE(ReadBytes(m_root / "backup.csv") == TransferCsv(expected));
    // A figure of period 1 reads the newest draws alone, by their index range, as far as the log.
    const CliRun window = RunCli(m_root, "check 1,2,3,4,5 --period 1");
    EXPECT_EQ(window.status, 0) << window.output;
    EXPECT_NE(window.output.find("\n" + std::to_string(expected.size() - 1) + ","),
              std::string::npos)
        << window.output.substr(window.output.size() > 300 ? window.output.size() - 300 : 0);
    // The next import is checked against the whole record: the draw after the newest follows it.
    WriteBytes(m_root / "next.csv", NewDraws(kBuiltinDraws + 500, 1));
    const CliRun next = RunCli(m_root, "import '" + (m_root / "next.csv").string() + "'");
    EXPECT_EQ(next.status, 0) << next.output;
    expected.push_back(DrawFor(kBuiltinDraws + 500));
    {
        LiveRecord start = LiveRecord::Open(RecordAccess::kSaving, m_paths);
        ASSERT_TRUE(start.SavingOn()) << start.Problem();
        EXPECT_TRUE(SameDraws(start.Record().History().archive, expected));
        ASSERT_EQ(start.SaveDrawAt(start.TotalDraws(), {1, 2, 3, 4, 5}), "");
        expected.push_back({1, 2, 3, 4, 5});
    }
    // Every writer closed: the log went into the file the link names; beside the link stands only
    // the link, and the lock.
    EXPECT_TRUE(fs::is_symlink(m_paths.file));
    EXPECT_FALSE(fs::exists(moved.string() + "-wal"));
    EXPECT_EQ(Listing(m_paths.directory), (std::set<std::string>{"record.sqlite", "record.lock"}));
    std::string check;
    EXPECT_EQ(DrawsSqliteReads(moved, SqliteDb::Mode::kImmutable, check),
              static_cast<std::int64_t>(expected.size()));
    EXPECT_EQ(check, "ok");
    const RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
    ASSERT_TRUE(reading.store) << reading.error;
    EXPECT_TRUE(SameDraws(reading.store->Draws(), expected));
}

// A record that is a link has SQLite's files beside the file it names: an export may go there
// neither as that file nor as one of them, by any path; beside the link it may not replace the
// link or the lock.
TEST_F(StoreEdges, ExportNeverReplacesTheFilesOfARecordThatIsALink) {
    const fs::path moved = MakeStoreBehindALink();
    WriteBytes(moved.string() + "-wal", "");
    fs::create_hard_link(moved, m_root / "hard-link.sqlite");
    const RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
    ASSERT_TRUE(reading.store) << reading.error;
    const std::string bytes = ReadBytes(moved);
    const fs::path refused[] = {m_paths.file,
                                m_paths.lock,
                                moved,
                                moved.string() + "-wal",
                                moved.string() + "-shm",
                                m_root / "hard-link.sqlite",
                                m_root / "other-disk" / ".." / "other-disk" / "record.sqlite"};
    for (const fs::path& target : refused) {
        SCOPED_TRACE(target.string());
        const std::string error = reading.store->ExportCsv(target);
        EXPECT_NE(error.find("is a file of the record itself"), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_symlink(m_paths.file));
    EXPECT_TRUE(ReadBytes(moved) == bytes) << "the record was replaced";
    EXPECT_EQ(ReadBytes(moved.string() + "-wal"), "");
    EXPECT_FALSE(fs::exists(moved.string() + "-shm"));
    ASSERT_EQ(reading.store->ExportCsv(m_root / "other-disk" / "backup.csv"), "");
    EXPECT_TRUE(ReadBytes(m_root / "other-disk" / "backup.csv") ==
                TransferCsv(reading.store->Draws()));
}

// A power loss may leave the file's first page zeros while the log, synced at the commit, holds
// the whole record: SQLite reads it whole through the log, and so does the store.
TEST_F(StoreEdges, AFileWhoseFirstPageIsLostIsReadWholeThroughItsLog) {
    MakeStore();
    ImportAndDie(m_paths, kBuiltinDraws, 500);
    {
        const int fd = open(m_paths.file.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const std::string zeros(4096, '\0');
        ASSERT_EQ(pwrite(fd, zeros.data(), zeros.size(), 0), 4096);
        close(fd);
    }
    std::string check;
    ASSERT_EQ(DrawsSqliteReads(m_paths.file, SqliteDb::Mode::kReadOnly, check),
              kBuiltinDraws + 500);
    ASSERT_EQ(check, "ok");

    std::vector<Draw> expected = BuiltinAnd(500);
    {
        const RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
        ASSERT_TRUE(reading.store) << reading.error;
        EXPECT_TRUE(SameDraws(reading.store->Draws(), expected));
    }
    {
        LiveRecord start = LiveRecord::Open(RecordAccess::kSaving, m_paths);
        ASSERT_TRUE(start.SavingOn()) << start.Problem();
        EXPECT_TRUE(SameDraws(start.Record().History().archive, expected));
        ASSERT_EQ(start.SaveDrawAt(start.TotalDraws(), {1, 2, 3, 4, 5}), "");
        expected.push_back({1, 2, 3, 4, 5});
    }
    // The log copied in as the writer closed, the first page with it: the file alone is whole.
    EXPECT_FALSE(fs::exists(m_paths.file.string() + "-wal"));
    EXPECT_EQ(ReadBytes(m_paths.file).substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(DrawsSqliteReads(m_paths.file, SqliteDb::Mode::kImmutable, check),
              static_cast<std::int64_t>(expected.size()));
    EXPECT_EQ(check, "ok");
}

// --- waiting
// --------------------------------------------------------------------------------------

// Once armed, the next sync of the main database file says so on the descriptor and then takes
// a few seconds: a slow disk under a writer copying its log into the file as it closes.
int g_syncTold = -1;  // -1: not armed
constexpr auto kSlowSync = std::chrono::seconds{4};

int SlowSync(sqlite3_file* file, int flags) {
    if (g_syncTold >= 0) {
        const char byte = 's';
        if (write(g_syncTold, &byte, 1) != 1) _exit(3);
        close(g_syncTold);
        g_syncTold = -1;
        std::this_thread::sleep_for(kSlowSync);
    }
    return g_realMethods->xSync(file, flags);
}

TEST_F(StoreEdges, AReaderWaitsForAWriterWhoseDiskIsSlowToCopyTheLogIn) {
    MakeStore();
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(told[0]);
        InstallChangedVfs([](sqlite3_io_methods& methods) { methods.xSync = SlowSync; });
        WriterLock lock = WriterLock::Take(m_paths.lock);
        RecordOpening opening = RecordStore::OpenForWriting(m_paths.file, lock);
        if (!opening.store || !ImportText(*opening.store, NewDraws(kBuiltinDraws, 500)).Ok())
            _exit(1);
        g_syncTold = told[1];
        opening.store.reset();  // copies the log into the file, holding it to itself meanwhile
        _exit(g_syncTold < 0 ? 0 : 2);
    }
    close(told[1]);
    char byte = 0;
    ASSERT_EQ(read(told[0], &byte, 1), 1) << "the writer did not sync the file as it closed";
    close(told[0]);
    {
        const RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
        ASSERT_TRUE(reading.store) << reading.error;
        EXPECT_TRUE(SameDraws(reading.store->Draws(), BuiltinAnd(500)));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The program shows its window at once while a command holds the writer lock: it does not wait
// for the lock, and says the record is in use.
TEST_F(StoreEdges, TheProgramStartsAtOnceWithTheRecordInUseWhileACommandHoldsTheLock) {
    MakeStore();
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(held[0]);
        WriterLock lock = WriterLock::Take(m_paths.lock);
        const char byte = lock.Held() ? 'h' : 'n';
        if (write(held[1], &byte, 1) != 1) _exit(1);
        std::this_thread::sleep_for(std::chrono::seconds{2});
        _exit(0);
    }
    close(held[1]);
    char byte = 0;
    ASSERT_EQ(read(held[0], &byte, 1), 1);
    close(held[0]);
    ASSERT_EQ(byte, 'h');
    {
        const LiveRecord start = LiveRecord::Open(RecordAccess::kSaving, m_paths);
        EXPECT_TRUE(start.InUse()) << start.Problem();
        EXPECT_FALSE(start.SavingOn());
        EXPECT_TRUE(start.StoredRecordReadOnly());
        EXPECT_NE(start.Problem().find("the record is in use"), std::string::npos)
            << start.Problem();
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// --- import of what is no file ------------------------------------------------------------------

// Runs `work` in a child and hands back what it returned; `ended` is false when the child was
// still at work after `limit`, and was killed.
std::string InChild(const std::function<std::string()>& work, std::chrono::seconds limit,
                    bool& ended) {
    ended = false;
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        const std::string text = work();
        if (write(out[1], text.data(), text.size()) < 0) _exit(1);
        _exit(0);
    }
    close(out[1]);
    std::string text;
    pollfd ready{out[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[512];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            ended = true;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    if (!ended) kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return text;
}

std::string RepeatedLine(const std::string& line) {
    std::string chunk;
    while (chunk.size() < 65536) chunk += line;
    return chunk;
}

// A writer at `fifo` that never stops: a FIFO that never ends. Killed by the caller.
pid_t EndlessWriter(const fs::path& fifo, const std::string& chunk) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGPIPE, SIG_DFL);
        const int fd = open(fifo.c_str(), O_WRONLY);
        if (fd < 0) _exit(1);
        for (;;) {
            if (write(fd, chunk.data(), chunk.size()) < 0) _exit(0);
        }
    }
    return child;
}

TEST_F(StoreEdges, ImportRefusesADeviceAtOnceAndStopsAnEndlessInputAtItsCap) {
    MakeStore();
    const fs::path fifo = m_root / "endless";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = m_root / "huge.csv";
    WriteBytes(huge, NewDraws(kBuiltinDraws, 1));
    fs::resize_file(huge, std::uintmax_t{17} << 20);
    const std::string cap = "larger than 16 MiB, more than any record holds; nothing was imported";
    const struct {
        const char* what;
        fs::path source;
        std::string chunk;  // what a writer puts into the FIFO for ever, if any
        std::string error;
    } cases[] = {
        {"zeros", "/dev/zero", "", "/dev/zero: is a character device, not a CSV file"},
        {"random bytes", "/dev/urandom", "", "/dev/urandom: is a character device, not a CSV file"},
        {"a FIFO of zeros", fifo, std::string(65536, '\0'), fifo.string() + ": is " + cap},
        {"a FIFO of short lines", fifo, RepeatedLine("1,2\n"), fifo.string() + ": is " + cap},
        {"a file past the cap", huge, "", huge.string() + ": is " + cap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const pid_t writer = c.chunk.empty() ? -1 : EndlessWriter(c.source, c.chunk);
        bool ended = false;
        const std::string said = InChild(
            [&] {
                WriterLock lock;
                RecordStore store = OpenWritable(lock);
                const ImportReport report = store.ImportCsvFile(c.source);
                return report.error + "|" + std::to_string(report.problemCount);
            },
            std::chrono::seconds{10}, ended);
        if (writer > 0) {
            kill(writer, SIGKILL);
            waitpid(writer, nullptr, 0);
        }
        EXPECT_TRUE(ended) << "the import still read after 10 s";
        EXPECT_EQ(said, c.error + "|0");
        EXPECT_TRUE(WriterLock::Take(m_paths.lock).Held());
        const RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
        ASSERT_TRUE(reading.store) << reading.error;
        EXPECT_TRUE(SameDraws(reading.store->Draws(), BuiltinHistory().archive));
    }
    // A FIFO that ends is read as any file.
    const pid_t writer = fork();
    if (writer == 0) {
        const int fd = open(fifo.c_str(), O_WRONLY);
        const std::string text = NewDraws(kBuiltinDraws, 3);
        _exit(fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size())
                  ? 0
                  : 1);
    }
    WriterLock lock;
    RecordStore store = OpenWritable(lock);
    const ImportReport report = store.ImportCsvFile(fifo);
    EXPECT_TRUE(report.Ok()) << report.error;
    EXPECT_EQ(report.added, 3);
    waitpid(writer, nullptr, 0);
}

// --- who may change the record ------------------------------------------------------------------

// A record without write bits is read-only for every user, root among them (who passes every
// permission check the kernel makes).
TEST_F(StoreEdges, ARecordWithoutWriteBitsIsReadOnlyForRootToo) {
    MakeStore(1);
    fs::permissions(m_paths.file,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string bytes = ReadBytes(m_paths.file);
    const std::set<std::string> listing = Listing(m_paths.directory);
    const std::string refused =
        m_paths.file.string() + ": cannot be opened for changes: the file is read-only";
    {
        WriterLock lock = WriterLock::Take(m_paths.lock);
        const RecordOpening writing = RecordStore::OpenForWriting(m_paths.file, lock);
        EXPECT_FALSE(writing.store);
        EXPECT_EQ(writing.outcome, RecordOutcome::kCannotChange);
        EXPECT_EQ(writing.error.rfind(refused, 0), 0u) << writing.error;
    }
    {
        LiveRecord start = LiveRecord::Open(RecordAccess::kSaving, m_paths);
        EXPECT_FALSE(start.SavingOn());
        EXPECT_TRUE(start.StoredRecordReadOnly());
        EXPECT_TRUE(SameDraws(start.Record().History().archive, BuiltinAnd(1)));
        EXPECT_EQ(start.Problem().rfind(refused, 0), 0u) << start.Problem();
        EXPECT_NE(start.SaveDrawAt(start.TotalDraws(), {1, 2, 3, 4, 5}), "");
    }
    WriteBytes(m_root / "next.csv", NewDraws(kBuiltinDraws + 1, 1));
    const CliRun import = RunCli(m_root, "import '" + (m_root / "next.csv").string() + "'");
    EXPECT_EQ(import.status, 1) << import.output;
    EXPECT_NE(import.output.find(refused), std::string::npos) << import.output;
    const CliRun undo = RunCli(m_root, "undo");
    EXPECT_EQ(undo.status, 1) << undo.output;
    EXPECT_TRUE(ReadBytes(m_paths.file) == bytes) << "the read-only record was changed";
    EXPECT_EQ(Listing(m_paths.directory), listing);
}

// --- what exports leave behind ------------------------------------------------------------------

// An export cut short leaves its temporary file beside the target; the next export of that
// target takes away those whose process is gone, and nothing else.
TEST_F(StoreEdges, AnExportTakesAwayTheTemporaryFilesOfExportsWhoseProcessIsGone) {
    MakeStore();
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(getppid());
    const fs::path folder = m_root / "out";
    fs::create_directory(folder);
    WriteBytes(folder / "backup.csv", "old");
    const std::set<std::string> litter = {".backup.csv." + dead + "-0",
                                          ".backup.csv." + dead + "-17"};
    const std::set<std::string> kept = {
        "backup.csv",
        ".backup.csv." + alive + "-0",      // an export still at work
        ".other.csv." + dead + "-0",        // another target's
        ".backup.csv." + dead + "-0.keep",  // no name an export makes
        ".backup.csv.x-0",
        ".backup.csv." + dead + "-",
        ".backup.csv." + dead + "-3",  // a folder
    };
    for (const std::string& name : litter) WriteBytes(folder / name, "half");
    for (const std::string& name : kept) {
        if (!fs::exists(folder / name)) WriteBytes(folder / name, "mine");
    }
    fs::remove(folder / (".backup.csv." + dead + "-3"));
    fs::create_directory(folder / (".backup.csv." + dead + "-3"));

    const RecordOpening reading = RecordStore::OpenForReading(m_paths.file);
    ASSERT_TRUE(reading.store) << reading.error;
    ASSERT_EQ(reading.store->ExportCsv(folder / "backup.csv"), "");
    EXPECT_EQ(Listing(folder), kept);
    EXPECT_TRUE(ReadBytes(folder / "backup.csv") == TransferCsv(reading.store->Draws()));
}

}  // namespace
}  // namespace tarvex
