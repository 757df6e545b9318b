// Export: the record as a transfer CSV, written beside its target and renamed into place.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "core/store/record_file.h"
#include "core/store/record_store.h"
#include "core/store/store_paths.h"

namespace tarvex {

namespace {

namespace fs = std::filesystem;

constexpr int kTemporaryAttempts = 100;
constexpr mode_t kNewFileMode = 0666;  // less the umask, as for any file a program makes
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

fs::path Folder(const fs::path& path) {
    return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

// The device and inode of what `path` names, following links; false when nothing is there.
bool IdentityOf(const fs::path& path, struct stat& info) { return stat(path.c_str(), &info) == 0; }

bool Same(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when `path` is one of the store's own files (the record, SQLite's files beside it, the
// writer lock, the record being made), by name in the store's folder or as the same file. The
// folders are compared as the directories they are, whatever path leads to them.
bool StoreOwns(const fs::path& path, const fs::path& storeFile) {
    const std::string base = storeFile.filename().string();
    const std::string names[] = {base,
                                 base + "-wal",
                                 base + "-shm",
                                 base + "-journal",
                                 kLockFileName,
                                 "." + base + ".new",
                                 "." + base + ".new-wal",
                                 "." + base + ".new-shm",
                                 "." + base + ".new-journal"};
    struct stat folder {
    }, storeFolder{};
    const bool sameFolder = IdentityOf(Folder(path), folder) &&
                            IdentityOf(Folder(storeFile), storeFolder) && Same(folder, storeFolder);
    if (sameFolder) {
        for (const std::string& name : names) {
            if (path.filename() == name) return true;
        }
    }
    // A file that is not there is none of the store's by any other name.
    struct stat target {};
    if (!IdentityOf(path, target)) return false;
    for (const std::string& name : names) {
        struct stat own {};
        if (IdentityOf(Folder(storeFile) / name, own) && Same(target, own)) return true;
    }
    return false;
}

// The process a temporary file beside `target` was made by, when `name` is one of those names;
// 0 otherwise.
pid_t TemporaryMaker(const std::string& name, const fs::path& target) {
    const std::string prefix = "." + target.filename().string() + ".";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    const std::size_t dash = rest.find('-');
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) ||
        !digits(rest.substr(dash + 1))) {
        return 0;
    }
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
    return ec == std::errc{} && end == rest.data() + dash ? pid : 0;
}

// An export cut short (a kill, a crash) leaves its temporary file beside its target: the next
// export of that target takes away the regular files of that name whose process is gone.
void RemoveLeftTemporaries(const fs::path& target) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(target), ec)) {
        const pid_t maker = TemporaryMaker(entry.path().filename().string(), target);
        if (maker <= 0 || kill(maker, 0) == 0 || errno != ESRCH) continue;
        struct stat info {};
        if (lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            unlink(entry.path().c_str());
        }
    }
}

// A name beside `target` that nothing has, made with `mode` less the umask. -1 when none could
// be made, with errno set.
int MakeTemporary(const fs::path& target, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        name = (Folder(target) / ("." + target.filename().string() + "." +
                                  std::to_string(getpid()) + "-" + std::to_string(attempt)))
                   .string();
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes `text` to a new file beside `target` and renames it over `target`. `keptMode`: the mode
// of the file replaced, or 0 for a new one.
int WriteAndRename(const fs::path& target, const std::string& text, mode_t keptMode) {
    std::string temporary;
    const int fd = MakeTemporary(target, kNewFileMode, temporary);
    if (fd < 0) return errno;
    int error = 0;
    for (std::size_t written = 0; error == 0 && written < text.size();) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            error = errno;
        }
    }
    if (error == 0 && keptMode != 0 && fchmod(fd, keptMode) != 0) error = errno;
    // The data and what it takes to read it back (the size): the rename and the folder's sync
    // make the name last.
    if (error == 0 && fdatasync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return error;
    }
    SyncDirectory(Folder(target));
    return 0;
}

}  // namespace

std::string RecordStore::ExportCsv(const fs::path& target) const {
    return ExportTransferCsv(Draws(), target, m_file);
}

std::string ExportTransferCsv(const std::vector<Draw>& draws, const fs::path& target,
                              const fs::path& storeFile) {
    const std::string where = target.string() + ": ";
    const std::string nothing = "; nothing was written";
    std::string error;
    const fs::path path = FollowLinks(target, error);
    if (!error.empty()) return where + "cannot write: " + error + nothing;
    // A record that is a link keeps SQLite's files beside the file it names, its lock beside the
    // link; a record that is none has them all beside itself, looked at once.
    const fs::path behindLinks = RecordFileBehindLinks(storeFile);
    if (StoreOwns(path, storeFile) || (behindLinks != storeFile && StoreOwns(path, behindLinks))) {
        return where + "is a file of the record itself (" + path.filename().string() +
               "), not a place for an export" + nothing;
    }
    mode_t keptMode = 0;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        if (const std::string kind = NonRegularKind(info.st_mode); !kind.empty()) {
            return where + "is " + kind + ": an export is written only as a regular file" + nothing;
        }
        if ((info.st_mode & kWriteBits) == 0 ||
            faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
            return where + "is read-only" + nothing;
        }
        keptMode = info.st_mode & 07777;
    }
    RemoveLeftTemporaries(path);
    if (const int failed = WriteAndRename(path, TransferCsv(draws), keptMode); failed != 0) {
        return where + "cannot write: " + std::strerror(failed);
    }
    return {};
}

}  // namespace tarvex
