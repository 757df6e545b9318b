// A full paint of every screen into its surface, on the headless platform: the main window and
// every screen the table can build, each opened over the main window the way its buttons open it.
// The device pixel ratio is the process's (Qt reads it once, as the application starts), so one
// run measures one ratio:
//   paint_bench [--ratio=N] [benchmark options]      N device pixels per pixel, 1 unless given
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "program/screens.h"
#include "shell/canvas.h"
#include "shell/main_window.h"
#include "shell/render.h"

namespace tarvex {
namespace {

constexpr int kLargestRatio = 8;

// Runs deferred deletes and posted events, so that one benchmark leaves nothing to the next.
void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The main window (row nullptr) or the screen of `row`, painted whole again and again.
void BM_FullPaint(benchmark::State& state, const ScreenRow* row) {
    AnalyzerState shared;
    auto main = std::make_unique<MainWindow>(shared);
    main->show();
    AnalyzerScreen* screen = row ? OpenForRender(*main, *row, RenderOptions{}) : main.get();
    if (!screen) {
        state.SkipWithError("the screen did not open");
        return;
    }
    const QRegion whole(0, 0, kCanvasWidth, kCanvasHeight);
    screen->PaintPending();  // the surface is made at the first paint
    for (auto _ : state) {
        screen->CanvasWidget().Invalidate(whole);
        screen->PaintPending();
        benchmark::DoNotOptimize(screen->Surface().constBits());
    }
    state.counters["ratio"] = screen->Surface().devicePixelRatio();
    main.reset();
    Settle();
}

// What `tarvex --render` does after the paint: the client area, buttons included, as a PNG. The
// start-up benchmark of the whole process includes it.
void BM_MainWindowAsPng(benchmark::State& state) {
    AnalyzerState shared;
    auto main = std::make_unique<MainWindow>(shared);
    main->show();
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.write(main->ClientImage());
        benchmark::DoNotOptimize(bytes.size());
    }
    main.reset();
    Settle();
}

// Takes --ratio=N out of the arguments; 0 when it is malformed.
int TakeRatio(int& argc, char** argv) {
    int ratio = 1;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* prefix = "--ratio=";
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0) {
            char* end = nullptr;
            const long value = std::strtol(argv[i] + std::strlen(prefix), &end, 10);
            ratio =
                *end == '\0' && value >= 1 && value <= kLargestRatio ? static_cast<int>(value) : 0;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return ratio;
}

}  // namespace
}  // namespace tarvex

int main(int argc, char** argv) {
    using namespace tarvex;
    const int ratio = TakeRatio(argc, argv);
    if (ratio == 0) {
        std::fprintf(stderr, "paint_bench: --ratio takes a whole number from 1 to %d\n",
                     kLargestRatio);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio));
    // The offscreen platform's notes (no raise(), no runtime directory) would break up the table.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::fprintf(stderr, "paint_bench: %s\n", message.toLocal8Bit().constData());
        }
    });
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    InstallScreenTable(ProgramScreens());

    const std::string suffix = "/ratio:" + std::to_string(ratio);
    benchmark::RegisterBenchmark(("BM_FullPaint/main" + suffix).c_str(), BM_FullPaint, nullptr);
    for (const ScreenRow& row : ProgramScreens()) {
        if (!row.make) continue;
        const std::string name = "BM_FullPaint/" + std::string(row.objectName) + suffix;
        benchmark::RegisterBenchmark(name.c_str(), BM_FullPaint, &row);
    }
    benchmark::RegisterBenchmark(("BM_MainWindowAsPng" + suffix).c_str(), BM_MainWindowAsPng);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
