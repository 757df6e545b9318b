// tarvex-cli: the Tarvex analyser's companion, the record and its figures as CSV.
#include <csignal>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
    // A reader that stops early (`tarvex-cli record | head -1`) ends the program quietly by
    // SIGPIPE, as it does cat or seq, even when the parent left the signal ignored. Any other
    // refused write (a full disk, a closed standard output) is reported by RunCli.
    std::signal(SIGPIPE, SIG_DFL);
    std::ios::sync_with_stdio(false);
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        return tarvex::RunCli(args, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "tarvex-cli: out of memory\n";
        return tarvex::kCliFailure;
    }
}
