/*
 * Checks command-line arguments and throws an exception with a one-line message for a bad one.
 * ParseCards splits its text at the commas and gives each field to ParseWholeNumber, whose
 * UsageError it turns into a CardsError with the same message; DrawError then looks for repeats. A
 * refused number is repeated through Quoted, which handles quotes and backslashes itself and
 * leaves control characters and malformed UTF-8 to EscapeControls.
 */
#include "core/history/command_line.h"

#include <charconv>

namespace tarvex {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kFirstNonAscii = 0x80;
constexpr unsigned char kC1LeadByte = 0xC2;  // U+0080..U+009F are C2 80..C2 9F
constexpr unsigned char kLastC1Second = 0x9F;

void AppendHexByte(std::string& out, unsigned char byte) {
    out += "\\x";
    // The high four bits come first: 0x1B is written as \x1B.
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not one
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, past U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text) {
    // Reads the first byte without a check, so text must not be empty; EscapeControls calls this
    // only while i is below the size.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;   // overlong
        if (lead == 0xED) secondHigh = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;   // overlong
        if (lead == 0xF4) secondHigh = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    // Must come before text[1] is read: a lead byte at the very end of the text has no second
    // byte.
    if (text.size() < length) return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < secondLow || second > secondHigh) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) return 0;
    }
    return length;
}

void AppendEscapedControl(std::string& out, unsigned char byte) {
    switch (byte) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            AppendHexByte(out, byte);
    }
}

}  // namespace

std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < kFirstPrintable || byte == kDelete) {
            AppendEscapedControl(out, byte);
            ++i;
        } else if (byte < kFirstNonAscii) {
            out += text[i];
            ++i;
        } else if (const std::size_t length = Utf8SequenceLength(text.substr(i)); length == 0) {
            // Takes one byte only, so a good character right after a bad byte survives: FF 41
            // becomes \xFF followed by A.
            AppendHexByte(out, byte);
            ++i;
        } else if (byte == kC1LeadByte &&
                   static_cast<unsigned char>(text[i + 1]) <= kLastC1Second) {
            // A sequence led by C2 that passed Utf8SequenceLength has two bytes, so text[i + 1]
            // exists. U+0085 becomes \xC2\x85.
            AppendHexByte(out, byte);
            AppendHexByte(out, static_cast<unsigned char>(text[i + 1]));
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string Quoted(std::string_view argument) {
    std::string out = "\"";
    for (char c : argument) {
        // Done before EscapeControls runs, so the backslashes that function adds are not doubled:
        // a newline ends up as \n, while a typed backslash becomes two.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return EscapeControls(out);
}

int ParseWholeNumber(std::string_view text, std::string_view what, int lowest, int highest) {
    const auto refuse = [&] {
        return UsageError("bad " + std::string(what) + " " + Quoted(text) +
                          ": expected a whole number " + std::to_string(lowest) + ".." +
                          std::to_string(highest));
    };
    // from_chars would take a leading minus sign; only plain digits are a number here.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        throw refuse();
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A number too large for int comes back as an error code and gets the same refusal as one out
    // of range. Leading zeros are accepted: 007 gives 7.
    if (ec != std::errc{} || ptr != end || value < lowest || value > highest) throw refuse();
    return value;
}

Draw ParseCards(std::string_view text) {
    Draw draw = kNoDraw;
    std::size_t at = 0;
    for (int i = 0; i < kCardsPerDraw; ++i) {
        const std::size_t comma = text.find(',', at);
        const bool last = i == kCardsPerDraw - 1;
        // The first four fields need a comma after them and the fifth must have none: 1,2,3,4
        // fails at i = 3 and 1,2,3,4,5,6 at i = 4. A bad card in an earlier field is reported
        // first, so 99,2 gives kCard, not kCount.
        if (last != (comma == std::string_view::npos)) {
            throw CardsError(CardsFault::kCount, "five cards separated by commas");
        }
        const std::string_view field = text.substr(at, last ? std::string_view::npos : comma - at);
        try {
            draw[static_cast<std::size_t>(i)] =
                static_cast<CardCode>(ParseWholeNumber(field, "card", 1, kDeckSize));
        } catch (const UsageError& e) {
            throw CardsError(CardsFault::kCard, e.what());
        }
        // After the fifth field comma is npos and this wraps to 0, but the loop ends there and at
        // is not read again.
        at = comma + 1;
    }
    if (const std::string error = DrawError(draw); !error.empty()) {
        throw CardsError(CardsFault::kRepeated, error);
    }
    return draw;
}

}  // namespace tarvex
