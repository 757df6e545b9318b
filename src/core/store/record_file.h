// Reading a record file as SQLite itself sees it, together with its write-ahead log: what is at
// the path, the bytes SQLite must never be let near (an empty file it would take for an empty
// database), the layout and every rule of the draws. Nothing here creates or changes a file.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/history/cards.h"
#include "core/store/sqlite.h"

namespace tarvex {

enum class CheckDepth {
    // The header, the layout, SQLite's quick check of the draws table and every rule of the
    // draws: what a reader needs, at a cost that does not grow with the change log.
    kReading,
    // All of that and SQLite's integrity check over the whole file: every page, and every index
    // compared with its table. Run before anything is written.
    kWriting,
};

// A read lock on the bytes SQLite locks for its readers, on a descriptor of its own. While it is
// held, no connection can take the exclusive lock it needs to copy its log into the file as it
// closes, so the file under a reader that takes no locks of its own does not change. Like any
// descriptor of the file, closing it drops the locks of SQLite connections of this process: it
// is kept only beside a connection that takes none.
class CheckpointGuard {
public:
    CheckpointGuard() = default;
    // Waits a little for a connection that is copying its log right now; without the lock after
    // that, Held() is false.
    explicit CheckpointGuard(const std::filesystem::path& file);
    CheckpointGuard(CheckpointGuard&& other) noexcept;
    CheckpointGuard& operator=(CheckpointGuard&& other) noexcept;
    CheckpointGuard(const CheckpointGuard&) = delete;
    CheckpointGuard& operator=(const CheckpointGuard&) = delete;
    ~CheckpointGuard();

    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// The draws a reading takes: every one, or a run of them by DrawIndex. A run is cut at the newest
// draw; one that starts past it is empty.
struct DrawRun {
    int first = 0;   // DrawIndex; below 0 counts back from the newest: -208 starts 208 draws back
    int count = -1;  // at most this many draws; below 0 every one to the newest

    static DrawRun All() { return {}; }
    static DrawRun Newest(int n) { return {-n, n}; }
    static DrawRun From(int index, int n) { return {index, n}; }
    bool Whole() const { return first == 0 && count < 0; }
    // The DrawIndex of the first draw of the run in a record of `totalDraws` draws, and one past
    // its last.
    std::pair<int, int> Bounds(int totalDraws) const;
};

struct FileReading {
    std::string error;             // empty when the file passed every check
    std::vector<Draw> draws;       // the run asked for, oldest first
    int firstIndex = 0;            // the DrawIndex of draws.front()
    int totalDraws = 0;            // every draw the file holds
    std::unique_ptr<SqliteDb> db;  // the connection that read the file, for reading on
    CheckpointGuard guard;         // held as long as `db` reads without locks of its own
};

// Reads and checks an existing file; creates nothing beside it. It opens descriptors of its own,
// so no connection of this process may hold the file meanwhile. A reading of a run of the draws
// (depth kReading only) checks the header, the layout, the ends of the draws' table and every
// rule on the draws it reads; when any of that fails, every draw is read and checked, so that
// what is wrong is named as a reading of the whole record names it.
FileReading ReadRecordFile(const std::filesystem::path& file, CheckDepth depth,
                           DrawRun run = DrawRun::All());

// What is at `path` when it is there and is not a regular file ("a directory", "a FIFO (named
// pipe)", ...); empty for a regular file or nothing at all. A symbolic link is followed.
std::string NonRegularKind(const std::filesystem::path& path);
std::string NonRegularKind(mode_t mode);

std::string SideFile(const std::filesystem::path& file, const char* suffix);

// `path` with every symbolic link in its last part followed, as a write to it or SQLite's opening
// of it follows them: the file itself, beside which SQLite keeps its log and its shared memory.
// Empty `error` when found (the file need not exist); otherwise the reason, and the path reached.
std::filesystem::path FollowLinks(const std::filesystem::path& path, std::string& error);
// The same for a record file, resolved once as it is opened: every file SQLite keeps beside it is
// looked for beside what this gives. A link that cannot be followed is left for the opening to
// name.
std::filesystem::path RecordFileBehindLinks(const std::filesystem::path& file);

// Makes a rename or a creation in `directory` last: its entry is on the disk once this returns.
void SyncDirectory(const std::filesystem::path& directory);

// Makes `directory` and its missing parents as std::filesystem::create_directories does, each new
// folder's entry synced in its parent: a folder made is there after a power loss, and with it what
// is then written in it and synced.
std::error_code MakeDirectoriesDurably(const std::filesystem::path& directory);

// True when anything, even a dangling link, is at `path`.
bool PathTaken(const std::filesystem::path& path);

}  // namespace tarvex
