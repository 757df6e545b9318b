// One copy of the program a user: the single-copy lock, an flock(2) on a file the first copy holds
// for its whole run, in a folder no other user can write into; and how a second start reaches the
// copy that runs: a local (Unix domain) socket beside the lock, readable and writable by its owner
// only. The running copy listens on it; a second start connects, and the running copy brings its
// front window forward. A plain socket under a QSocketNotifier, as QLocalServer would make,
// without loading Qt's network library into every start.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;

namespace tarvex {

// The folder of the lock and the socket: the user's runtime directory (XDG_RUNTIME_DIR) when it is
// an absolute path to a real folder of the user's own that nobody else may write into; otherwise
// "tarvex-UID" in the shared temporary folder, made mode 0700 and checked the same way (a folder
// someone else made there is never used). Empty, with `problem` set, when neither will do: the
// program then starts without the lock.
QString SingleCopyFolder(QString& problem);
// The same from the given runtime directory (null: unset) and shared temporary folder.
QString SingleCopyFolder(const char* runtimeDirectory, const QString& temporaryFolder,
                         QString& problem);
QString SingleCopyLockPath(const QString& folder);
QString SingleCopySocketPath(const QString& folder);

enum class SingleCopy {
    kFirst,      // the lock is held: this is the running copy
    kRunning,    // a live copy of the same user holds it
    kUnguarded,  // it cannot be had at all (a folder in its place, a folder that cannot be written)
};

// Takes the lock at `path`. Only a lock held by a live process counts, and only on a regular file
// of the user's own: a file a copy that died left is taken over at once, and whatever else stands
// there (a FIFO, a link, a device, someone else's file) is taken away first, never opened or read.
// Never waits.
class SingleCopyLock {
public:
    explicit SingleCopyLock(const QString& path);
    SingleCopyLock(const SingleCopyLock&) = delete;
    SingleCopyLock& operator=(const SingleCopyLock&) = delete;
    ~SingleCopyLock();

    SingleCopy State() const { return m_state; }
    // Why the lock is not held, when it is kUnguarded.
    const QString& Problem() const { return m_problem; }
    void Release();

private:
    int m_fd = -1;
    SingleCopy m_state = SingleCopy::kUnguarded;
    QString m_problem;
};

class RunningCopyListener : public QObject {
public:
    // Listens at `path`, put there afresh: whatever stands at the path (a socket left by a copy
    // that died, a file or a socket of someone else) is taken away first, since the caller holds
    // the single-copy lock. `onStart` runs for every second start of the same user.
    RunningCopyListener(const QString& path, std::function<void()> onStart);
    ~RunningCopyListener() override;

    bool Listening() const { return m_fd >= 0; }
    // Why it does not listen, when it does not.
    const QString& Problem() const { return m_problem; }

private:
    void Accept();

    QString m_path;
    std::function<void()> m_onStart;
    int m_fd = -1;
    dev_t m_device = 0;  // the socket file made, to take away only that one
    ino_t m_inode = 0;
    QSocketNotifier* m_notifier = nullptr;
    QString m_problem;
};

// Tells the copy listening at `path` that the program was started again. Never waits: a path
// where nobody listens, a listener that does not take the call, a file that is no socket, a socket
// of a user other than `user` (the one running this) are all just no answer. True when the message
// went out.
bool TellRunningCopy(const QString& path, uid_t user = getuid());

}  // namespace tarvex
