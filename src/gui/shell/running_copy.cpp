#include "gui/shell/running_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tarvex {

namespace {

constexpr int kBacklog = 8;
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
constexpr char kStartMessage[] = "start\n";

// The socket address of `path`; false when the path does not fit into one.
bool AddressOf(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

const sockaddr* Generic(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;
constexpr mode_t kOwnerOnlyFolder = S_IRWXU;

// Why the folder at `path` is not one the lock may live in, or empty: it must be a real folder
// (not a link), the user's own, and nobody else may write into it.
QString FolderFault(const QByteArray& path) {
    struct stat info;
    if (lstat(path.constData(), &info) != 0) return QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
    if (!S_ISDIR(info.st_mode)) return "it is not a folder";
    if (info.st_uid != getuid()) return "it belongs to another user";
    if ((info.st_mode & kOthersWrite) != 0) return "others may write into it";
    return {};
}

bool OwnedBy(const struct stat& info) { return info.st_uid == getuid(); }

}  // namespace

QString SingleCopyFolder(const char* runtimeDirectory, const QString& temporaryFolder,
                         QString& problem) {
    problem.clear();
    // A relative runtime directory is no runtime directory at all: two copies started from two
    // folders would not find each other.
    if (runtimeDirectory != nullptr && runtimeDirectory[0] == '/' &&
        FolderFault(runtimeDirectory).isEmpty()) {
        return QString::fromLocal8Bit(runtimeDirectory);
    }
    const QString folder = temporaryFolder + QString("/tarvex-%1").arg(getuid());
    const QByteArray native = QFile::encodeName(folder);
    if (mkdir(native.constData(), kOwnerOnlyFolder) != 0 && errno != EEXIST) {
        problem = folder + ": " + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    struct stat info;
    // A folder of the user's own with a looser mode (made by hand, say) is made owner-only.
    if (lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) && OwnedBy(info) &&
        (info.st_mode & 0777) != kOwnerOnlyFolder) {
        chmod(native.constData(), kOwnerOnlyFolder);
    }
    if (const QString fault = FolderFault(native); !fault.isEmpty()) {
        problem = folder + ": " + fault;
        return {};
    }
    return folder;
}

QString SingleCopyFolder(QString& problem) {
    return SingleCopyFolder(std::getenv("XDG_RUNTIME_DIR"), QDir::tempPath(), problem);
}

QString SingleCopyLockPath(const QString& folder) {
    return folder + QString("/tarvex-analyzer-%1.lock").arg(getuid());
}

QString SingleCopySocketPath(const QString& folder) {
    return folder + QString("/tarvex-analyzer-%1.socket").arg(getuid());
}

SingleCopyLock::SingleCopyLock(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // Only a regular file of the user's own is a lock; anything else there is taken away unread
    // (opening a FIFO to read it would wait for ever). A folder cannot be.
    struct stat there;
    if (lstat(native.constData(), &there) == 0 && (!S_ISREG(there.st_mode) || !OwnedBy(there))) {
        if (S_ISDIR(there.st_mode) || unlink(native.constData()) != 0) {
            m_problem = "it cannot be made a lock file";
            return;
        }
    }
    const int fd =
        open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
             kOwnerOnly);
    struct stat opened;
    if (fd < 0 || fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !OwnedBy(opened)) {
        m_problem =
            fd < 0 && errno == EACCES ? "it cannot be written" : "it cannot be made a lock file";
        if (fd >= 0) close(fd);
        return;
    }
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        if (held) {
            m_state = SingleCopy::kRunning;
        } else {
            m_problem = "it cannot be made a lock file";
        }
        return;
    }
    // For the curious: which process holds it. The lock is the flock, not what the file says.
    const QByteArray pid = QByteArray::number(static_cast<qint64>(getpid())) + '\n';
    if (ftruncate(fd, 0) == 0) {
        const ssize_t written = write(fd, pid.constData(), static_cast<std::size_t>(pid.size()));
        (void)written;  // only a note: the lock stands without it
    }
    m_fd = fd;
    m_state = SingleCopy::kFirst;
}

SingleCopyLock::~SingleCopyLock() { Release(); }

void SingleCopyLock::Release() {
    if (m_fd < 0) return;
    close(m_fd);  // the flock goes with the descriptor
    m_fd = -1;
}

RunningCopyListener::RunningCopyListener(const QString& path, std::function<void()> onStart)
    : m_path(path), m_onStart(std::move(onStart)) {
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address;
    if (!AddressOf(native, address)) {
        m_problem = "the path is too long for a socket";
        return;
    }
    // A directory is left alone (and the bind below fails); anything else goes, a symbolic link
    // as a link, never what it points to.
    struct stat there;
    if (lstat(native.constData(), &there) == 0 && !S_ISDIR(there.st_mode)) {
        unlink(native.constData());
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        m_problem = std::strerror(errno);
        return;
    }
    // Made owner-only from the start, not opened to others for a moment.
    const mode_t mask = umask(static_cast<mode_t>(~kOwnerOnly) & 0777);
    const int bound = bind(fd, Generic(address), sizeof(address));
    umask(mask);
    if (bound != 0 || chmod(native.constData(), kOwnerOnly) != 0 || listen(fd, kBacklog) != 0) {
        m_problem = std::strerror(errno);
        close(fd);
        if (bound == 0) unlink(native.constData());
        return;
    }
    struct stat made;
    if (lstat(native.constData(), &made) == 0) {
        m_device = made.st_dev;
        m_inode = made.st_ino;
    }
    m_fd = fd;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    QObject::connect(m_notifier, &QSocketNotifier::activated, this, [this] { Accept(); });
}

RunningCopyListener::~RunningCopyListener() {
    if (m_fd < 0) return;
    delete m_notifier;
    close(m_fd);
    // Only the socket made here: one put in its place meanwhile is not ours to take away.
    const QByteArray native = QFile::encodeName(m_path);
    struct stat there;
    if (lstat(native.constData(), &there) == 0 && there.st_dev == m_device &&
        there.st_ino == m_inode) {
        unlink(native.constData());
    }
}

void RunningCopyListener::Accept() {
    for (;;) {
        const int client = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            if (errno == EINTR) continue;
            return;  // none left (EAGAIN), or the call is gone already
        }
        // Only a start by the same user counts; the socket's mode keeps others out already.
        ucred peer{};
        socklen_t size = sizeof(peer);
        const bool sameUser =
            getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
        close(client);
        if (sameUser && m_onStart) m_onStart();
    }
}

bool TellRunningCopy(const QString& path, uid_t user) {
    sockaddr_un address;
    const QByteArray native = QFile::encodeName(path);
    if (!AddressOf(native, address)) return false;
    struct stat there;
    if (lstat(native.constData(), &there) != 0 || !S_ISSOCK(there.st_mode) ||
        there.st_uid != user) {
        return false;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // Non-blocking: a listener whose queue is full refuses at once instead of holding us.
    bool told = connect(fd, Generic(address), sizeof(address)) == 0;
    if (told) {
        const auto length = static_cast<ssize_t>(sizeof(kStartMessage) - 1);
        told = send(fd, kStartMessage, sizeof(kStartMessage) - 1, MSG_NOSIGNAL) == length;
    }
    close(fd);
    return told;
}

}  // namespace tarvex
