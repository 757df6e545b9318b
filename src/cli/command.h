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

namespace CLI {
class App;
}

namespace tarvex {

inline constexpr int kCliSuccess = 0;
inline constexpr int kCliFailure = 1;  // the command line was good, the work or its writing failed
inline constexpr int kCliUsageError = 2;  // the command line was bad; nothing was written

// A fault of the command line. The message names the argument at fault (through Quoted) and is
// shown on one line after "tarvex-cli: ".
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

// The argument as it was given, in double quotes, with backslashes, quotes and every control
// character escaped, so that a message repeating it stays one line and sends nothing to the
// terminal but text.
std::string Quoted(std::string_view argument);

// Escapes control characters (C0, DEL, C1) and bytes that are not UTF-8 as \n, \r, \t or \xHH;
// everything else, backslashes included, stays as it is.
std::string EscapeControls(std::string_view text);

// A whole number in plain decimal digits within lowest..highest; anything else (a sign, spaces,
// hex, a fraction, a number too large) throws UsageError naming `what` and the range.
int ParseWholeNumber(std::string_view text, std::string_view what, int lowest, int highest);

}  // namespace tarvex
