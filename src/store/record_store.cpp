/*
 * Keeps a record of card draws in an SQLite file beside a checked copy in memory, with a change
 * log that can be listed and undone. Opening tests the file's raw bytes, then its schema and
 * draws, before a store is made; a store for writing also needs a held writer lock and keeps its
 * connection, while one for reading keeps just the draws. Saves, imports and undos write draws and
 * log lines in one transaction and touch the copy in memory only after the commit. Startup falls
 * back from a writable store to the stored draws without saving, then to the built-in record.
 */
#include "store/record_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "history/calendar.h"
#include "history/record_csv.h"
#include "store/schema.h"
#include "store/sqlite.h"

namespace tarvex {

namespace {

namespace fs = std::filesystem;

// The length is given because the magic ends in a NUL byte that counts: 15 characters and the NUL
// make 16. Built from the bare literal, the view would stop before it.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t kHeaderSize = 100;
// Offsets into SQLite's 100-byte file header, whose numbers are stored big-endian: the page size
// takes two bytes, the other three fields four bytes each.
constexpr std::size_t kPageSizeOffset = 16;
constexpr std::size_t kChangeCounterOffset = 24;
constexpr std::size_t kPageCountOffset = 28;
constexpr std::size_t kValidForOffset = 92;
constexpr std::uint32_t kLargestPageSizeMark = 1;  // a stored 1 means 65,536 bytes
constexpr std::uint32_t kLargestPageSize = 65536;
constexpr mode_t kExportFileMode = 0644;

// The suffix goes on the whole name, as SQLite names its own side files: "a.db" has its log in
// "a.db-wal".
std::string SideFile(const fs::path& file, const char* suffix) { return file.string() + suffix; }

// lstat does not follow links, so a link that points nowhere still counts as existing and
// OpenForWriting does not create a new record in its place.
bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// What a reader needs to know of the file and its write-ahead log to tell whether a writer came
// between: a log that holds no frame leaves the file the whole database.
struct FileState {
    // An absent log (-1) and an empty one (0) are read the same way but compare as different, so a
    // log that appears during a reading is noticed.
    off_t logSize = -1;  // -1: no log
    off_t size = -1;
    timespec modified{};

    // timespec has no equality of its own, so both its parts are compared; the nanoseconds tell
    // apart two writes within one second.
    bool operator==(const FileState& other) const {
        return logSize == other.logSize && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// A failed stat leaves the -1 defaults, so a file that vanishes between two calls also shows up as
// a change.
FileState StateOf(const fs::path& file) {
    FileState state;
    struct stat info {};
    if (stat(file.c_str(), &info) == 0) {
        state.size = info.st_size;
        state.modified = info.st_mtim;
    }
    if (lstat(SideFile(file, "-wal").c_str(), &info) == 0) state.logSize = info.st_size;
    return state;
}

// The file alone is the database when its log is absent or empty (a writer that could not go on,
// on a full disk say, leaves an empty one): it is read as immutable, which takes no locks and
// makes no -wal or -shm file, so it works even where nothing can be written. A log with frames is
// read through SQLite's shared reading, which needs it.
SqliteDb::Mode ReadingMode(const FileState& state) {
    return state.logSize > 0 ? SqliteDb::Mode::kReadOnly : SqliteDb::Mode::kImmutable;
}

// Needs four readable bytes, highest first: 00 00 01 02 gives 258. Each byte is widened before its
// shift, since a byte of 128 or more shifted by 24 would not fit a signed int.
std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// What can be told from the file's own bytes, before SQLite is let near it: SQLite takes an empty
// file for an empty database and would happily make one of it.
std::string HeaderError(const fs::path& file) {
    // The tests go from coarse to fine, and each later one relies on those before it: the page
    // size is read only from a full header, and the length is divided only by a page size already
    // found valid.
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot be read: " + std::string(std::strerror(errno));
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return "cannot be read: " + ec.message();
    if (size == 0) return "the file is empty";
    std::array<unsigned char, kHeaderSize> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    // A file shorter than the magic is reported as foreign, while one that has the magic but not
    // the full header is reported as truncated further down.
    if (static_cast<std::size_t>(in.gcount()) < kSqliteMagic.size() ||
        std::memcmp(header.data(), kSqliteMagic.data(), kSqliteMagic.size()) != 0) {
        return "not an SQLite database";
    }
    if (size < kHeaderSize) return "the file is truncated (" + std::to_string(size) + " bytes)";
    // Bytes 10 00 (hex) give 4096. The largest size, 65,536, does not fit in two bytes, which is
    // why it has a mark of its own.
    std::uint32_t pageSize =
        (std::uint32_t{header[kPageSizeOffset]} << 8) | std::uint32_t{header[kPageSizeOffset + 1]};
    if (pageSize == kLargestPageSizeMark) pageSize = kLargestPageSize;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 5000 & 4999
    // is not. The lower bound also rejects 0, which would otherwise be a divisor in the next test.
    if (pageSize < 512 || pageSize > kLargestPageSize || (pageSize & (pageSize - 1)) != 0) {
        return "the database header is damaged (page size " + std::to_string(pageSize) + ")";
    }
    if (size % pageSize != 0) {
        return "the file is truncated or damaged: " + std::to_string(size) +
               " bytes is not a whole number of " + std::to_string(pageSize) + "-byte pages";
    }
    // The page count in the header is trusted only when it was written with the change counter.
    const std::uint32_t pages = BigEndian32(&header[kPageCountOffset]);
    // With 4096-byte pages and a stored count of 10, a file of 36,864 bytes falls short of 40,960
    // and is refused. A file longer than the header says passes. The product is taken in the wide
    // type so that it cannot overflow 32 bits.
    if (BigEndian32(&header[kValidForOffset]) == BigEndian32(&header[kChangeCounterOffset]) &&
        size < std::uintmax_t{pages} * pageSize) {
        return "the file is truncated: " + std::to_string(size) + " bytes, the header says " +
               std::to_string(std::uintmax_t{pages} * pageSize);
    }
    return {};
}

// Codes outside 1..52 read as 0, so that a damaged entry can never equal a real draw.
std::optional<Draw> ReadCards(const SqliteStatement& row, int firstColumn) {
    if (row.IsNull(firstColumn)) return std::nullopt;
    Draw draw{};
    for (int i = 0; i < kCardsPerDraw; ++i) {
        const std::int64_t code = row.Integer(firstColumn + i);
        // The range is tested on the full 64-bit value before the cast, so a large number cannot
        // wrap round into a valid code.
        draw[static_cast<std::size_t>(i)] =
            static_cast<CardCode>(code >= 1 && code <= kDeckSize ? code : 0);
    }
    return draw;
}

// Fills five positions in a row. A missing draw becomes five NULLs, which ReadCards turns back
// into none, so an absent draw survives the trip through the change log.
void BindCards(SqliteStatement& statement, int firstPosition, const std::optional<Draw>& draw) {
    for (int i = 0; i < kCardsPerDraw; ++i) {
        if (draw) {
            statement.Bind(firstPosition + i, std::int64_t{(*draw)[static_cast<std::size_t>(i)]});
        } else {
            statement.BindNull(firstPosition + i);
        }
    }
}

// Every rule of the record, on the draws as the file holds them.
std::string LoadDraws(SqliteDb& db, std::vector<Draw>& draws) {
    {
        // quick_check answers with the single row "ok" when it finds nothing; otherwise its rows
        // are problems, and the first one is reported. The block ends the statement before the
        // other queries run.
        SqliteStatement check = db.Prepare("PRAGMA quick_check");
        if (check.Step() && check.Text(0) != "ok")
            return "the database is damaged: " + check.Text(0);
    }
    if (std::string error = SchemaError(db); !error.empty()) return error;
    draws.clear();
    SqliteStatement rows = db.Prepare(
        "SELECT draw_index, card1, card2, card3, card4, card5 FROM draws ORDER BY draw_index");
    while (rows.Step()) {
        // Rows come in index order, so each index must equal the number of draws read so far. With
        // 0, 1, 2 read and 5 next, the message says that 3 is missing and the next is 5. This is
        // what lets a position in the vector stand for the draw index everywhere else.
        const std::int64_t expected = static_cast<std::int64_t>(draws.size());
        if (!rows.IsInteger(0))
            return "draw index " + std::to_string(expected) + " is not a number";
        const std::int64_t index = rows.Integer(0);
        if (index != expected) {
            return index < expected ? "draw index " + std::to_string(index) + " is not 0..32766"
                                    : "draw index " + std::to_string(expected) +
                                          " is missing (the next is " + std::to_string(index) + ")";
        }
        // Tested before the draw is added, so the vector never grows past kMaxDraws.
        if (draws.size() >= static_cast<std::size_t>(kMaxDraws)) {
            return "more than 32,767 draws";
        }
        Draw draw{};
        for (int i = 0; i < kCardsPerDraw; ++i) {
            const int column = 1 + i;
            const std::string where =
                "draw index " + std::to_string(index) + " card " + std::to_string(i + 1);
            // The type is tested before the value is read, so that text or NULL in a card column
            // is reported as such and not as a wrong number.
            if (!rows.IsInteger(column)) return where + " is not a number";
            const std::int64_t code = rows.Integer(column);
            if (code < 1 || code > kDeckSize) {
                return where + " is " + std::to_string(code) + ", not a card code 1..52";
            }
            draw[static_cast<std::size_t>(i)] = static_cast<CardCode>(code);
            // Compares with the cards already read from this row; five cards need at most ten
            // comparisons, so no set is kept.
            for (int j = 0; j < i; ++j) {
                if (draw[static_cast<std::size_t>(j)] == code) {
                    return "draw index " + std::to_string(index) + " holds card " +
                           std::to_string(code) + " (" + CardName(static_cast<int>(code)) +
                           ") twice";
                }
            }
        }
        draws.push_back(draw);
    }
    // The built-in record is the least a file may hold. UndoLastChange keeps to the same limit, so
    // that it cannot commit a file this check would then refuse.
    const std::size_t builtin = BuiltinHistory().archive.size();
    if (draws.size() < builtin) {
        return "holds only " + std::to_string(draws.size()) + " draws, fewer than the " +
               std::to_string(builtin) + " of the built-in record";
    }
    return {};
}

// Reads an existing file without creating or changing anything beside it.
std::string CheckFile(const fs::path& file, std::vector<Draw>& draws) {
    if (std::string error = HeaderError(file); !error.empty()) return error;
    std::string error;
    // Taken before the file is opened, so that any write from here on shows in the comparison
    // after the reading.
    const FileState before = StateOf(file);
    SqliteDb::Mode mode = ReadingMode(before);
    // Runs at most twice, as the second pass is in read-only mode and always ends the loop. That
    // pass replaces the error of the first, and LoadDraws clears the draws before filling them
    // again, so nothing is left from a reading that a writer disturbed.
    for (;;) {
        try {
            SqliteDb db(file.string(), mode);
            error = LoadDraws(db, draws);
        } catch (const SqliteError& e) {
            error = std::string("cannot be read: ") + e.what();
        }
        // A writer that began during an immutable reading may have changed the file under it:
        // read once more, the shared way.
        if (mode != SqliteDb::Mode::kImmutable || StateOf(file) == before) break;
        mode = SqliteDb::Mode::kReadOnly;
    }
    return error;
}

std::string NowUtc() {
    // The closing Z in the format is true only because gmtime_r gives UTC; local time must not be
    // put here. The text is 20 characters long and fits the buffer with room to spare.
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// A rename survives a power cut only once the directory that holds the name is flushed too.
// Failures are ignored because the file is already in place by then. An empty path, as a bare file
// name has for its parent, means the current directory.
void SyncDirectory(const fs::path& directory) {
    const int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

void InsertDraw(SqliteDb& db, int index, const Draw& draw) {
    SqliteStatement insert = db.Prepare(
        "INSERT INTO draws (draw_index, card1, card2, card3, card4, card5) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert.Bind(1, std::int64_t{index});
    BindCards(insert, 2, draw);
    insert.Run();
}

// Builds the file under a temporary name and renames it into place, so that a creation cut short
// leaves no half-seeded record behind.
std::string CreateFile(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec)
        return "cannot create the directory " + file.parent_path().string() + ": " + ec.message();
    // The temporary file sits in the target's own directory because a rename cannot cross file
    // systems. Its name is fixed ("a.db" is built as ".a.db.new"), so two creators at once would
    // collide; OpenForWriting comes here only with the writer lock held.
    const fs::path temporary = file.parent_path() / ("." + file.filename().string() + ".new");
    auto removeTemporary = [&] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::error_code ignored;
            fs::remove(SideFile(temporary, suffix), ignored);
        }
    };
    // Clears what an earlier, interrupted creation left. A stale journal or log must go as well,
    // since SQLite could apply it to the new database of the same name.
    removeTemporary();
    try {
        SqliteDb db(temporary.string(), SqliteDb::Mode::kCreate);
        // Set before any data is written, so that the commit has reached the disk before the
        // rename makes the file visible.
        db.Execute("PRAGMA synchronous = FULL");
        SqliteTransaction transaction(db);
        CreateSchema(db);
        const DrawHistory builtin = BuiltinHistory();
        for (std::size_t i = 0; i < builtin.archive.size(); ++i) {
            InsertDraw(db, static_cast<int>(i), builtin.archive[i]);
        }
        transaction.Commit();
        // SQLite cannot switch to WAL inside a transaction, so this follows the commit. The
        // connection closes at the end of this block, before the rename, which moves only the main
        // file and none of its side files.
        db.Execute("PRAGMA journal_mode = WAL");
    } catch (const SqliteError& e) {
        removeTemporary();
        return std::string("cannot create the record: ") + e.what();
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        // The reason is copied first because the removals may overwrite errno.
        const std::string reason = std::strerror(errno);
        removeTemporary();
        return "cannot create the record: " + reason;
    }
    SyncDirectory(file.parent_path());
    return {};
}

// An empty log gives 1; a highest number of 7 gives 8. Callers ask inside their own transaction,
// so the number and the rows that use it are committed together.
std::int64_t NextChangeNumber(SqliteDb& db) {
    return db.QueryInteger("SELECT coalesce(max(change_no), 0) + 1 FROM changes");
}

// Writes one row for one draw; a change to several draws is several rows with the same number. The
// cards before take positions 5 to 9 and those after 10 to 14.
void LogChange(SqliteDb& db, std::int64_t change, ChangeKind kind, std::int64_t undoes, int index,
               const std::optional<Draw>& before, const std::optional<Draw>& after,
               const std::string& time) {
    SqliteStatement log = db.Prepare(
        "INSERT INTO changes (change_no, kind, undoes, draw_index, before1, before2, before3, "
        "before4, before5, after1, after2, after3, after4, after5, time) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
    log.Bind(1, change).Bind(2, ChangeKindName(kind));
    if (undoes > 0) {
        log.Bind(3, undoes);
    } else {
        // A change that undoes nothing is passed as 0 but stored as NULL, which is what the search
        // in UndoLastChange filters out.
        log.BindNull(3);
    }
    log.Bind(4, std::int64_t{index});
    BindCards(log, 5, before);
    BindCards(log, 10, after);
    log.Bind(15, time);
    log.Run();
}

// Puts the file's draw `index` from `before` to `after` (either may be none: added, taken out),
// refusing when the file does not hold `before`.
void WriteDraw(SqliteDb& db, int index, const std::optional<Draw>& before,
               const std::optional<Draw>& after) {
    SqliteStatement current =
        db.Prepare("SELECT card1, card2, card3, card4, card5 FROM draws WHERE draw_index = ?1");
    current.Bind(1, std::int64_t{index});
    // Stays none when the file has no such row, so adding a draw (`before` none) passes only if
    // the index is still free.
    std::optional<Draw> held;
    if (current.Step()) held = ReadCards(current, 0);
    // Catches a file changed since the caller's copy was read. The exception takes the caller past
    // its Commit, so neither this draw nor earlier ones of the same change are committed.
    if (held != before) {
        throw SqliteError(0,
                          "draw " + std::to_string(index) + " is not as this program last read it");
    }
    // The pair decides the statement: both present is an update, only `after` an insert, only
    // `before` a delete. With neither there is nothing to do.
    if (before && after) {
        SqliteStatement update = db.Prepare(
            "UPDATE draws SET card1 = ?2, card2 = ?3, card3 = ?4, card4 = ?5, card5 = ?6 "
            "WHERE draw_index = ?1");
        update.Bind(1, std::int64_t{index});
        BindCards(update, 2, after);
        update.Run();
    } else if (after) {
        InsertDraw(db, index, *after);
    } else if (before) {
        SqliteStatement remove = db.Prepare("DELETE FROM draws WHERE draw_index = ?1");
        remove.Bind(1, std::int64_t{index});
        remove.Run();
    }
}

std::string WriteFileAtomically(const fs::path& target, const std::string& text) {
    const fs::path directory = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // mkstemp replaces the six X in place with a unique ending, so the name must be in a writable
    // string, which holds the real name afterwards.
    std::string temporary = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return target.string() + ": cannot write: " + std::strerror(errno);
    int error = 0;
    // One write may take only part of the text: if 4,096 of 10,000 bytes go out, the next call
    // starts at 4,096 with 5,904 left. An interrupted call (EINTR) is tried again, and any other
    // failure ends the loop.
    for (std::size_t written = 0; error == 0 && written < text.size();) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            error = errno;
        }
    }
    // mkstemp makes the file readable by its owner alone, so the mode is widened here. The data is
    // flushed before the rename, so that after a crash the target's name does not lead to contents
    // that never reached the disk.
    if (error == 0 && (fchmod(fd, kExportFileMode) != 0 || fsync(fd) != 0)) error = errno;
    // Closing can report a late write error, so it counts as a failure too, but it does not hide
    // an earlier one. The descriptor is closed in every case.
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        // Each failure up to and including the rename ends here, with the old target still as it
        // was and only the temporary file to remove.
        unlink(temporary.c_str());
        return target.string() + ": cannot write: " + std::strerror(error);
    }
    SyncDirectory(directory);
    return {};
}

// Each field brings its own leading comma, so the result can follow another field directly. A
// missing draw gives ",,,,,", which keeps the later columns in place.
std::string CardsCsv(const std::optional<Draw>& draw) {
    std::string text;
    for (int i = 0; i < kCardsPerDraw; ++i) {
        text += ',';
        if (draw) text += std::to_string((*draw)[static_cast<std::size_t>(i)]);
    }
    return text;
}

}  // namespace

// These words are stored in the file: Changes compares them when reading, and the undo query looks
// for 'undo'. Changing one would misread the logs of existing files.
std::string_view ChangeKindName(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::kSave:
            return "save";
        case ChangeKind::kImport:
            return "import";
        case ChangeKind::kUndo:
            return "undo";
    }
    return "save";
}

std::string ChangeLogCsv(const std::vector<ChangeEntry>& entries) {
    std::string text =
        "change,kind,undoes,index,date,before1,before2,before3,before4,before5,"
        "after1,after2,after3,after4,after5,time\r\n";
    for (const ChangeEntry& e : entries) {
        // The fields must keep the order of the header line above. The date is quoted so that a
        // comma in its text would not start a new column, and an entry that undoes nothing leaves
        // its column empty.
        text += std::to_string(e.change) + ',' + std::string(ChangeKindName(e.kind)) + ',' +
                (e.undoes > 0 ? std::to_string(e.undoes) : "") + ',' + std::to_string(e.index) +
                ",\"" + DrawDateText(e.index) + '"' + CardsCsv(e.before) + CardsCsv(e.after) + ',' +
                e.time + "\r\n";
    }
    return text;
}

RecordStore::RecordStore(fs::path file, std::unique_ptr<SqliteDb> db, bool writable,
                         std::vector<Draw> draws)
    : m_file(std::move(file)),
      m_db(std::move(db)),
      m_writable(writable),
      m_draws(std::move(draws)) {}

// Defaulted here, where SqliteDb is a complete type, because destroying the owned connection needs
// its definition.
RecordStore::RecordStore(RecordStore&&) noexcept = default;
RecordStore& RecordStore::operator=(RecordStore&&) noexcept = default;
RecordStore::~RecordStore() = default;

// The store made here is a snapshot: it has no connection, so later changes to the file do not
// reach its draws. `missing` lets a caller tell an absent file from one that failed the check.
StoreOpening RecordStore::OpenForReading(const fs::path& file) {
    StoreOpening opening;
    if (!Exists(file.string())) {
        opening.missing = true;
        opening.diagnosis = file.string() + ": there is no record file yet";
        return opening;
    }
    std::vector<Draw> draws;
    if (std::string error = CheckFile(file, draws); !error.empty()) {
        opening.diagnosis = file.string() + ": " + error;
        return opening;
    }
    opening.store = RecordStore(file, nullptr, false, std::move(draws));
    return opening;
}

StoreOpening RecordStore::OpenForWriting(const fs::path& file, const WriterLock& lock) {
    StoreOpening opening;
    if (!lock.Held()) {
        opening.diagnosis = file.string() + ": not opened for changes without the writer lock" +
                            (lock.Error().empty() ? "" : " (" + lock.Error() + ")");
        return opening;
    }
    // A file is created only where nothing exists. A damaged one is left alone and reported by the
    // check below.
    if (!Exists(file.string())) {
        if (std::string error = CreateFile(file); !error.empty()) {
            opening.diagnosis = file.string() + ": " + error;
            return opening;
        }
        opening.created = true;
    }
    std::vector<Draw> draws;
    // A file just created goes through the same check. It also comes before the read-write
    // opening, so a file that fails is never opened in a way that could change it.
    if (std::string error = CheckFile(file, draws); !error.empty()) {
        opening.diagnosis = file.string() + ": " + error;
        return opening;
    }
    try {
        auto db = std::make_unique<SqliteDb>(file.string(), SqliteDb::Mode::kReadWrite);
        SqliteStatement mode = db->Prepare("PRAGMA journal_mode = WAL");
        if (!mode.Step() || mode.Text(0) != "wal") {
            opening.diagnosis = file.string() + ": cannot keep a write-ahead log";
            return opening;
        }
        // A commit returns only once the log is on the disk: a save happens whole or not at all.
        db->Execute("PRAGMA synchronous = FULL");
        opening.store = RecordStore(file, std::move(db), true, std::move(draws));
    } catch (const SqliteError& e) {
        opening.diagnosis = file.string() + ": cannot be opened for changes: " + e.what();
    }
    return opening;
}

std::string RecordStore::SaveDraw(DrawRecord& record, int row, const Draw& draw) {
    if (row < 1 || row > kNewDrawRow) {
        // The record's own words for a row out of range; the copy keeps `record` as it was.
        DrawRecord unchanged = record;
        return unchanged.StoreDraw(row, draw);
    }
    return SaveDrawAt(record, record.ArchiveIndexOfRow(row), draw);
}

std::string RecordStore::SaveDrawAt(DrawRecord& record, int index, const Draw& draw) {
    if (!m_writable) return Where() + "opened for reading only";
    // The caller's record and this store must hold the same number of draws, or an index would
    // mean different draws in the two.
    const int total = static_cast<int>(m_draws.size());
    if (record.TotalDraws() != total) {
        return Where() + "holds " + std::to_string(total) + " draws, the record in use " +
               std::to_string(record.TotalDraws());
    }
    // An index equal to the count adds a draw. Only that is refused when the record is full;
    // replacing an existing draw still works.
    if (index == total && total >= kMaxDraws) {
        return "the record is full: it holds no more than 32,767 draws";
    }
    // The record's own rules are tried on a copy before the database is touched, so a refused draw
    // leaves `record`, the file and the store unchanged.
    DrawRecord updated = record;
    if (std::string error = updated.StoreDrawAt(index, draw); !error.empty()) return error;
    // Taken from memory and not from the file, so that WriteDraw can tell when the two have
    // parted.
    const std::optional<Draw> before =
        index < total ? std::optional<Draw>(m_draws[static_cast<std::size_t>(index)])
                      : std::nullopt;
    try {
        SqliteTransaction transaction(*m_db);
        WriteDraw(*m_db, index, before, draw);
        LogChange(*m_db, NextChangeNumber(*m_db), ChangeKind::kSave, 0, index, before, draw,
                  NowUtc());
        transaction.Commit();
    } catch (const SqliteError& e) {
        return Where() + "the draw was not saved: " + e.what();
    }
    if (index < total) {
        m_draws[static_cast<std::size_t>(index)] = draw;
    } else {
        m_draws.push_back(draw);
    }
    record = std::move(updated);
    return {};
}

std::string RecordStore::ExportCsv(const fs::path& target) const {
    return ExportTransferCsv(m_draws, target);
}

// Needs only the draws, so it also serves a caller that has no store.
std::string ExportTransferCsv(const std::vector<Draw>& draws, const fs::path& target) {
    return WriteFileAtomically(target, TransferCsv(draws));
}

ImportReport RecordStore::ImportCsv(std::string_view text) {
    ImportReport report;
    if (!m_writable) {
        report.error = Where() + "opened for reading only";
        return report;
    }
    // Any problem in the text stops the whole import here, before anything is applied.
    TransferParse parse = ParseTransferCsv(text, static_cast<int>(m_draws.size()));
    if (!parse.problems.empty()) {
        report.problems = std::move(parse.problems);
        return report;
    }
    std::vector<Draw> updated = m_draws;
    // Points into parse.rows, which must not change until the transaction below has used the
    // pointers.
    std::vector<const TransferRow*> applied;
    for (const TransferRow& row : parse.rows) {
        const auto index = static_cast<std::size_t>(row.index);
        // The copy grows as rows are added, so new draws can follow one another: with 100 held,
        // index 100 is added, and then 101 is the next free one. A row for index 99 with the same
        // cards only counts as unchanged.
        if (index == updated.size()) {
            updated.push_back(row.draw);
            ++report.added;
        } else if (updated[index] != row.draw) {
            updated[index] = row.draw;
            ++report.changed;
        } else {
            ++report.unchanged;
            continue;
        }
        applied.push_back(&row);
    }
    // An import that alters nothing takes no change number and writes no log line, so it never
    // becomes the change that undo picks.
    if (applied.empty()) return report;
    try {
        SqliteTransaction transaction(*m_db);
        // One number and one time cover all the rows, which makes the import a single change that
        // is undone as a whole.
        const std::int64_t change = NextChangeNumber(*m_db);
        const std::string time = NowUtc();
        for (const TransferRow* row : applied) {
            const auto index = static_cast<std::size_t>(row->index);
            const std::optional<Draw> before =
                index < m_draws.size() ? std::optional<Draw>(m_draws[index]) : std::nullopt;
            WriteDraw(*m_db, row->index, before, row->draw);
            LogChange(*m_db, change, ChangeKind::kImport, 0, row->index, before, row->draw, time);
        }
        transaction.Commit();
        report.change = static_cast<int>(change);
    } catch (const SqliteError& e) {
        // The counts were made before the writing, so the report is reset: a failed import must
        // not claim any added or changed draws.
        report = ImportReport{};
        report.error = Where() + "nothing was imported: " + e.what();
        return report;
    }
    m_draws = std::move(updated);
    return report;
}

ImportReport RecordStore::ImportCsvFile(const fs::path& source) {
    std::ifstream in(source, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the failure flag on `text` and not on `in`, so it passes the test below
    // and reaches the parser as empty text.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        ImportReport report;
        report.error = source.string() + ": cannot be read: " + std::strerror(errno);
        return report;
    }
    return ImportCsv(text.str());
}

ChangeLog RecordStore::Changes() const {
    ChangeLog log;
    try {
        // Declared ahead of the statement so that it is destroyed after it: a connection opened
        // here has to outlive the rows read from it.
        std::unique_ptr<SqliteDb> reader;
        SqliteDb* db = m_db.get();
        if (db == nullptr) {
            // A store opened for reading keeps no connection: the file is read afresh, the same
            // way the check read it.
            reader = std::make_unique<SqliteDb>(m_file.string(), ReadingMode(StateOf(m_file)));
            db = reader.get();
        }
        SqliteStatement rows = db->Prepare(
            "SELECT change_no, kind, undoes, draw_index, before1, before2, before3, before4, "
            "before5, after1, after2, after3, after4, after5, time FROM changes ORDER BY entry");
        while (rows.Step()) {
            ChangeEntry entry;
            entry.change = static_cast<int>(rows.Integer(0));
            const std::string kind = rows.Text(1);
            entry.kind = kind == "import" ? ChangeKind::kImport
                         : kind == "undo" ? ChangeKind::kUndo
                                          : ChangeKind::kSave;
            entry.undoes = rows.IsNull(2) ? 0 : static_cast<int>(rows.Integer(2));
            entry.index = static_cast<int>(rows.Integer(3));
            // Columns are counted from 0 here, while LogChange binds positions from 1: the cards
            // before are in 4 to 8, those after in 9 to 13, the time in 14.
            entry.before = ReadCards(rows, 4);
            entry.after = ReadCards(rows, 9);
            entry.time = rows.Text(14);
            log.entries.push_back(std::move(entry));
        }
    } catch (const SqliteError& e) {
        // Entries read before the failure are dropped, so a caller gets either the full log or an
        // error, not a part that looks complete.
        log.entries.clear();
        log.error = Where() + "the change log cannot be read: " + e.what();
    }
    return log;
}

UndoReport RecordStore::UndoLastChange() {
    UndoReport report;
    if (!m_writable) {
        report.error = Where() + "opened for reading only";
        return report;
    }
    try {
        SqliteTransaction transaction(*m_db);
        // Undos pop changes off a stack: the newest change that is neither an undo nor undone.
        const std::int64_t target = m_db->QueryInteger(
            "SELECT coalesce(max(change_no), 0) FROM changes WHERE kind <> 'undo' AND change_no "
            "NOT IN (SELECT undoes FROM changes WHERE undoes IS NOT NULL)");
        if (target == 0) {
            report.error = Where() + "there is no change to undo";
            return report;
        }
        // Newest entry first, because only the last draw can be taken out: an import that added
        // 100 and 101 must lose 101 before 100. The rows logged in the loop carry the new change
        // number, so this query does not pick them up.
        SqliteStatement entries = m_db->Prepare(
            "SELECT draw_index, before1, before2, before3, before4, before5, after1, after2, "
            "after3, after4, after5 FROM changes WHERE change_no = ?1 ORDER BY entry DESC");
        entries.Bind(1, target);
        std::vector<Draw> updated = m_draws;
        const std::int64_t change = NextChangeNumber(*m_db);
        const std::string time = NowUtc();
        while (entries.Step()) {
            const int index = static_cast<int>(entries.Integer(0));
            const std::optional<Draw> before = ReadCards(entries, 1);
            const std::optional<Draw> after = ReadCards(entries, 6);
            const std::string which = "change " + std::to_string(target) + " cannot be undone: ";
            // The draw must still hold exactly what the change put there; otherwise undoing would
            // overwrite something later. An entry with no cards after it cannot pass.
            const bool holds = after && index >= 0 &&
                               static_cast<std::size_t>(index) < updated.size() &&
                               updated[static_cast<std::size_t>(index)] == *after;
            if (!holds) {
                report.error = Where() + which + "draw " + std::to_string(index) +
                               " no longer holds the cards it set";
                return report;
            }
            if (before) {
                updated[static_cast<std::size_t>(index)] = *before;
            } else {
                // Taking out any draw but the last would leave a gap in the indexes, which
                // LoadDraws refuses.
                if (static_cast<std::size_t>(index) + 1 != updated.size()) {
                    report.error = Where() + which + "the draw " + std::to_string(index) +
                                   " it added is no longer the newest";
                    return report;
                }
                updated.pop_back();
            }
            // The cards change places: those the change set are what the file must hold now, and
            // those from before it are written back. The log line records the undo in the same
            // direction.
            WriteDraw(*m_db, index, after, before);
            LogChange(*m_db, change, ChangeKind::kUndo, target, index, after, before, time);
        }
        // Checked on the final count and ahead of the commit, since a file with fewer draws than
        // the built-in record would be refused at the next opening.
        const std::size_t builtin = BuiltinHistory().archive.size();
        if (updated.size() < builtin) {
            report.error = Where() + "change " + std::to_string(target) +
                           " cannot be undone: the record would hold fewer draws than the " +
                           std::to_string(builtin) + " built-in ones";
            return report;
        }
        transaction.Commit();
        m_draws = std::move(updated);
        report.undone = static_cast<int>(target);
        report.change = static_cast<int>(change);
    } catch (const SqliteError& e) {
        report = UndoReport{};
        report.error = Where() + "nothing was undone: " + e.what();
    }
    return report;
}

StartupRecord OpenRecordAtStartup(const StorePaths& paths, std::chrono::milliseconds patience) {
    StartupRecord start;
    // The lock is kept in the result, so it stays held for as long as the caller keeps the store's
    // startup record.
    start.lock = WriterLock::Take(paths.lock, patience);
    if (!start.lock.Held()) {
        // Without the lock the stored record can still be shown, only not changed.
        StoreOpening reading = RecordStore::OpenForReading(paths.file);
        if (reading.store) {
            start.history = reading.store->History();
        } else {
            start.history = BuiltinHistory();
            start.builtinShown = true;
        }
        start.diagnosis = start.lock.Error() + "; saving is off";
        return start;
    }
    StoreOpening opening = RecordStore::OpenForWriting(paths.file, start.lock);
    if (!opening.store) {
        // Nothing will be written from here on, so another program may take the lock. The file is
        // then read again without it, as reading needs none.
        start.lock.Release();
        // A whole file that cannot take changes (a full disk, a read-only folder) is still the
        // user's record: it is shown, only not changed. A damaged one is not shown at all.
        StoreOpening reading = RecordStore::OpenForReading(paths.file);
        if (reading.store) {
            start.history = reading.store->History();
            start.diagnosis = opening.diagnosis + "; saving is off";
        } else {
            start.history = BuiltinHistory();
            start.builtinShown = true;
            start.diagnosis = opening.diagnosis + "; running on the built-in record, saving is off";
        }
        return start;
    }
    // The history is taken before the store is moved out of `opening`; the other order would read
    // from an emptied store.
    start.history = opening.store->History();
    start.store = std::move(opening.store);
    return start;
}

StartupRecord OpenRecordAtStartup() {
    std::string error;
    const StorePaths paths = DefaultStorePaths(error);
    // Without paths there is neither a lock nor a file to try, so the built-in record is the only
    // thing left to show.
    if (!error.empty()) {
        StartupRecord start;
        start.history = BuiltinHistory();
        start.builtinShown = true;
        start.diagnosis = error + "; running on the built-in record, saving is off";
        return start;
    }
    return OpenRecordAtStartup(paths);
}

}  // namespace tarvex
