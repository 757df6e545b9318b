// A preloaded library that logs what a process does to the files under one folder: every write
// with its offset and bytes, truncation, fsync and fdatasync, creation, rename, unlink, mkdir and
// rmdir, in the order the process did them, into a binary log. The crash replay rebuilds the
// files from the log as a power loss at any point could have left them.
//
//   CRASH_LOG=FILE CRASH_ROOT=/absolute/folder LD_PRELOAD=libfs_log.so PROGRAM ...
//
// A record is a fixed header (struct Record, native byte order) followed by `path_len` bytes of
// path (two paths separated by a NUL for a rename) and `data_len` bytes of data (a write's bytes).
// Only calls that succeeded are logged; files outside CRASH_ROOT are not.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

// These numbers are written to the log as they are, so whatever reads it must use the same values.
// Inserting a kind in the middle renumbers those after it.
enum Kind {
    kOpen = 1,   // flags: kCreated, kDirectory; ino names the file for later records
    kWrite,      // ino, offset, data
    kTruncate,   // ino, size
    kFsync,      // ino (a file or a folder)
    kFdatasync,  // ino (a file or a folder)
    kRename,     // path: from NUL to
    kUnlink,     // path
    kMkdir,      // path
    kRmdir,      // path
};

// Bits, to be combined and tested with masks.
enum { kCreated = 1, kDirectory = 2 };

// The widths of the fields add up to 40 bytes, and their order keeps the 64-bit ones aligned
// without padding on the usual 64-bit platforms. A reader finds the next record by adding path_len
// and data_len to the header's size. Fields that a kind does not use are written as 0.
struct Record {
    uint32_t kind;
    uint32_t flags;
    uint64_t ino;
    uint64_t offset;
    uint64_t size;
    uint32_t path_len;
    uint32_t data_len;
};

// Calls on a descriptor of this number or above still work but are not logged.
#define MOST_FDS 4096

// The slot's index is the descriptor. Writes are logged by inode number and not by path, so they
// stay tied to the file after a rename.
struct Tracked {
    char* path;  // NULL: not a file under the root
    uint64_t ino;
    int directory;
};

// Descriptors are tracked without a lock: the programs logged open and write their files from one
// thread. The log itself is written under `lock`.
static struct Tracked fds[MOST_FDS];
// Guards the opening of the log and the appending of each record, so that records from two threads
// cannot interleave.
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static int log_fd = -1;
static int log_failed;

#define REAL(name) real_##name
// Makes a pointer to the next definition of the function after this library, normally libc's, and
// a loader that looks it up once. The loader must run before REAL(name) is called, or the pointer
// is still null. The store goes through void** because ISO C does not define a cast from an object
// pointer to a function pointer.
#define DECLARE(ret, name, ...)                                              \
    static ret (*real_##name)(__VA_ARGS__);                                  \
    static void load_##name(void) {                                          \
        if (!real_##name) *(void**)(&real_##name) = dlsym(RTLD_NEXT, #name); \
    }

DECLARE(int, open, const char*, int, ...)
DECLARE(int, open64, const char*, int, ...)
DECLARE(int, openat, int, const char*, int, ...)
DECLARE(int, openat64, int, const char*, int, ...)
DECLARE(int, close, int)
DECLARE(ssize_t, write, int, const void*, size_t)
DECLARE(ssize_t, pwrite, int, const void*, size_t, off_t)
DECLARE(ssize_t, pwrite64, int, const void*, size_t, off64_t)
DECLARE(ssize_t, writev, int, const struct iovec*, int)
DECLARE(ssize_t, pwritev, int, const struct iovec*, int, off_t)
DECLARE(int, ftruncate, int, off_t)
DECLARE(int, ftruncate64, int, off64_t)
DECLARE(int, truncate, const char*, off_t)
DECLARE(int, fsync, int)
DECLARE(int, fdatasync, int)
DECLARE(int, rename, const char*, const char*)
DECLARE(int, renameat, int, const char*, int, const char*)
DECLARE(int, renameat2, int, const char*, int, const char*, unsigned int)
DECLARE(int, unlink, const char*)
DECLARE(int, unlinkat, int, const char*, int)
DECLARE(int, remove, const char*)
DECLARE(int, mkdir, const char*, mode_t)
DECLARE(int, mkdirat, int, const char*, mode_t)
DECLARE(int, rmdir, const char*)

static const char* root(void) {
    // Unset or relative means no root: under_root then refuses every path, and nothing is tracked
    // or logged.
    const char* r = getenv("CRASH_ROOT");
    return r != NULL && r[0] == '/' ? r : NULL;
}

// `path` as an absolute path (`at`: the folder a relative path is taken from, or AT_FDCWD), in
// `out`; 0 when it is not under the root.
static int under_root(int at, const char* path, char* out, size_t size) {
    const char* r = root();
    if (r == NULL || path == NULL) return 0;
    int length;
    if (path[0] == '/') {
        length = snprintf(out, size, "%s", path);
    } else if (at != AT_FDCWD && at >= 0 && at < MOST_FDS && fds[at].path != NULL) {
        length = snprintf(out, size, "%s/%s", fds[at].path, path);
    } else {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd) == NULL) return 0;
        length = snprintf(out, size, "%s/%s", cwd, path);
    }
    // snprintf returns the length it needed, so a result of `size` or more means the path was cut.
    // A cut path could name another file, so it counts as outside.
    if (length < 0 || (size_t)length >= size) return 0;
    const size_t n = strlen(r);
    // The match must end where a path component ends: with the root /a/b, both /a/b and /a/b/c are
    // inside but /a/bc is not. The comparison is textual, with no resolving of "..", and
    // CRASH_ROOT must be given without a trailing slash, or names inside it fail the test on the
    // next character.
    return strncmp(out, r, n) == 0 && (out[n] == '\0' || out[n] == '/');
}

static void emit(uint32_t kind, uint32_t flags, uint64_t ino, uint64_t offset, uint64_t size,
                 const char* path, size_t path_len, const struct iovec* data, int pieces) {
    pthread_mutex_lock(&lock);
    // The log is opened at the first record, so a process that touches nothing under the root
    // never creates it.
    if (log_fd < 0 && !log_failed) {
        const char* name = getenv("CRASH_LOG");
        load_open();
        // The real open is used so that the log itself is never tracked. O_APPEND adds to what
        // earlier processes wrote, and O_CLOEXEC keeps the descriptor from leaking into a program
        // started by exec, which opens its own.
        log_fd =
            name != NULL ? REAL(open)(name, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600) : -1;
        if (log_fd < 0) {
            log_failed = 1;
            fprintf(stderr, "fs_log: cannot open the log named by CRASH_LOG\n");
            abort();
        }
    }
    size_t data_len = 0;
    for (int i = 0; i < pieces; ++i) data_len += data[i].iov_len;
    // Header, path and data are gathered in one buffer, so a record normally reaches the log with
    // a single write.
    struct Record record = {kind, flags, ino, offset, size, (uint32_t)path_len, (uint32_t)data_len};
    size_t total = sizeof record + path_len + data_len;
    char* buffer = malloc(total);
    if (buffer == NULL) abort();
    memcpy(buffer, &record, sizeof record);
    // Records without a path pass NULL here, which memcpy must not be given even for zero bytes.
    if (path_len > 0) memcpy(buffer + sizeof record, path, path_len);
    char* at = buffer + sizeof record + path_len;
    for (int i = 0; i < pieces; ++i) {
        memcpy(at, data[i].iov_base, data[i].iov_len);
        at += data[i].iov_len;
    }
    // A record may be due before the process has ever called write, for instance after its first
    // open, so the pointer is loaded here too.
    load_write();
    for (size_t done = 0; done < total;) {
        // Calling the real function keeps the logging from entering the wrapper above it. A short
        // write is continued from where it stopped.
        const ssize_t n = REAL(write)(log_fd, buffer + done, total - done);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            abort();  // a log with a hole would replay as something the process never did
        }
        done += (size_t)n;
    }
    free(buffer);
    pthread_mutex_unlock(&lock);
}

// The length leaves out the terminating NUL, and the inode stays 0 because these records identify
// their file by name.
static void emit_path(uint32_t kind, const char* path) {
    emit(kind, 0, 0, 0, 0, path, strlen(path), NULL, 0);
}

// Frees the slot for reuse; a null path is what marks it as untracked. Calling it for a descriptor
// that is not tracked does nothing.
static void forget(int fd) {
    if (fd >= 0 && fd < MOST_FDS && fds[fd].path != NULL) {
        free(fds[fd].path);
        fds[fd].path = NULL;
    }
}

// After an open that returned `fd`: tracks it when it names a file under the root.
static void opened(int fd, int at, const char* path, int flags, int existed) {
    char full[PATH_MAX];
    if (fd < 0 || fd >= MOST_FDS || !under_root(at, path, full, sizeof full)) return;
    struct stat info;
    // The inode is read from the descriptor and not from the path, so it is that of the file
    // really opened.
    if (fstat(fd, &info) != 0) return;
    // The slot may still hold an older path if the descriptor was closed by a route that did not
    // pass through close() here.
    forget(fd);
    fds[fd].path = strdup(full);
    fds[fd].ino = (uint64_t)info.st_ino;
    fds[fd].directory = S_ISDIR(info.st_mode);
    const uint32_t kind_flags =
        ((flags & O_CREAT) && !existed ? kCreated : 0) | (fds[fd].directory ? kDirectory : 0);
    // This record introduces the inode, so it has to come before the truncation below and any
    // write. Opening an existing file with O_CREAT and O_TRUNC logs an open without kCreated and
    // then a truncation to 0; a new file logs only the open with kCreated.
    emit(kOpen, kind_flags, fds[fd].ino, 0, 0, full, strlen(full), NULL, 0);
    // Opening an existing file with O_TRUNC empties it.
    if ((flags & O_TRUNC) && existed && !fds[fd].directory) {
        emit(kTruncate, 0, fds[fd].ino, 0, 0, NULL, 0, NULL, 0);
    }
}

// Has to be asked before the real open, since afterwards a created file exists as well. A symbolic
// link counts as existing even when its target does not.
static int exists_at(int at, const char* path) {
    struct stat info;
    return fstatat(at, path, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

static struct Tracked* tracked(int fd) {
    return fd >= 0 && fd < MOST_FDS && fds[fd].path != NULL ? &fds[fd] : NULL;
}

static void wrote(int fd, const struct iovec* data, int pieces, ssize_t n, off_t offset) {
    struct Tracked* t = tracked(fd);
    // Failed calls and calls that wrote nothing leave no record.
    if (t == NULL || n <= 0) return;
    // Only the bytes the call wrote: the first n of its pieces.
    struct iovec cut[64];
    int count = 0;
    size_t left = (size_t)n;
    // With pieces of 10 and 20 bytes and n = 15, the cut holds all 10 of the first and 5 of the
    // second.
    for (int i = 0; i < pieces && left > 0 && count < 64; ++i) {
        cut[count].iov_base = data[i].iov_base;
        cut[count].iov_len = data[i].iov_len < left ? data[i].iov_len : left;
        left -= cut[count].iov_len;
        ++count;
    }
    // Bytes are left over when the written part spans more than 64 pieces. Stopping is preferred
    // to logging a write with part of its data missing.
    if (left > 0) abort();
    emit(kWrite, 0, t->ino, (uint64_t)offset, (uint64_t)n, NULL, 0, cut, count);
}

// The mode is a variadic argument that callers pass only with certain flags, and reading one that
// was not passed is undefined. Without those flags 0 is handed on.
static mode_t mode_argument(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(args, int) : 0;
}

// The order matters: existence is checked before the real call, errno is saved straight after it,
// and the logging comes last. The caller then sees the errno of its own open and not one left by
// fstat or the log's write.
#define OPEN_AT(name)                                   \
    int name(const char* path, int flags, ...) {        \
        va_list args;                                   \
        va_start(args, flags);                          \
        const mode_t mode = mode_argument(flags, args); \
        va_end(args);                                   \
        load_##name();                                  \
        const int existed = exists_at(AT_FDCWD, path);  \
        const int fd = REAL(name)(path, flags, mode);   \
        const int saved = errno;                        \
        opened(fd, AT_FDCWD, path, flags, existed);     \
        errno = saved;                                  \
        return fd;                                      \
    }
// Programs built with large-file support may call the 64-bit names, which are separate symbols, so
// both are wrapped.
OPEN_AT(open)
OPEN_AT(open64)

#define OPENAT(name)                                      \
    int name(int at, const char* path, int flags, ...) {  \
        va_list args;                                     \
        va_start(args, flags);                            \
        const mode_t mode = mode_argument(flags, args);   \
        va_end(args);                                     \
        load_##name();                                    \
        const int existed = exists_at(at, path);          \
        const int fd = REAL(name)(at, path, flags, mode); \
        const int saved = errno;                          \
        opened(fd, at, path, flags, existed);             \
        errno = saved;                                    \
        return fd;                                        \
    }
OPENAT(openat)
OPENAT(openat64)

int __open_2(const char* path, int flags) { return open(path, flags); }
// Fortified glibc builds can call these two entry points for an open without a mode. Forwarding to
// the wrappers makes such opens tracked like the rest.
int __open64_2(const char* path, int flags) { return open64(path, flags); }

// creat is defined as open with exactly these flags, so going through the wrapper yields its
// records for creation or truncation.
int creat(const char* path, mode_t mode) { return open(path, O_WRONLY | O_CREAT | O_TRUNC, mode); }
int creat64(const char* path, mode_t mode) {
    return open64(path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

// The slot is cleared before the real close, because once the number is free another open may
// receive it, and clearing afterwards would drop the new file. The close itself is not logged.
int close(int fd) {
    load_close();
    forget(fd);
    return REAL(close)(fd);
}

ssize_t write(int fd, const void* data, size_t size) {
    load_write();
    const ssize_t n = REAL(write)(fd, data, size);
    const int saved = errno;
    if (n > 0 && tracked(fd) != NULL) {
        const struct iovec piece = {(void*)data, size};
        // The offset is the position after the write minus the bytes written. This also holds for
        // O_APPEND, where the kernel chooses the place: 20 bytes appended to a file of 100 leave
        // the position at 120, so the offset is 100.
        wrote(fd, &piece, 1, n, lseek(fd, 0, SEEK_CUR) - n);
    }
    // The lseek and the logging can change errno, so the value left by the real call is put back.
    errno = saved;
    return n;
}

ssize_t writev(int fd, const struct iovec* data, int pieces) {
    load_writev();
    const ssize_t n = REAL(writev)(fd, data, pieces);
    const int saved = errno;
    // One record covers all the pieces, as they were written in one call from one offset.
    if (n > 0 && tracked(fd) != NULL) wrote(fd, data, pieces, n, lseek(fd, 0, SEEK_CUR) - n);
    errno = saved;
    return n;
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    load_pwrite();
    const ssize_t n = REAL(pwrite)(fd, data, size, offset);
    const int saved = errno;
    const struct iovec piece = {(void*)data, size};
    // The caller gives the offset, and pwrite does not move the file position, so no lseek is
    // needed. wrote() itself drops failed calls and untracked descriptors.
    wrote(fd, &piece, 1, n, offset);
    errno = saved;
    return n;
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    load_pwrite64();
    const ssize_t n = REAL(pwrite64)(fd, data, size, offset);
    const int saved = errno;
    const struct iovec piece = {(void*)data, size};
    wrote(fd, &piece, 1, n, offset);
    errno = saved;
    return n;
}

ssize_t pwritev(int fd, const struct iovec* data, int pieces, off_t offset) {
    load_pwritev();
    const ssize_t n = REAL(pwritev)(fd, data, pieces, offset);
    const int saved = errno;
    wrote(fd, data, pieces, n, offset);
    errno = saved;
    return n;
}

// Shared by both ftruncate wrappers. The size is the new length, which may also be larger than the
// old one.
static void truncated(int fd, int result, off64_t size) {
    struct Tracked* t = tracked(fd);
    if (result == 0 && t != NULL) emit(kTruncate, 0, t->ino, 0, (uint64_t)size, NULL, 0, NULL, 0);
}

int ftruncate(int fd, off_t size) {
    load_ftruncate();
    const int result = REAL(ftruncate)(fd, size);
    const int saved = errno;
    truncated(fd, result, size);
    errno = saved;
    return result;
}

int ftruncate64(int fd, off64_t size) {
    load_ftruncate64();
    const int result = REAL(ftruncate64)(fd, size);
    const int saved = errno;
    truncated(fd, result, size);
    errno = saved;
    return result;
}

int truncate(const char* path, off_t size) {
    load_truncate();
    const int result = REAL(truncate)(path, size);
    const int saved = errno;
    char full[PATH_MAX];
    struct stat info;
    // There is no descriptor here, so the inode is looked up by name. stat follows a symbolic link
    // just as truncate does, and so finds the file that was changed.
    if (result == 0 && under_root(AT_FDCWD, path, full, sizeof full) && stat(path, &info) == 0) {
        emit(kTruncate, 0, (uint64_t)info.st_ino, 0, (uint64_t)size, NULL, 0, NULL, 0);
    }
    errno = saved;
    return result;
}

// Logged only after the call has succeeded, so the record stands after every write it covers that
// was logged earlier. Folders are marked, since syncing a folder concerns its entries and not a
// file's bytes.
static void synced(uint32_t kind, int fd, int result) {
    struct Tracked* t = tracked(fd);
    if (result == 0 && t != NULL) {
        emit(kind, t->directory ? kDirectory : 0, t->ino, 0, 0, t->path, strlen(t->path), NULL, 0);
    }
}

int fsync(int fd) {
    load_fsync();
    const int result = REAL(fsync)(fd);
    const int saved = errno;
    synced(kFsync, fd, result);
    errno = saved;
    return result;
}

int fdatasync(int fd) {
    load_fdatasync();
    const int result = REAL(fdatasync)(fd);
    const int saved = errno;
    // Keeps its own kind, because fdatasync promises less about metadata than fsync does.
    synced(kFdatasync, fd, result);
    errno = saved;
    return result;
}

static void renamed(int result, int from_at, const char* from, int to_at, const char* to) {
    char a[PATH_MAX], b[PATH_MAX];
    // Both names are worked out as text, so this still works although the old name is gone by now.
    const int in_a = under_root(from_at, from, a, sizeof a);
    const int in_b = under_root(to_at, to, b, sizeof b);
    if (result != 0 || (!in_a && !in_b)) return;
    // With one end outside the root, the log would lack either the file's earlier contents or its
    // later fate, so the run is stopped.
    if (!in_a || !in_b) {
        fprintf(stderr, "fs_log: a rename across the edge of CRASH_ROOT cannot be replayed\n");
        abort();
    }
    // Holds the first path, a NUL and the second path without a terminator. For /r/a and /r/bc the
    // length is 4 + 1 + 5 = 10, and the reader splits at the NUL.
    char both[2 * PATH_MAX + 1];
    const size_t n = strlen(a);
    memcpy(both, a, n + 1);
    memcpy(both + n + 1, b, strlen(b));
    emit(kRename, 0, 0, 0, 0, both, n + 1 + strlen(b), NULL, 0);
}

int rename(const char* from, const char* to) {
    load_rename();
    const int result = REAL(rename)(from, to);
    const int saved = errno;
    renamed(result, AT_FDCWD, from, AT_FDCWD, to);
    errno = saved;
    return result;
}

int renameat(int from_at, const char* from, int to_at, const char* to) {
    load_renameat();
    const int result = REAL(renameat)(from_at, from, to_at, to);
    const int saved = errno;
    renamed(result, from_at, from, to_at, to);
    errno = saved;
    return result;
}

int renameat2(int from_at, const char* from, int to_at, const char* to, unsigned int flags) {
    load_renameat2();
    const int result = REAL(renameat2)(from_at, from, to_at, to, flags);
    const int saved = errno;
    renamed(result, from_at, from, to_at, to);
    errno = saved;
    return result;
}

// Common end of the calls that add or remove a name: a record is made only after success and only
// under the root.
static void named(int result, int at, const char* path, uint32_t kind) {
    char full[PATH_MAX];
    if (result == 0 && under_root(at, path, full, sizeof full)) emit_path(kind, full);
}

int unlink(const char* path) {
    load_unlink();
    const int result = REAL(unlink)(path);
    const int saved = errno;
    named(result, AT_FDCWD, path, kUnlink);
    errno = saved;
    return result;
}

int unlinkat(int at, const char* path, int flags) {
    load_unlinkat();
    const int result = REAL(unlinkat)(at, path, flags);
    const int saved = errno;
    // unlinkat removes a folder when AT_REMOVEDIR is set and a file otherwise, so the flag decides
    // the kind.
    named(result, at, path, (flags & AT_REMOVEDIR) ? kRmdir : kUnlink);
    errno = saved;
    return result;
}

int remove(const char* path) {
    load_remove();
    struct stat info;
    // Asked before the removal, while there is still something to look at. lstat does not follow
    // links, so a link to a folder is logged as an unlink, which is how remove treats it.
    const int directory = lstat(path, &info) == 0 && S_ISDIR(info.st_mode);
    const int result = REAL(remove)(path);
    const int saved = errno;
    named(result, AT_FDCWD, path, directory ? kRmdir : kUnlink);
    errno = saved;
    return result;
}

int rmdir(const char* path) {
    load_rmdir();
    const int result = REAL(rmdir)(path);
    const int saved = errno;
    named(result, AT_FDCWD, path, kRmdir);
    errno = saved;
    return result;
}

int mkdir(const char* path, mode_t mode) {
    load_mkdir();
    const int result = REAL(mkdir)(path, mode);
    const int saved = errno;
    // A mkdir that fails because the folder is already there leaves no record, so each record
    // stands for a folder really made.
    named(result, AT_FDCWD, path, kMkdir);
    errno = saved;
    return result;
}

int mkdirat(int at, const char* path, mode_t mode) {
    load_mkdirat();
    const int result = REAL(mkdirat)(at, path, mode);
    const int saved = errno;
    // A relative path is taken from the folder `at`, so the record carries the full path.
    named(result, at, path, kMkdir);
    errno = saved;
    return result;
}
