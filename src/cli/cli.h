// tarvex-cli: the record and its figures as CSV on standard output.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "cli/command.h"

namespace tarvex {

// Runs one command line (without the program name) over tarvex-cli's own commands.
//
// The whole command line is parsed and checked before the first row is written: a bad one writes
// nothing to `out`, one line to `err`, and returns kCliUsageError. Rows then go to `out` as they
// are made. When `out` refuses a write, or the work itself fails (out of memory), one line goes to
// `err` and the result is kCliFailure. Every line on `err` starts "tarvex-cli: " and repeats
// arguments escaped, never raw.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same over any table of commands.
int RunCli(std::span<const CommandDefinition> commands, const std::vector<std::string>& args,
           std::ostream& out, std::ostream& err);

}  // namespace tarvex
