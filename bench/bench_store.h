// What the benchmarks that start programs share: a data folder of their own, so that no benchmark
// reads or changes the record of the user who runs it, a store made in it the way a user makes
// one, and processes started with it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/history/cards.h"

namespace tarvex {

// A fresh folder under the temporary directory for XDG_DATA_HOME, removed with everything in it
// when this ends.
class BenchDataHome {
public:
    BenchDataHome();
    ~BenchDataHome();
    BenchDataHome(const BenchDataHome&) = delete;
    BenchDataHome& operator=(const BenchDataHome&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // This process's environment with XDG_DATA_HOME set to the folder, for a child process.
    const std::vector<std::string>& Environment() const { return m_environment; }

private:
    std::filesystem::path m_path;
    std::vector<std::string> m_environment;
};

// Starts the command with `environment`, its output and errors thrown away; its process, or -1
// when it could not start.
pid_t SpawnQuietly(const std::vector<std::string>& command,
                   const std::vector<std::string>& environment);

// The same, waiting for it; its exit status, or -1 when it could not start or did not exit.
int RunProcess(const std::vector<std::string>& command,
               const std::vector<std::string>& environment);

// Writes `draws` as a transfer CSV to `file`; empty on success, otherwise the reason.
std::string WriteTransferCsv(const std::vector<Draw>& draws, const std::filesystem::path& file);

// Makes the store of `home` hold `draws`, through `tarvex-cli import` as a user would fill it.
// Empty on success, otherwise the reason.
std::string MakeStore(const std::string& cli, const BenchDataHome& home,
                      const std::vector<Draw>& draws);

}  // namespace tarvex
