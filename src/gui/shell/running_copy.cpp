#include "gui/shell/running_copy.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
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

}  // namespace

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

bool TellRunningCopy(const QString& path) {
    sockaddr_un address;
    if (!AddressOf(QFile::encodeName(path), address)) return false;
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
