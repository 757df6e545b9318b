#include "gui/shell/render.h"

#include <sys/stat.h>

#include <QApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <cstdio>
#include <memory>

#include "core/store/record_file.h"
#include "gui/shell/main_window.h"
#include "gui/shell/system_font.h"

namespace tarvex {

namespace {

// The newest open window with the row's object name.
AnalyzerScreen* OpenWindowOf(AnalyzerScreen& main, const ScreenRow& row) {
    AnalyzerScreen* found = nullptr;
    for (AnalyzerScreen* s : main.findChildren<AnalyzerScreen*>()) {
        if (s->objectName() == row.objectName) found = s;
    }
    return found;
}

}  // namespace

AnalyzerScreen* OpenForRender(AnalyzerScreen& main, const ScreenRow& row,
                              const RenderOptions& options) {
    AnalyzerScreen* opener = &main;
    if (row.openedFrom != kMainScreen) {
        const ScreenRow* openerRow = ScreenRowOf(row.openedFrom);
        if (!openerRow) return nullptr;
        opener = OpenForRender(main, *openerRow, options);
        if (!opener) return nullptr;
        opener->PrepareRender(options);
    }
    opener->Command(row.button.id);
    return OpenWindowOf(main, row);
}

QImage RenderScreenImage(const RenderRequest& request, std::string& error,
                         std::string* recordProblem, std::future<LiveRecord> opening) {
    // The picture shows the user's record as stored, without making or changing any file.
    AnalyzerState state;
    state.openingRecord = std::move(opening);
    auto main = std::make_unique<MainWindow>(state, RecordAccess::kReadOnly);
    main->show();
    AnalyzerScreen* screen = main.get();
    if (recordProblem) *recordProblem = state.record->Problem();
    const int newest = state.TotalDraws() - 1;
    if (request.options.drawIndex > newest) {
        error = "draw " + std::to_string(request.options.drawIndex) +
                " is past the newest draw of the record, " + std::to_string(newest);
        return {};
    }
    if (request.screen != kMainScreen) {
        const ScreenRow* row = ScreenRowOf(request.screen);
        screen = row && row->make ? OpenForRender(*main, *row, request.options) : nullptr;
        if (!screen) {
            error = "screen " + std::to_string(request.screen) + " cannot be rendered";
            return {};
        }
    }
    // A screen sets the period to 1 as it opens; what was asked for comes after, and the screen
    // is put in the asked state only then, so that what it works out follows the asked period.
    state.testedCard = request.card;
    state.period = request.period;
    if (screen != main.get()) screen->PrepareRender(request.options);
    screen->RefreshScreen();
    return screen->ClientImage();
}

int RenderToFile(const RenderRequest& request) {
    // Nothing shows: the offscreen platform, at the asked scale.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(request.scale));
    // Only what went wrong is said: Qt's notes about the platform are not for this use.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::fprintf(stderr, "tarvex: %s\n", message.toLocal8Bit().constData());
        }
    });
    int argc = 1;
    char name[] = "tarvex";
    char* argv[] = {name, nullptr};
    // The record is read on a thread of its own while the application starts, and the desktop's
    // font configuration on another.
    std::future<LiveRecord> opening = LiveRecord::OpenAside(RecordAccess::kReadOnly);
    StartLoadingFontConfiguration();
    QApplication app(argc, argv);

    std::string error;
    std::string problem;
    const QImage image = RenderScreenImage(request, error, &problem, std::move(opening));
    if (image.isNull()) {
        std::fprintf(stderr, "tarvex: %s\n", error.c_str());
        return 1;
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "tarvex: %s; the picture shows the built-in record\n",
                     problem.c_str());
    }
    // The picture is written beside its target and renamed over it: a FIFO or a device there
    // (followed through a link) would be replaced by a plain file, so it is left alone.
    struct stat target {};
    if (stat(request.file.c_str(), &target) == 0 && !S_ISREG(target.st_mode) &&
        !S_ISDIR(target.st_mode)) {
        const std::string kind = NonRegularKind(target.st_mode);
        std::fprintf(stderr,
                     "tarvex: cannot write %s: it is %s, and a picture is written only as a "
                     "regular file; nothing was written\n",
                     request.file.c_str(), kind.c_str());
        return 1;
    }
    QSaveFile file(QString::fromStdString(request.file));
    QImageWriter writer(&file, "png");
    if (!file.open(QIODevice::WriteOnly) || !writer.write(image) || !file.commit()) {
        const QString why = writer.error() != QImageWriter::UnknownError ? writer.errorString()
                                                                         : file.errorString();
        std::fprintf(stderr, "tarvex: cannot write %s: %s\n", request.file.c_str(),
                     why.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

}  // namespace tarvex
