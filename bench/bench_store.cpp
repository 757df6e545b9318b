/*
 * Builds a throwaway data home and runs child programs inside it. The constructor makes the folder
 * and an environment pointing to it; MakeStore writes the draws there as a CSV and has RunProcess
 * start the import with that environment. RunProcess is SpawnQuietly plus a wait, so a caller of
 * SpawnQuietly must reap the process itself.
 */
#include "bench_store.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "core/store/transfer_csv.h"

extern char** environ;

namespace tarvex {

namespace fs = std::filesystem;

BenchDataHome::BenchDataHome() {
    std::string pattern = (fs::temp_directory_path() / "tarvex-bench-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern must be a writable string and holds the real
    // folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a data folder: " + std::string(std::strerror(errno)));
    }
    m_path = pattern;
    // The inherited XDG_DATA_HOME entry is left out, its name and equals sign being 14 characters,
    // so the child finds just the one added below.
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) m_environment.emplace_back(*e);
    }
    m_environment.push_back("XDG_DATA_HOME=" + m_path.string());
}

BenchDataHome::~BenchDataHome() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

pid_t SpawnQuietly(const std::vector<std::string>& command,
                   const std::vector<std::string>& environment) {
    // argv and envp borrow the strings' own buffers, so both vectors must outlive the spawn; each
    // list needs its closing null.
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first word must be a path to the program. It
    // returns an error number, zero meaning started.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

int RunProcess(const std::vector<std::string>& command,
               const std::vector<std::string>& environment) {
    const pid_t pid = SpawnQuietly(command, environment);
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string WriteTransferCsv(const std::vector<Draw>& draws, const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << TransferCsv(draws);
    // Closing first flushes the buffer, so a write that fails only then still shows in the stream
    // state tested next.
    out.close();
    return out ? std::string() : "cannot write " + file.string();
}

std::string MakeStore(const std::string& cli, const BenchDataHome& home,
                      const std::vector<Draw>& draws) {
    const fs::path csv = home.Path() / "record-to-import.csv";
    if (std::string error = WriteTransferCsv(draws, csv); !error.empty()) return error;
    const int status = RunProcess({cli, "import", csv.string()}, home.Environment());
    // Removed before the status is looked at, so the CSV goes after a failed import too.
    fs::remove(csv);
    if (status != 0) return "tarvex-cli import ended with status " + std::to_string(status);
    return {};
}

}  // namespace tarvex
