#include "core/store/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <optional>
#include <thread>

#include "core/history/draw_history.h"
#include "core/history/record_csv.h"
#include "core/store/schema.h"

namespace tarvex {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kPageSizeOffset = 16;
constexpr std::size_t kChangeCounterOffset = 24;
constexpr std::size_t kPageCountOffset = 28;
constexpr std::size_t kValidForOffset = 92;
constexpr std::uint32_t kLargestPageSizeMark = 1;  // a stored 1 means 65,536 bytes
constexpr std::uint32_t kLargestPageSize = 65536;

// SQLite's lock bytes, the same in every file it locks: a reader holds a read lock on one of
// the 510 shared bytes, a connection that wants the file to itself a write lock on all of them.
constexpr off_t kSqliteSharedFirst = 0x40000002;
constexpr off_t kSqliteSharedSize = 510;
constexpr auto kGuardPatience = kLockedFilePatience;
constexpr auto kGuardRetry = std::chrono::milliseconds{5};

// A reading that saw the file change under it is made again; the last one takes SQLite's own
// locks, which a writer cannot pass.
constexpr int kReadingAttempts = 4;

// What a reader needs to know of the file and its write-ahead log to tell whether a writer came
// between: a log that holds no frame leaves the file the whole database.
struct FileState {
    off_t logSize = -1;  // -1: no log
    off_t size = -1;
    ino_t inode = 0;
    timespec modified{};

    bool operator==(const FileState& other) const {
        return logSize == other.logSize && size == other.size && inode == other.inode &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileState StateOf(const fs::path& file) {
    FileState state;
    struct stat info {};
    if (stat(file.c_str(), &info) == 0) {
        state.size = info.st_size;
        state.inode = info.st_ino;
        state.modified = info.st_mtim;
    }
    if (lstat(SideFile(file, "-wal").c_str(), &info) == 0) state.logSize = info.st_size;
    return state;
}

// The file alone is the database when its log is absent or empty (a writer that could not go on,
// on a full disk say, leaves an empty one): it is read as immutable, which takes no locks and
// makes no -wal or -shm file, so it works even where nothing can be written. A log with frames is
// read through SQLite's shared reading, which needs it and sees the record through it.
SqliteDb::Mode ReadingMode(const FileState& state) {
    return state.logSize > 0 ? SqliteDb::Mode::kReadOnly : SqliteDb::Mode::kImmutable;
}

std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) close(m_fd);
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// What can be told from the file's own bytes, before SQLite is let near it: SQLite takes an empty
// file for an empty database and would happily make one of it. When a log with frames is beside
// the file, the header and every page are SQLite's to judge: the pages a copy of the log cut short
// left out are still in the log, and so is the first page, header and all, when a power loss left
// the file's own copy of it zeros.
//
// When the file alone is the database (no log with frames), its header's stamps are the
// database's, and are handed back in `stamp`, so that SQLite need not be asked for them.
std::string HeaderError(const fs::path& file, const FileState& state,
                        std::optional<SchemaStamp>& stamp) {
    stamp.reset();
    const Descriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) return "cannot be read: " + std::string(std::strerror(errno));
    struct stat info {};
    if (fstat(fd.Get(), &info) != 0) return "cannot be read: " + std::string(std::strerror(errno));
    if (const std::string kind = NonRegularKind(info.st_mode); !kind.empty()) {
        return "is " + kind + ", not a record file";
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size == 0) return "the file is empty";
    if (state.logSize > 0) return {};
    std::array<unsigned char, kHeaderSize> header{};
    const ssize_t got = pread(fd.Get(), header.data(), header.size(), 0);
    if (got < 0) return "cannot be read: " + std::string(std::strerror(errno));
    if (static_cast<std::size_t>(got) < kSqliteMagic.size() ||
        std::memcmp(header.data(), kSqliteMagic.data(), kSqliteMagic.size()) != 0) {
        return "not an SQLite database";
    }
    if (size < kHeaderSize) return "the file is truncated (" + std::to_string(size) + " bytes)";
    std::uint32_t pageSize =
        (std::uint32_t{header[kPageSizeOffset]} << 8) | std::uint32_t{header[kPageSizeOffset + 1]};
    if (pageSize == kLargestPageSizeMark) pageSize = kLargestPageSize;
    if (pageSize < 512 || pageSize > kLargestPageSize || (pageSize & (pageSize - 1)) != 0) {
        return "the database header is damaged (page size " + std::to_string(pageSize) + ")";
    }
    stamp = SchemaStamp{static_cast<std::int32_t>(BigEndian32(&header[kApplicationIdOffset])),
                        static_cast<std::int32_t>(BigEndian32(&header[kUserVersionOffset]))};
    // The page count in the header is trusted only when it was written with the change counter,
    // as SQLite trusts it; pages past it are none of the database's.
    const std::uint32_t pages = BigEndian32(&header[kPageCountOffset]);
    const bool counted = pages != 0 && BigEndian32(&header[kValidForOffset]) ==
                                           BigEndian32(&header[kChangeCounterOffset]);
    const std::uintmax_t expected = std::uintmax_t{pages} * pageSize;
    if (counted && size < expected) {
        return "the file is truncated: " + std::to_string(size) + " bytes, the header says " +
               std::to_string(expected);
    }
    if (!counted && size % pageSize != 0) {
        return "the file is truncated or damaged: " + std::to_string(size) +
               " bytes is not a whole number of " + std::to_string(pageSize) + "-byte pages";
    }
    return {};
}

// The first line of SQLite's own check; "ok" when it found nothing wrong.
std::string SqliteCheck(SqliteDb& db, const char* pragma) {
    SqliteStatement check = db.Prepare(pragma);
    return check.Step() ? check.Text(0) : "ok";
}

// Every rule of a draw, on the draws `rows` gives, which should start at DrawIndex `first`.
std::string ReadDrawRows(SqliteStatement& rows, std::int64_t first, std::vector<Draw>& draws) {
    draws.clear();
    while (rows.Step()) {
        const std::int64_t expected = first + static_cast<std::int64_t>(draws.size());
        if (!rows.IsInteger(0))
            return "draw index " + std::to_string(expected) + " is not a number";
        const std::int64_t index = rows.Integer(0);
        if (index != expected) {
            return index < expected ? "draw index " + std::to_string(index) + " is not 0..32766"
                                    : "draw index " + std::to_string(expected) +
                                          " is missing (the next is " + std::to_string(index) + ")";
        }
        if (index >= kMaxDraws) return "more than 32,767 draws";
        Draw draw{};
        for (int i = 0; i < kCardsPerDraw; ++i) {
            const int column = 1 + i;
            // Named only when something is wrong: a long record has five cards a draw.
            const auto where = [index, i] {
                return "draw index " + std::to_string(index) + " card " + std::to_string(i + 1);
            };
            if (!rows.IsInteger(column)) return where() + " is not a number";
            const std::int64_t code = rows.Integer(column);
            if (code < 1 || code > kDeckSize) {
                return where() + " is " + std::to_string(code) + ", not a card code 1..52";
            }
            draw[static_cast<std::size_t>(i)] = static_cast<CardCode>(code);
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
    return {};
}

// Every rule of the record, on the draws `rows` gives.
std::string ReadDraws(SqliteStatement& rows, std::vector<Draw>& draws) {
    if (std::string error = ReadDrawRows(rows, 0, draws); !error.empty()) return error;
    const std::size_t builtin = BuiltinDrawCount();
    if (draws.size() < builtin) {
        return "holds only " + std::to_string(draws.size()) + " draws, fewer than the " +
               std::to_string(builtin) + " of the built-in record";
    }
    return {};
}

// Every rule of the record, on the draws as the file holds them. Before a change the whole file
// is checked first. A reading walks the draws' own pages, and SQLite checks each cell it reads
// against its page; only when the walk or a rule fails is the draws' table checked whole, so that
// damage to its pages is named as such and not as the wrong draw it led to.
std::string LoadDraws(SqliteDb& db, CheckDepth depth, const std::optional<SchemaStamp>& stamp,
                      std::vector<Draw>& draws) {
    if (depth == CheckDepth::kWriting) {
        if (const std::string found = SqliteCheck(db, "PRAGMA integrity_check(1)"); found != "ok") {
            return "the database is damaged: " + found;
        }
    }
    std::optional<SqliteStatement> rows;
    if (std::string error = SchemaError(db, stamp ? &*stamp : nullptr, &rows); !error.empty()) {
        return error;
    }
    if (depth == CheckDepth::kWriting) return ReadDraws(*rows, draws);
    const auto damage = [&db]() -> std::string {
        try {
            if (const std::string found = SqliteCheck(db, "PRAGMA quick_check(draws)");
                found != "ok") {
                return "the database is damaged: " + found;
            }
        } catch (const SqliteError&) {
            // The check could not run; the failure of the reading itself is named instead.
        }
        return {};
    };
    db.Execute("PRAGMA cell_size_check = ON");
    std::string error;
    try {
        error = ReadDraws(*rows, draws);
    } catch (const SqliteError&) {
        rows.reset();
        if (std::string found = damage(); !found.empty()) return found;
        throw;
    }
    if (!error.empty()) {
        rows.reset();
        if (std::string found = damage(); !found.empty()) return found;
    }
    return error;
}

// A run of the draws: the layout, the ends of the draws' table (their key gives them without a
// walk: the lowest index must be 0, the highest gives the count), then every rule on the draws of
// the run. Anything amiss, and every draw is read as LoadDraws reads them, so that the damage or
// the broken rule is named as a reading of the whole record names it. The draws outside the run
// are not read, so a rule they break goes unseen here.
std::string LoadDrawRun(SqliteDb& db, const std::optional<SchemaStamp>& stamp, const DrawRun& run,
                        FileReading& reading) {
    if (std::string error = SchemaError(db, stamp ? &*stamp : nullptr); !error.empty()) {
        return error;
    }
    db.Execute("PRAGMA cell_size_check = ON");
    try {
        const std::int64_t lowest = db.QueryInteger("SELECT min(draw_index) FROM draws");
        const std::int64_t count = db.QueryInteger("SELECT max(draw_index) FROM draws") + 1;
        if (count >= static_cast<std::int64_t>(BuiltinDrawCount()) && count <= kMaxDraws &&
            lowest == 0) {
            const auto [first, end] = run.Bounds(static_cast<int>(count));
            SqliteStatement rows = db.Prepare(kDrawRunQuery);
            rows.Bind(1, std::int64_t{first}).Bind(2, std::int64_t{end - 1});
            if (ReadDrawRows(rows, first, reading.draws).empty() &&
                static_cast<int>(reading.draws.size()) == end - first) {
                reading.firstIndex = first;
                reading.totalDraws = static_cast<int>(count);
                return {};
            }
        }
    } catch (const SqliteError&) {
        // Read again whole, which names what failed.
    }
    std::vector<Draw> all;
    if (std::string error = LoadDraws(db, CheckDepth::kReading, stamp, all); !error.empty()) {
        return error;
    }
    const auto [first, end] = run.Bounds(static_cast<int>(all.size()));
    reading.draws.assign(all.begin() + first, all.begin() + end);
    reading.firstIndex = first;
    reading.totalDraws = static_cast<int>(all.size());
    return {};
}

}  // namespace

std::pair<int, int> DrawRun::Bounds(int totalDraws) const {
    const std::int64_t start =
        first < 0 ? std::max<std::int64_t>(0, std::int64_t{totalDraws} + first) : first;
    const std::int64_t begin = std::min<std::int64_t>(start, totalDraws);
    const std::int64_t end =
        count < 0 ? totalDraws : std::min<std::int64_t>(begin + count, totalDraws);
    return {static_cast<int>(begin), static_cast<int>(end)};
}

CheckpointGuard::CheckpointGuard(const fs::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    // An open-file-description lock: closing another descriptor of the file (SQLite's own) does
    // not drop it, and it stands against the locks of every other process.
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kSqliteSharedFirst;
    lock.l_len = kSqliteSharedSize;
    const auto deadline = std::chrono::steady_clock::now() + kGuardPatience;
    while (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        const bool busy = errno == EAGAIN || errno == EACCES || errno == EINTR;
        if (!busy || std::chrono::steady_clock::now() >= deadline) {
            close(fd);
            return;
        }
        std::this_thread::sleep_for(kGuardRetry);
    }
    m_fd = fd;
}

CheckpointGuard::CheckpointGuard(CheckpointGuard&& other) noexcept : m_fd(other.m_fd) {
    other.m_fd = -1;
}

CheckpointGuard& CheckpointGuard::operator=(CheckpointGuard&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

CheckpointGuard::~CheckpointGuard() {
    if (m_fd >= 0) close(m_fd);
}

std::string SideFile(const fs::path& file, const char* suffix) { return file.string() + suffix; }

fs::path FollowLinks(const fs::path& path, std::string& error) {
    constexpr int kMostLinks = 40;  // as the kernel follows them
    error.clear();
    fs::path followed = path;
    for (int i = 0; i <= kMostLinks; ++i) {
        struct stat info {};
        if (lstat(followed.c_str(), &info) != 0) {
            if (errno != ENOENT) error = std::strerror(errno);
            return followed;
        }
        if (!S_ISLNK(info.st_mode)) return followed;
        std::error_code ec;
        const fs::path link = fs::read_symlink(followed, ec);
        if (ec) {
            error = ec.message();
            return followed;
        }
        followed = link.is_absolute() ? link : followed.parent_path() / link;
    }
    error = std::strerror(ELOOP);
    return followed;
}

fs::path RecordFileBehindLinks(const fs::path& file) {
    std::string error;
    fs::path followed = FollowLinks(file, error);
    return error.empty() ? followed : file;
}

void SyncDirectory(const fs::path& directory) {
    const int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

std::error_code MakeDirectoriesDurably(const fs::path& directory) {
    std::vector<fs::path> missing;  // deepest first
    for (fs::path folder = directory; !folder.empty(); folder = folder.parent_path()) {
        struct stat info {};
        if (stat(folder.c_str(), &info) == 0 || errno != ENOENT) break;
        missing.push_back(folder);
        if (folder == folder.parent_path()) break;
    }
    constexpr mode_t kFolderMode = 0777;  // less the umask, as for any folder a program makes
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        if (mkdir(folder->c_str(), kFolderMode) == 0) {
            SyncDirectory(folder->parent_path());
        } else if (errno != EEXIST) {
            break;  // named below
        }
    }
    // What is there now, or why not, as create_directories sees it.
    std::error_code ec;
    fs::create_directories(directory, ec);
    return ec;
}

bool PathTaken(const fs::path& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string NonRegularKind(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string NonRegularKind(const fs::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return {};
    return NonRegularKind(info.st_mode);
}

FileReading ReadRecordFile(const fs::path& file, CheckDepth depth, DrawRun run) {
    FileReading reading;
    // Opening a FIFO or a device would wait or read forever: what is there is named at once.
    if (const std::string kind = NonRegularKind(file); !kind.empty()) {
        reading.error = "is " + kind + ", not a record file";
        return reading;
    }
    FileState before = StateOf(file);
    SqliteDb::Mode mode = ReadingMode(before);
    if (mode == SqliteDb::Mode::kImmutable) {
        reading.guard = CheckpointGuard(file);
        before = StateOf(file);
        mode = ReadingMode(before);
    }
    for (int attempt = 1;; ++attempt) {
        reading.db.reset();
        // Closing any descriptor of a file drops every lock this process holds on it, SQLite's
        // own among them: the guard goes before a connection that locks is opened.
        if (mode != SqliteDb::Mode::kImmutable) reading.guard = CheckpointGuard();
        std::optional<SchemaStamp> stamp;
        reading.error = HeaderError(file, before, stamp);
        // The header read before SQLite opened the file is its database's only when SQLite reads
        // it as immutable; a reading that takes locks asks SQLite.
        if (mode != SqliteDb::Mode::kImmutable) stamp.reset();
        if (reading.error.empty()) {
            try {
                reading.db = std::make_unique<SqliteDb>(file.string(), mode);
                if (run.Whole() || depth == CheckDepth::kWriting) {
                    reading.error = LoadDraws(*reading.db, depth, stamp, reading.draws);
                    reading.firstIndex = 0;
                    reading.totalDraws = static_cast<int>(reading.draws.size());
                } else {
                    reading.error = LoadDrawRun(*reading.db, stamp, run, reading);
                }
            } catch (const SqliteError& e) {
                reading.error = std::string("cannot be read: ") + e.what();
            }
        }
        // SQLite's shared reading holds its own locks; a reading without them is good only when
        // no writer came between.
        if (mode != SqliteDb::Mode::kImmutable) break;
        const FileState after = StateOf(file);
        if (after == before) break;
        before = after;
        mode = attempt + 1 < kReadingAttempts ? ReadingMode(after) : SqliteDb::Mode::kReadOnly;
    }
    if (!reading.error.empty()) reading.db.reset();
    return reading;
}

}  // namespace tarvex
