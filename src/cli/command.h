// What a tarvex-cli command is made of. A command adds its arguments to its own CLI11 subcommand
// and hands back a check; once the whole command line has been parsed, the check reads the
// arguments and, when they are good, returns the run that writes the rows. A run is only ever
// started after every check has passed, so a bad command line never leaves half an output.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv.h"
#include "core/history/command_line.h"

namespace CLI {
class App;
}

namespace tarvex {

inline constexpr int kCliSuccess = 0;
inline constexpr int kCliFailure = 1;  // the command line was good, the work or its writing failed
inline constexpr int kCliUsageError = 2;  // the command line was bad; nothing was written

// The work of a good command line could not be done: a damaged record, a file that cannot be
// imported, a record another process is changing. Each line goes to standard error after
// "tarvex-cli: ", and the status is kCliFailure. Thrown before the first row is written, it
// leaves standard output empty.
class CommandFailure : public std::runtime_error {
public:
    explicit CommandFailure(std::vector<std::string> lines);
    explicit CommandFailure(const std::string& line) : CommandFailure(std::vector{line}) {}

    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

// Writes every row of a command's output as it is made.
using CommandRun = std::function<void(CsvWriter& csv)>;
// Reads the parsed arguments, throws UsageError for a bad one, returns the run.
using CommandCheck = std::function<CommandRun()>;

struct CommandDefinition {
    std::string_view name;     // the word on the command line
    std::string_view summary;  // one line in the list of commands
    // Adds the command's arguments to `command` (already named and described) and returns the
    // check. The arguments must outlive the parse: bind them to storage the check owns.
    CommandCheck (*define)(CLI::App& command);
};

}  // namespace tarvex
