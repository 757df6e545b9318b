// What both command lines (the program's and tarvex-cli's) check their arguments with: whole
// numbers in a range, and arguments repeated in a message, quoted and escaped.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvex {

// A fault of the command line. The message names the argument at fault (through Quoted) and is
// shown on one line after the program's name.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
