#include "gui/shell/application.h"

#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>

#include "core/store/live_record.h"
#include "core/store/store_paths.h"
#include "gui/shell/main_window.h"
#include "gui/shell/picture_art.h"
#include "gui/shell/record_notice.h"
#include "gui/shell/running_copy.h"
#include "gui/shell/window_list.h"

namespace tarvex {

namespace {

// The user's runtime directory, where the lock of the running copy lives. A relative
// XDG_RUNTIME_DIR is no runtime directory at all and is ignored, so that two copies started from
// two folders still find each other.
QString RuntimeDirectory() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg && xdg[0] == '/' && QFileInfo(QString::fromLocal8Bit(xdg)).isDir()) {
        return QString::fromLocal8Bit(xdg);
    }
    return QDir::tempPath();
}

QString LockPath() {
    return RuntimeDirectory() + QString("/tarvex-analyzer-%1.lock").arg(getuid());
}

// Beside the lock: where the running copy listens for a second start.
QString SocketPath() {
    return RuntimeDirectory() + QString("/tarvex-analyzer-%1.socket").arg(getuid());
}

// True when process `pid` lives and runs this program (a number reused by another program after
// a copy died does not count).
bool IsRunningCopy(qint64 pid) {
    if (pid <= 0 || (kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)) return false;
    const QString theirs = QFileInfo(QString("/proc/%1/exe").arg(pid)).symLinkTarget();
    const QString ours = QFileInfo("/proc/self/exe").symLinkTarget();
    return theirs.isEmpty() || ours.isEmpty() ||
           QFileInfo(theirs).fileName() == QFileInfo(ours).fileName();
}

enum class Instance { First, AlreadyRunning, Unguarded };

// Takes the single-instance lock. Only a lock held by a live copy means that another copy runs; a
// lock file that names no live process (left by a copy that died, empty, or garbage) is taken
// over at once, and a lock that cannot be taken at all (a directory in its place, a runtime
// directory that cannot be written) lets the program run unguarded.
Instance TakeInstanceLock(QLockFile& lock, QString& problem) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (lock.tryLock(0)) return Instance::First;
        if (lock.error() != QLockFile::LockFailedError) break;
        qint64 pid = 0;
        QString host;
        QString application;
        if (lock.getLockInfo(&pid, &host, &application) && IsRunningCopy(pid)) {
            return Instance::AlreadyRunning;
        }
        // Names no live process: away with it, and try again once.
        if (!lock.removeStaleLockFile() && !QFile::remove(LockPath())) break;
    }
    problem = lock.error() == QLockFile::PermissionError ? "it cannot be written"
                                                         : "it cannot be made a lock file";
    return Instance::Unguarded;
}

QLockFile* g_instanceLock = nullptr;
QStringList g_startupMessages;

// Qt ends the process from inside the application's construction when it finds no window system,
// after a warning or two. Until the application stands, its messages are held back; a fatal one
// becomes one line that says why, and the program leaves with status 1 instead of aborting with a
// core file.
void HoldStartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        g_startupMessages.append(message);
        return;
    }
    const QString why = g_startupMessages.isEmpty() ? message : g_startupMessages.first();
    std::fprintf(stderr, "tarvex: cannot open a window: %s\n",
                 why.section('\n', 0, 0).toLocal8Bit().constData());
    if (g_instanceLock) g_instanceLock->unlock();
    std::_Exit(1);
}

// The window system the application will ask for, checked before it does: without a display
// there is nothing to show.
bool DisplayMissing(std::string& reason) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string name = platform && *platform ? platform : "xcb";
    const auto unset = [](const char* variable) {
        const char* value = std::getenv(variable);
        return !value || !*value;
    };
    if (name.rfind("xcb", 0) == 0 && unset("DISPLAY")) {
        reason = "no display (DISPLAY is not set)";
        return true;
    }
    if (name.rfind("wayland", 0) == 0 && unset("WAYLAND_DISPLAY")) {
        reason = "no display (WAYLAND_DISPLAY is not set)";
        return true;
    }
    return false;
}

}  // namespace

int RunApplication(int argc, char** argv) {
    std::string reason;
    if (DisplayMissing(reason)) {
        std::fprintf(stderr, "tarvex: cannot open a window: %s\n", reason.c_str());
        return 1;
    }

    // Taken before anything is shown; a copy that finds it held by a live copy tells that one to
    // come forward and leaves without a trace of its own, whether the telling worked or not.
    QLockFile instance(LockPath());
    QString problem;
    switch (TakeInstanceLock(instance, problem)) {
        case Instance::AlreadyRunning:
            TellRunningCopy(SocketPath());
            return 0;
        case Instance::Unguarded:
            std::fprintf(stderr, "tarvex: starting without the single-copy lock %s: %s\n",
                         LockPath().toLocal8Bit().constData(), problem.toLocal8Bit().constData());
            break;
        case Instance::First:
            g_instanceLock = &instance;
            break;
    }

    // The record is read and opened for changes on a thread of its own while the application
    // and the main window are made, which take as long; the paths are found here, where nothing
    // changes the environment meanwhile.
    std::future<LiveRecord> opening;
    std::string pathsError;
    const StorePaths paths = DefaultStorePaths(pathsError);
    if (pathsError.empty()) {
        opening = std::async(std::launch::async,
                             [paths] { return LiveRecord::Open(RecordAccess::kSaving, paths); });
    }

    qInstallMessageHandler(HoldStartupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    for (const QString& message : std::as_const(g_startupMessages))
        qWarning("%s", qPrintable(message));
    g_startupMessages.clear();
    QApplication::setApplicationName("KX");
    QApplication::setWindowIcon(QPixmap::fromImage(RenderPicture("KX", app.devicePixelRatio())));

    // What the windows share, for the whole run: it outlives every window.
    AnalyzerState state;
    state.openingRecord = std::move(opening);
    auto* window = new MainWindow(state);  // deletes itself when closed, which ends the loop
    window->show();
    // Only the copy that holds the lock answers a second start.
    std::unique_ptr<RunningCopyListener> listener;
    if (g_instanceLock) {
        listener = std::make_unique<RunningCopyListener>(SocketPath(), BringFrontWindowForward);
        if (!listener->Listening()) {
            std::fprintf(stderr, "tarvex: a second start cannot bring this one forward: %s: %s\n",
                         SocketPath().toLocal8Bit().constData(),
                         listener->Problem().toLocal8Bit().constData());
        }
    }
    // Said once, over the window that is now up: why nothing entered in this run will be kept.
    ShowRecordNotice(window, *state.record);
    // The whole file is checked once the window has shown its first frame, and said the same way
    // should it fail.
    CheckRecordAfterFirstFrame(window, *state.record);
    const int status = app.exec();
    g_instanceLock = nullptr;
    return status;
}

}  // namespace tarvex
