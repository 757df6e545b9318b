// tarvex-cli: the record and its figures as CSV on standard output.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tarvex {

inline constexpr int kCliUsageError = 2;

// Runs one command line (without the program name). Output goes to `out` only when the whole
// command succeeded; a bad command line writes one line to `err` and returns kCliUsageError.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tarvex
