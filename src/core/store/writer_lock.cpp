/*
 * Holds an exclusive flock on the lock file for as long as a WriterLock owns its descriptor. Take
 * makes the directory, opens the file and polls for the lock; a failure comes back as an object
 * that is not held and carries the message. Moving hands the descriptor on, and Release or the
 * destructor closes it.
 */
#include "core/store/writer_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "core/store/record_file.h"

namespace tarvex {

namespace {

constexpr std::chrono::milliseconds kRetryInterval{50};
constexpr mode_t kLockFileMode = 0644;

}  // namespace

WriterLock WriterLock::Take(const std::filesystem::path& lockFile,
                            std::chrono::milliseconds patience) {
    WriterLock lock;
    lock.m_file = lockFile;
    // The first of the store's files to be made: the folders it is made in are made to last.
    const std::error_code ec = MakeDirectoriesDurably(lockFile.parent_path());
    if (ec) {
        lock.m_error =
            lockFile.parent_path().string() + ": cannot create the directory: " + ec.message();
        return lock;
    }
    const int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockFileMode);
    if (fd < 0) {
        lock.m_error = lockFile.string() + ": cannot open the lock file: " + std::strerror(errno);
        return lock;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        // Does not block, since a blocking flock could not keep to `patience`.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            lock.m_fd = fd;
            return lock;
        }
        // Saved at once, because later calls such as close may change errno.
        const int error = errno;
        if (error == EINTR) continue;
        // The deadline is looked at only after an attempt, so a patience of zero still tries once.
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            close(fd);
            lock.m_busy = error == EWOULDBLOCK;
            lock.m_error =
                lockFile.string() +
                (lock.m_busy ? ": the record is in use: the Tarvex program is running or another "
                               "command is changing the record"
                             : ": cannot lock: " + std::string(std::strerror(error)));
            return lock;
        }
        std::this_thread::sleep_for(kRetryInterval);
    }
}

WriterLock::WriterLock(WriterLock&& other) noexcept
    : m_fd(other.m_fd),
      m_busy(other.m_busy),
      m_error(std::move(other.m_error)),
      m_file(std::move(other.m_file)) {
    // Without this the moved-from object's destructor would close the descriptor and drop the lock
    // of the new owner.
    other.m_fd = -1;
}

WriterLock& WriterLock::operator=(WriterLock&& other) noexcept {
    if (this != &other) {
        // Lets go of a lock this object already holds; overwriting m_fd would leak it, still
        // locked.
        Release();
        m_fd = other.m_fd;
        m_busy = other.m_busy;
        m_error = std::move(other.m_error);
        m_file = std::move(other.m_file);
        other.m_fd = -1;
    }
    return *this;
}

WriterLock::~WriterLock() { Release(); }

void WriterLock::Release() {
    if (m_fd < 0) return;
    // Closing the descriptor drops the flock with it.
    close(m_fd);
    m_fd = -1;
}

}  // namespace tarvex
