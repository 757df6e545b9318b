// The programs as a user meets them: each run is a whole process, from the spawn to its exit,
// timed on the wall clock. Every run of a program follows a run of its floor, and the counters
// are the median over the runs of the one's time over the other's: "x_true" against /bin/true,
// what any process costs here, and "x_floor" against a program that does the least the same
// work can be done with. A ratio stays steady while other work comes and goes on the machine.
//
// The programs read a data folder of this benchmark's own (never the caller's record): one with
// a store of the built-in record's 387 draws, one draw corrected, and one with a store of 30,000
// random draws.
//
// BM_FirstFrame is the start a user waits for: `tarvex` started under X (DISPLAY; scripts/bench
// runs this under xvfb-run) with the store opened for changes as any start opens it, timed from
// the spawn to the first painted frame of the main window in the X server (see first_frame.h),
// beside bench/minimal_qt.cpp (x_floor). Closing the window and the end of the process are not
// timed. Without a display these are skipped.
//
// `tarvex --render 0 FILE` is the offscreen start: the same program, its libraries loaded, its
// record read (for reading only), the application built and the main window made and painted
// once, then written as PNG (BM_MainWindowAsPng in paint_bench is that last step alone, to take
// away). It leaves out the X server's share and the single-copy lock.
//
// `export` is set beside bench/export_floor.c (x_floor), which writes the same bytes to a new
// file, fdatasyncs it, renames it into place and fsyncs the folder: the syncs, which cost about
// a millisecond whatever program makes them, are the floor's as much as the export's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_store.h"
#include "core/history/record_csv.h"
#include "first_frame.h"
#include "random_record.h"

namespace tarvex {
namespace {

constexpr int kLongRecord = 30000;

using Clock = std::chrono::steady_clock;

double SecondsOf(const std::vector<std::string>& command, const BenchDataHome& home, int& status) {
    const auto start = Clock::now();
    status = RunProcess(command, home.Environment());
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct ProcessCase {
    std::vector<std::string> command;
    const BenchDataHome* home = nullptr;
    // Run untimed before and after each timed run, so that each finds the store as the first
    // did; empty for none.
    std::vector<std::string> prepare;
    std::vector<std::string> restore;
    // The program doing the least of the same work, run before each run of the command as
    // /bin/true is; empty for none.
    std::vector<std::string> floor;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void BM_Process(benchmark::State& state, const ProcessCase& c) {
    std::vector<double> ratios, floorRatios;
    for (auto _ : state) {
        if (!c.prepare.empty() && RunProcess(c.prepare, c.home->Environment()) != 0) {
            state.SkipWithError("preparing the store failed");
            return;
        }
        int status = 0;
        const double floor = c.floor.empty() ? 0.0 : SecondsOf(c.floor, *c.home, status);
        if (status != 0) {
            state.SkipWithError(("the floor's exit status " + std::to_string(status)).c_str());
            return;
        }
        const double truth = SecondsOf({"/bin/true"}, *c.home, status);
        const double seconds = SecondsOf(c.command, *c.home, status);
        if (status != 0) {
            state.SkipWithError(("exit status " + std::to_string(status)).c_str());
            return;
        }
        if (!c.restore.empty() && RunProcess(c.restore, c.home->Environment()) != 0) {
            state.SkipWithError("putting the store back failed");
            return;
        }
        state.SetIterationTime(seconds);
        ratios.push_back(seconds / truth);
        if (!c.floor.empty()) floorRatios.push_back(seconds / floor);
    }
    state.counters["x_true"] = Median(ratios);
    if (!c.floor.empty()) state.counters["x_floor"] = Median(floorRatios);
}

// A program with a window, and the pixels of its first frame.
struct WindowProgram {
    std::vector<std::string> command;
    std::vector<ProbePixel> probes;
};

struct FirstFrameCase {
    WindowProgram program;
    const BenchDataHome* home = nullptr;
    const WindowProgram* floor = nullptr;  // none: the case is the floor itself
};

// The environment of a program with a window: the benchmark's data folder, a runtime folder of
// its own (for the single-copy lock) where a session keeps it, in memory (/dev/shm, as
// /run/user/UID is; the data folder when there is none), and X.
std::vector<std::filesystem::path> g_runtimeFolders;  // removed as the benchmark ends

std::vector<std::string> WindowEnvironment(const BenchDataHome& home) {
    std::string pattern = "/dev/shm/tarvex-bench-runtime-XXXXXX";
    std::filesystem::path runtime = home.Path() / "runtime";
    std::error_code ignored;
    if (mkdtemp(pattern.data()) != nullptr) {
        runtime = pattern;
        g_runtimeFolders.push_back(runtime);
    } else {
        std::filesystem::create_directory(runtime, ignored);
    }
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, ignored);
    std::vector<std::string> environment;
    for (const std::string& e : home.Environment()) {
        if (!e.starts_with("XDG_RUNTIME_DIR=") && !e.starts_with("QT_QPA_PLATFORM=")) {
            environment.push_back(e);
        }
    }
    environment.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    environment.push_back("QT_QPA_PLATFORM=xcb");
    return environment;
}

void BM_FirstFrame(benchmark::State& state, const FirstFrameCase& c, FrameWatch& watch) {
    if (!watch.Error().empty()) {
        state.SkipWithError(watch.Error().c_str());
        return;
    }
    const std::vector<std::string> environment = WindowEnvironment(*c.home);
    std::vector<double> ratios;
    for (auto _ : state) {
        std::string error;
        const double floor =
            c.floor ? watch.SecondsToFrame(c.floor->command, environment, c.floor->probes, error)
                    : 1.0;
        const double seconds = floor < 0 ? -1
                                         : watch.SecondsToFrame(c.program.command, environment,
                                                                c.program.probes, error);
        if (seconds < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(seconds);
        ratios.push_back(seconds / floor);
    }
    if (c.floor) state.counters["x_floor"] = Median(ratios);
}

}  // namespace
}  // namespace tarvex

int main(int argc, char** argv) {
    using namespace tarvex;

    // The 387 draws of the built-in record with the newest corrected once, so that the change
    // log has an entry; and a file that corrects the draw before it, to import and undo again.
    BenchDataHome builtin;
    // The programs run from copies written front to back, as a package manager installs them:
    // the linker writes its output in pieces, and a program read from such a file starts about
    // a tenth of /bin/true's time slower than the same bytes installed.
    const std::filesystem::path installed = builtin.Path() / "bin";
    std::error_code copyError;
    std::filesystem::create_directory(installed, copyError);
    for (const char* program : {TARVEX_PROGRAM, TARVEX_CLI_PROGRAM, MINIMAL_QT_PROGRAM,
                                EXPORT_FLOOR_PROGRAM, EXPORT_READ_FLOOR_PROGRAM}) {
        std::filesystem::copy_file(program, installed / std::filesystem::path(program).filename(),
                                   copyError);
        if (copyError) {
            std::fprintf(stderr, "process_bench: %s: %s\n", program, copyError.message().c_str());
            return 1;
        }
    }
    const std::string tarvex = (installed / std::filesystem::path(TARVEX_PROGRAM).filename());
    const std::string cli = (installed / std::filesystem::path(TARVEX_CLI_PROGRAM).filename());
    const std::string minimalQt =
        (installed / std::filesystem::path(MINIMAL_QT_PROGRAM).filename());
    const std::string exportFloor =
        (installed / std::filesystem::path(EXPORT_FLOOR_PROGRAM).filename());
    const std::string exportReadFloor =
        (installed / std::filesystem::path(EXPORT_READ_FLOOR_PROGRAM).filename());
    std::vector<Draw> draws = BuiltinHistory().archive;
    std::vector<Draw> corrected = draws;
    corrected.back() = {1, 2, 3, 4, 5};
    std::vector<Draw> importable = corrected;
    importable[importable.size() - 2] = {6, 7, 8, 9, 10};
    const std::string importFile = (builtin.Path() / "one-draw-corrected.csv").string();
    BenchDataHome longRecord;
    std::string error = MakeStore(cli, builtin, corrected);
    if (error.empty()) error = WriteTransferCsv(importable, importFile);
    if (error.empty()) error = MakeStore(cli, longRecord, RandomDraws(kLongRecord));
    if (!error.empty()) {
        std::fprintf(stderr, "process_bench: %s\n", error.c_str());
        return 1;
    }
    const std::string render = (builtin.Path() / "main-window.png").string();
    const std::string exported = (builtin.Path() / "export.csv").string();
    // The floor of an export writes the bytes of an export made once now.
    const std::string exportBytes = (builtin.Path() / "export-bytes.csv").string();
    const std::string floorExported = (builtin.Path() / "export-floor.csv").string();
    if (RunProcess({cli, "export", exportBytes}, builtin.Environment()) != 0) {
        std::fprintf(stderr, "process_bench: tarvex-cli export failed\n");
        return 1;
    }

    std::vector<std::unique_ptr<ProcessCase>> cases;
    const auto add = [&](const std::string& name, ProcessCase c) {
        cases.push_back(std::make_unique<ProcessCase>(std::move(c)));
        benchmark::RegisterBenchmark(("BM_Process/" + name).c_str(), BM_Process,
                                     std::cref(*cases.back()))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    const auto cliCase = [&](const std::string& name, std::vector<std::string> args) {
        args.insert(args.begin(), cli);
        add("cli_" + name, {args, &builtin, {}, {}, {}});
        add("cli_" + name + "/draws:30000", {args, &longRecord, {}, {}, {}});
    };
    add("true", {{"/bin/true"}, &builtin, {}, {}, {}});
    add("tarvex_help", {{tarvex, "--help"}, &builtin, {}, {}, {}});
    add("tarvex_startup_render_main", {{tarvex, "--render", "0", render}, &builtin, {}, {}, {}});
    add("tarvex_startup_render_main/draws:30000",
        {{tarvex, "--render", "0", render}, &longRecord, {}, {}, {}});
    cliCase("help", {"--help"});
    cliCase("dates", {"dates", "386", "387"});
    cliCase("record", {"record"});
    cliCase("record_builtin", {"record", "--builtin"});
    cliCase("history", {"history"});
    cliCase("frequency", {"frequency", "--period", "1"});
    cliCase("regression", {"regression", "--card", "1"});
    cliCase("conjunction", {"conjunction", "--card", "1", "--period", "2"});
    cliCase("overdue", {"overdue"});
    cliCase("skipping", {"skipping", "--card", "52", "--period", "6"});
    cliCase("chart", {"chart", "--upto", "386"});
    cliCase("trend", {"trend", "--card", "1", "--from", "0"});
    cliCase("chance", {"chance", "--period", "1"});
    cliCase("check", {"check", "1,2,3,4,5", "--period", "6"});
    cliCase("check_period1", {"check", "1,2,3,4,5", "--period", "1"});
    // The heavier two: 10,000 shufflings, and every rule on every draw.
    cliCase("randomness", {"randomness", "--period", "6"});
    cliCase("backtest", {"backtest"});
    add("export_floor", {{exportFloor, exportBytes, floorExported}, &builtin, {}, {}, {}});
    add("cli_export",
        {{cli, "export", exported}, &builtin, {}, {}, {exportFloor, exportBytes, floorExported}});
    // Not a goal: how far above the floor reading the store through SQLite alone puts an export.
    const std::string store = (builtin.Path() / "tarvex" / "record.sqlite").string();
    const std::string readFloorExported = (builtin.Path() / "export-read-floor.csv").string();
    add("export_read_floor", {{exportReadFloor, store, readFloorExported},
                              &builtin,
                              {},
                              {},
                              {exportFloor, exportBytes, floorExported}});
    // The two that change the store leave it as it was for the next run: each import of one
    // corrected draw is undone again, untimed, and each undo is preceded by one.
    add("cli_import", {{cli, "import", importFile}, &builtin, {}, {cli, "undo"}, {}});
    add("cli_undo", {{cli, "undo"}, &builtin, {cli, "import", importFile}, {}, {}});

    // The frames: the floor's window one colour; the main window's grey below its buttons and
    // the green of its title picture, which only its own painting puts there.
    FrameWatch watch;
    const WindowProgram floorProgram{{minimalQt}, {{630, 470, 0x2a7fd4}, {5, 5, 0x2a7fd4}}};
    const WindowProgram analyser{{tarvex}, {{630, 455, 0xc0c0c0}, {320, 179, 0x09c309}}};
    std::vector<std::unique_ptr<FirstFrameCase>> frames;
    const auto addFrame = [&](const std::string& name, FirstFrameCase c) {
        frames.push_back(std::make_unique<FirstFrameCase>(std::move(c)));
        benchmark::RegisterBenchmark(("BM_FirstFrame/" + name).c_str(), BM_FirstFrame,
                                     std::cref(*frames.back()), std::ref(watch))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    addFrame("minimal_qt", {floorProgram, &builtin, nullptr});
    addFrame("tarvex", {analyser, &builtin, &floorProgram});
    addFrame("tarvex/draws:30000", {analyser, &longRecord, &floorProgram});

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::filesystem::path& folder : g_runtimeFolders) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    return 0;
}
