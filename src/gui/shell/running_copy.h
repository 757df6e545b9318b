// How a second start reaches the copy that runs: a local (Unix domain) socket beside the
// single-copy lock, in the user's runtime directory, readable and writable by its owner only. The
// running copy listens on it; a second start connects, and the running copy brings its front
// window forward. A plain socket under a QSocketNotifier, as QLocalServer would make, without
// loading Qt's network library into every start.
#pragma once

#include <sys/types.h>

#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;

namespace tarvex {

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
// where nobody listens, a listener that does not take the call, a file that is no socket are all
// just no answer. True when the message went out.
bool TellRunningCopy(const QString& path);

}  // namespace tarvex
