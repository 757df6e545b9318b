// The record file: an export of a long record, and the import of the same draws into a store just
// made (every row checked, then one transaction with a log line for each draw, and the log copied
// into the file as the store closes). Both on the disk the temporary folder is on, each write
// synced as the store always does; once inside this process, once as the tarvex-cli commands a
// user runs (the process, the reading of the store and its checks included).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/history/record_csv.h"
#include "core/store/record_store.h"

namespace {

namespace fs = std::filesystem;

// Names the folder without making it, so each benchmark creates what it needs before writing. The
// process id keeps two runs at the same time apart.
fs::path Scratch() {
    static const fs::path folder =
        fs::temp_directory_path() / ("tarvex-store-bench-" + std::to_string(getpid()));
    return folder;
}

// The built-in record and then draws up to `total`.
std::vector<tarvex::Draw> DrawsUpTo(int total) {
    std::vector<tarvex::Draw> draws = tarvex::BuiltinHistory().archive;
    // A total below the built-in record's length cuts nothing, which is why the benchmarks report
    // draws.size() and not their argument.
    for (int i = static_cast<int>(draws.size()); i < total; ++i) {
        // The remainder stays within 0 to 46, so the highest card, base + 6, is at most 52, and
        // the five cards of a draw differ. For i = 387 it is 11, which gives the cards 12, 13, 14,
        // 15 and 17.
        const int base = i % 47;
        draws.push_back(
            {static_cast<tarvex::CardCode>(base + 1), static_cast<tarvex::CardCode>(base + 2),
             static_cast<tarvex::CardCode>(base + 3), static_cast<tarvex::CardCode>(base + 4),
             static_cast<tarvex::CardCode>(base + 6)});
    }
    return draws;
}

void BM_ExportDraws(benchmark::State& state) {
    const std::vector<tarvex::Draw> draws = DrawsUpTo(static_cast<int>(state.range(0)));
    fs::create_directories(Scratch());
    const fs::path target = Scratch() / "export.csv";
    for (auto _ : state) {
        const std::string error =
            tarvex::ExportTransferCsv(draws, target, Scratch() / "none" / "record.sqlite");
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["draws"] = static_cast<double>(draws.size());
}
BENCHMARK(BM_ExportDraws)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_ImportDrawsIntoANewStore(benchmark::State& state) {
    const std::vector<tarvex::Draw> draws = DrawsUpTo(static_cast<int>(state.range(0)));
    fs::create_directories(Scratch());
    const fs::path source = Scratch() / "import.csv";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the first import reads it.
    std::ofstream(source, std::ios::binary) << tarvex::TransferCsv(draws);
    for (auto _ : state) {
        const tarvex::StorePaths paths = tarvex::StorePathsIn(Scratch() / "store");
        // Cleared before the clock starts; otherwise the second import would meet the draws of the
        // first.
        fs::remove_all(paths.directory);
        // Declared before the opening, the lock is destroyed after it, so it outlives the store on
        // the skipped ways out of the iteration too.
        tarvex::WriterLock lock = tarvex::WriterLock::Take(paths.lock);
        tarvex::RecordOpening opening = tarvex::RecordStore::OpenForWriting(paths.file, lock);
        if (!opening.store) {
            state.SkipWithError(opening.error.c_str());
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const tarvex::ImportReport report = opening.store->ImportCsvFile(source);
        // Destroying the store here puts the work of closing it inside the timed span; left to the
        // end of the iteration it would go uncounted.
        opening.store.reset();
        const auto end = std::chrono::steady_clock::now();
        if (!report.Ok()) {
            state.SkipWithError("the import was refused");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["draws"] = static_cast<double>(draws.size());
}
BENCHMARK(BM_ImportDrawsIntoANewStore)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Runs tarvex-cli with ARGS on the record under `dataHome`, output thrown away; its exit status.
int RunCli(const std::vector<std::string>& args, const fs::path& dataHome) {
    // The strings must all be in place before their pointers are taken, since a later insertion
    // could move them. The program has to be given as a path, because posix_spawn doesn't search
    // PATH.
    std::vector<std::string> words = {TARVEX_CLI_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::string home = "XDG_DATA_HOME=" + dataHome.string();
    // This one variable is the child's whole environment: nothing set in the caller's shell
    // reaches it.
    char* envp[] = {home.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // posix_spawn returns an error number and 0 on success. Exit statuses run from 0 to 255, so -1
    // can't be mistaken for one; it stands for a failed spawn, a failed wait or an end by a
    // signal.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_CliExport(benchmark::State& state) {
    const std::vector<tarvex::Draw> draws = DrawsUpTo(static_cast<int>(state.range(0)));
    const fs::path home = Scratch() / "cli-export";
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path source = home / "import.csv";
    std::ofstream(source, std::ios::binary) << tarvex::TransferCsv(draws);
    // Filled once and untimed, since an export can be repeated from the same store.
    if (RunCli({"import", source.string()}, home) != 0) {
        state.SkipWithError("the store could not be filled");
        return;
    }
    const std::string target = (home / "export.csv").string();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = RunCli({"export", target}, home);
        const auto end = std::chrono::steady_clock::now();
        if (status != 0) {
            state.SkipWithError("export failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["draws"] = static_cast<double>(draws.size());
}
BENCHMARK(BM_CliExport)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CliImportIntoANewStore(benchmark::State& state) {
    const std::vector<tarvex::Draw> draws = DrawsUpTo(static_cast<int>(state.range(0)));
    const fs::path home = Scratch() / "cli-import";
    fs::create_directories(home);
    const fs::path source = Scratch() / "cli-import.csv";
    std::ofstream(source, std::ios::binary) << tarvex::TransferCsv(draws);
    for (auto _ : state) {
        // The program keeps its store in this folder under the data home, so without it the next
        // import starts from nothing. When the folder isn't there yet, remove_all doesn't count
        // that as an error.
        fs::remove_all(home / "tarvex");
        const auto start = std::chrono::steady_clock::now();
        const int status = RunCli({"import", source.string()}, home);
        const auto end = std::chrono::steady_clock::now();
        if (status != 0) {
            state.SkipWithError("import failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["draws"] = static_cast<double>(draws.size());
}
BENCHMARK(BM_CliImportIntoANewStore)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // With an error code, a failed removal doesn't throw and the exit status stays 0.
    std::error_code ec;
    fs::remove_all(Scratch(), ec);
    return 0;
}
