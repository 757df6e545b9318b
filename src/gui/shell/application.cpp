#include "gui/shell/application.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "core/store/live_record.h"
#include "gui/shell/accessibility.h"
#include "gui/shell/main_window.h"
#include "gui/shell/picture_art.h"
#include "gui/shell/record_notice.h"
#include "gui/shell/running_copy.h"
#include "gui/shell/system_font.h"
#include "gui/shell/window_list.h"

namespace tarvex {

namespace {

SingleCopyLock* g_instanceLock = nullptr;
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
    if (g_instanceLock) g_instanceLock->Release();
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
    QString problem;
    const QString folder = SingleCopyFolder(problem);
    std::optional<SingleCopyLock> instance;
    if (folder.isEmpty()) {
        std::fprintf(stderr, "tarvex: starting without the single-copy lock: %s\n",
                     problem.toLocal8Bit().constData());
    } else {
        instance.emplace(SingleCopyLockPath(folder));
        switch (instance->State()) {
            case SingleCopy::kRunning:
                TellRunningCopy(SingleCopySocketPath(folder));
                return 0;
            case SingleCopy::kUnguarded:
                std::fprintf(stderr, "tarvex: starting without the single-copy lock %s: %s\n",
                             SingleCopyLockPath(folder).toLocal8Bit().constData(),
                             instance->Problem().toLocal8Bit().constData());
                break;
            case SingleCopy::kFirst:
                g_instanceLock = &*instance;
                break;
        }
    }

    // The record is read and opened for changes on a thread of its own while the application
    // and the main window are made, which take as long.
    std::future<LiveRecord> opening = LiveRecord::OpenAside(RecordAccess::kSaving);

    StartLoadingFontConfiguration();
    qInstallMessageHandler(HoldStartupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    for (const QString& message : std::as_const(g_startupMessages))
        qWarning("%s", qPrintable(message));
    g_startupMessages.clear();
    QApplication::setApplicationName("KX");
    InstallAccessibility();
    QApplication::setWindowIcon(QPixmap::fromImage(RenderPicture("KX", app.devicePixelRatio())));

    // What the windows share, for the whole run: it outlives every window.
    AnalyzerState state;
    state.openingRecord = std::move(opening);
    auto* window = new MainWindow(state);  // deletes itself when closed, which ends the loop
    window->show();
    // Only the copy that holds the lock answers a second start.
    std::unique_ptr<RunningCopyListener> listener;
    if (g_instanceLock) {
        listener = std::make_unique<RunningCopyListener>(SingleCopySocketPath(folder),
                                                         BringFrontWindowForward);
        if (!listener->Listening()) {
            std::fprintf(stderr, "tarvex: a second start cannot bring this one forward: %s: %s\n",
                         SingleCopySocketPath(folder).toLocal8Bit().constData(),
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
