// The programs as a user meets them: each run is a whole process, from the spawn to its exit,
// timed on the wall clock, beside /bin/true for what any process costs here.
//
// The start-up of the analyser is `tarvex --render 0 FILE`: the same program, its libraries
// loaded, its record read, the application built and the main window made and painted once,
// then written as PNG (BM_MainWindowAsPng in paint_bench is that last step alone, to take away).
// It runs on the offscreen platform, so it leaves out the X server's share (the connection, the
// window mapped) and the single-copy lock, which no timing from inside the program could see to
// the end either.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the command with standard output and error thrown away; its exit status, or -1.
int RunProcess(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_Process(benchmark::State& state, std::vector<std::string> command) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = RunProcess(command);
        const auto end = std::chrono::steady_clock::now();
        if (status != 0) {
            state.SkipWithError(("exit status " + std::to_string(status)).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

std::string RenderFile() {
    static const std::string file = (std::filesystem::temp_directory_path() /
                                     ("tarvex-bench-" + std::to_string(getpid()) + ".png"))
                                        .string();
    return file;
}

void Register(const char* name, std::vector<std::string> command) {
    benchmark::RegisterBenchmark(name, BM_Process, std::move(command))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string tarvex = TARVEX_PROGRAM;
    const std::string cli = TARVEX_CLI_PROGRAM;
    Register("BM_Process/true", {"/bin/true"});
    Register("BM_Process/tarvex_help", {tarvex, "--help"});
    Register("BM_Process/tarvex_startup_render_main", {tarvex, "--render", "0", RenderFile()});
    Register("BM_Process/cli_help", {cli, "--help"});
    Register("BM_Process/cli_dates", {cli, "dates", "386", "387"});
    Register("BM_Process/cli_record", {cli, "record"});
    Register("BM_Process/cli_frequency", {cli, "frequency", "--period", "1"});

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(RenderFile());
    return 0;
}
