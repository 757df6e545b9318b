// Every window painted whole, on the headless platform: the main window and every screen the
// table can build, each opened over the main window the way its buttons open it. Two figures per
// window: BM_FullPaint, the screen's own drawing into its surface, and BM_WholeRepaint, what the
// user waits for when the window is exposed: that drawing, the buttons and the menu bar, and the
// copy to the window. The skipping table is painted at period 6 too, the one that walks the
// whole record.
//
// The device pixel ratio is the process's (Qt reads it once, as the application starts), and so
// is the record, so one run measures one of each:
//   paint_bench [--ratio=N] [--draws=D] [benchmark options]
// N device pixels per pixel, 1 unless given; D draws of random cards in the store, the built-in
// record unless given. The store is one of this benchmark's own, made by tarvex-cli in a data
// folder that it removes again; the caller's record is never read.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QExposeEvent>
#include <QImageWriter>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_store.h"
#include "core/history/record_csv.h"
#include "gui/program/screens.h"
#include "gui/shell/canvas.h"
#include "gui/shell/commands.h"
#include "gui/shell/main_window.h"
#include "gui/shell/render.h"
#include "random_record.h"

namespace tarvex {
namespace {

constexpr int kLargestRatio = 8;

// Runs deferred deletes and posted events, so that one benchmark leaves nothing to the next.
void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

struct PaintCase {
    const ScreenRow* row = nullptr;  // nullptr: the main window
    int period = 0;                  // the period chosen on the screen once open; 0: as it opens
    bool whole = false;              // the whole repaint of an expose, not the drawing alone
};

// The main window or a screen, painted whole again and again.
void BM_Paint(benchmark::State& state, PaintCase c) {
    AnalyzerState shared;
    auto main = std::make_unique<MainWindow>(shared, RecordAccess::kReadOnly);
    main->show();
    AnalyzerScreen* screen = c.row ? OpenForRender(*main, *c.row, RenderOptions{}) : main.get();
    if (!screen) {
        state.SkipWithError("the screen did not open");
        return;
    }
    if (c.period != 0) screen->Command(cmFirstPeriod + c.period - 1);
    screen->PaintPending();         // the surface is made at the first paint
    QApplication::processEvents();  // the window is shown and exposed
    QWindow* window = screen->windowHandle();
    if (c.whole && (!window || !window->isExposed())) {
        state.SkipWithError("the window is not exposed");
        return;
    }
    const QRegion whole(0, 0, kCanvasWidth, kCanvasHeight);
    for (auto _ : state) {
        screen->CanvasWidget().Invalidate(whole);
        if (c.whole) {
            // As the window system asks for it: the widgets under the region are painted into
            // the window's backing store, the canvas copying its surface, and then flushed.
            QExposeEvent expose(QRegion(QRect(QPoint(0, 0), window->size())));
            QCoreApplication::sendEvent(window, &expose);
        } else {
            screen->PaintPending();
        }
        benchmark::DoNotOptimize(screen->Surface().constBits());
    }
    state.counters["ratio"] = screen->Surface().devicePixelRatio();
    state.counters["record"] = shared.TotalDraws();
    main.reset();
    Settle();
}

// What `tarvex --render` does after the paint: the client area, buttons included, as a PNG. The
// start-up benchmark of the whole process includes it.
void BM_MainWindowAsPng(benchmark::State& state) {
    AnalyzerState shared;
    auto main = std::make_unique<MainWindow>(shared, RecordAccess::kReadOnly);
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

// Takes --NAME=N out of the arguments: N, `fallback` when it is not there, -1 when it is not a
// whole number from `lowest` to `highest`.
int TakeNumber(int& argc, char** argv, const char* name, int fallback, int lowest, int highest) {
    const std::string prefix = std::string("--") + name + "=";
    int value = fallback;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) {
            char* end = nullptr;
            const long given = std::strtol(argv[i] + prefix.size(), &end, 10);
            value =
                *end == '\0' && given >= lowest && given <= highest ? static_cast<int>(given) : -1;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return value;
}

}  // namespace
}  // namespace tarvex

int main(int argc, char** argv) {
    using namespace tarvex;
    const int ratio = TakeNumber(argc, argv, "ratio", 1, 1, kLargestRatio);
    // A store holds at least the draws of the built-in record.
    const int fewest = static_cast<int>(BuiltinHistory().archive.size());
    const int draws = TakeNumber(argc, argv, "draws", 0, fewest, kMaxDraws);
    if (ratio < 0 || draws < 0) {
        std::fprintf(stderr,
                     "paint_bench: --ratio takes a whole number from 1 to %d, --draws one from %d "
                     "to %d\n",
                     kLargestRatio, fewest, kMaxDraws);
        return 2;
    }
    // A data folder of its own: the built-in record, or a store of random draws.
    BenchDataHome home;
    if (draws > 0) {
        const std::string error = MakeStore(TARVEX_CLI_PROGRAM, home, RandomDraws(draws));
        if (!error.empty()) {
            std::fprintf(stderr, "paint_bench: %s\n", error.c_str());
            return 1;
        }
    }
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.Path().string()));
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

    const std::string suffix =
        "/ratio:" + std::to_string(ratio) + (draws > 0 ? "/draws:" + std::to_string(draws) : "");
    for (const bool whole : {false, true}) {
        const std::string kind = whole ? "BM_WholeRepaint/" : "BM_FullPaint/";
        benchmark::RegisterBenchmark((kind + "main" + suffix).c_str(), BM_Paint,
                                     PaintCase{nullptr, 0, whole});
        for (const ScreenRow& row : ProgramScreens()) {
            if (!row.make) continue;
            const std::string name = kind + std::string(row.objectName);
            benchmark::RegisterBenchmark((name + suffix).c_str(), BM_Paint,
                                         PaintCase{&row, 0, whole});
            if (std::string_view(row.objectName) == "skippingTable") {
                benchmark::RegisterBenchmark((name + "_period6" + suffix).c_str(), BM_Paint,
                                             PaintCase{&row, kAllDrawsPeriod, whole});
            }
        }
    }
    benchmark::RegisterBenchmark(("BM_MainWindowAsPng" + suffix).c_str(), BM_MainWindowAsPng);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
