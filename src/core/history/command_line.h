// What both command lines (the program's and tarvex-cli's) check their arguments with: whole
// numbers in a range, five cards separated by commas, and arguments repeated in a message, quoted
// and escaped.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/history/cards.h"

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

// The rule five cards separated by commas break.
enum class CardsFault {
    kCount,     // not five fields: a comma too many or too few
    kCard,      // a field that is no card code (ParseWholeNumber's rules, 1..52)
    kRepeated,  // five card codes, one of them twice
};

// Five cards refused: the rule they break, and a message saying what is wrong (ParseWholeNumber's
// for a card, DrawError's for a repeat). Each program words its own message from these.
class CardsError : public UsageError {
public:
    CardsError(CardsFault fault, const std::string& message) : UsageError(message), fault(fault) {}
    CardsFault fault;
};

// Five different card codes 1..52 separated by commas, nothing else: no spaces, no empty field.
// The fields are read in order, each checked as it is reached; repeats once all five are read.
// Throws CardsError.
Draw ParseCards(std::string_view text);

}  // namespace tarvex
