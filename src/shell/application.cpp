#include "shell/application.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include "shell/main_window.h"
#include "shell/picture_art.h"

namespace tarvex {

namespace {

QString LockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir + "/tarvex-analyzer.lock";
}

}  // namespace

int RunApplication(int argc, char** argv) {
    // Taken before anything is shown; a copy that finds it held leaves without a trace. A lock left
    // by a copy that died is recognised by its process id and taken over.
    QLockFile instance(LockPath());
    if (!instance.tryLock(0)) return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName("KX");
    QApplication::setWindowIcon(QPixmap::fromImage(RenderPicture("KX", app.devicePixelRatio())));

    auto* window = new MainWindow;  // deletes itself when closed, which ends the loop
    window->show();
    return app.exec();
}

}  // namespace tarvex
