// The programs as a user meets them: each run is a whole process, from the spawn to its exit,
// timed on the wall clock. Every run of a program follows a run of /bin/true, and the counter
// "x_true" is the median over the runs of the one's time over the other's: a ratio to what any
// process costs here, steady while other work comes and goes on the machine.
//
// The programs read a data folder of this benchmark's own (never the caller's record): one with
// a store of the built-in record's 387 draws, one draw corrected, and one with a store of 30,000
// random draws.
//
// The start-up of the analyser is `tarvex --render 0 FILE`: the same program, its libraries
// loaded, its record read, the application built and the main window made and painted once,
// then written as PNG (BM_MainWindowAsPng in paint_bench is that last step alone, to take away).
// It runs on the offscreen platform, so it leaves out the X server's share (the connection, the
// window mapped) and the single-copy lock, which no timing from inside the program could see to
// the end either.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_store.h"
#include "core/history/record_csv.h"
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
};

void BM_Process(benchmark::State& state, const ProcessCase& c) {
    std::vector<double> ratios;
    for (auto _ : state) {
        if (!c.prepare.empty() && RunProcess(c.prepare, c.home->Environment()) != 0) {
            state.SkipWithError("preparing the store failed");
            return;
        }
        int status = 0;
        const double floor = SecondsOf({"/bin/true"}, *c.home, status);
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
        ratios.push_back(seconds / floor);
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["x_true"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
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
    for (const char* program : {TARVEX_PROGRAM, TARVEX_CLI_PROGRAM}) {
        std::filesystem::copy_file(program, installed / std::filesystem::path(program).filename(),
                                   copyError);
        if (copyError) {
            std::fprintf(stderr, "process_bench: %s: %s\n", program, copyError.message().c_str());
            return 1;
        }
    }
    const std::string tarvex = (installed / std::filesystem::path(TARVEX_PROGRAM).filename());
    const std::string cli = (installed / std::filesystem::path(TARVEX_CLI_PROGRAM).filename());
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
        add("cli_" + name, {args, &builtin, {}, {}});
    };
    add("true", {{"/bin/true"}, &builtin, {}, {}});
    add("tarvex_help", {{tarvex, "--help"}, &builtin, {}, {}});
    add("tarvex_startup_render_main", {{tarvex, "--render", "0", render}, &builtin, {}, {}});
    add("tarvex_startup_render_main/draws:30000",
        {{tarvex, "--render", "0", render}, &longRecord, {}, {}});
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
    // The heavier two: 10,000 shufflings, and every rule on every draw.
    cliCase("randomness", {"randomness", "--period", "6"});
    cliCase("backtest", {"backtest"});
    cliCase("export", {"export", exported});
    // The two that change the store leave it as it was for the next run: each import of one
    // corrected draw is undone again, untimed, and each undo is preceded by one.
    add("cli_import", {{cli, "import", importFile}, &builtin, {}, {cli, "undo"}});
    add("cli_undo", {{cli, "undo"}, &builtin, {cli, "import", importFile}, {}});

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
