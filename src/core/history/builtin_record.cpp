// The built-in record, read from its text while the program compiles: a start-up that uses it
// only copies the draws, and a text that breaks a rule of the record does not build.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/history/builtin_record_text.h"
#include "core/history/record_csv.h"

namespace tarvex {

namespace {

// Not constant: reaching it while the record is read at compile time stops the build there.
void BuiltinRecordBroken(const char*) {}

constexpr std::string_view TrimmedLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    return line;
}

// Hands out the non-empty lines of a text one by one, their line ends taken off.
class LineReader {
public:
    constexpr explicit LineReader(std::string_view text) : m_rest(text) {}

    constexpr bool Next(std::string_view& line) {
        while (!m_rest.empty()) {
            const std::size_t newline = m_rest.find('\n');
            line = TrimmedLine(m_rest.substr(0, newline));
            m_rest =
                newline == std::string_view::npos ? std::string_view{} : m_rest.substr(newline + 1);
            if (!line.empty()) return true;
        }
        return false;
    }

private:
    std::string_view m_rest;
};

// The lines after the header.
constexpr std::size_t DrawLines(std::string_view text) {
    LineReader lines(text);
    std::string_view line;
    std::size_t count = 0;
    while (lines.Next(line)) ++count;
    return count == 0 ? 0 : count - 1;
}

// A field of plain decimal digits, small enough for an int.
constexpr int DecimalField(std::string_view field) {
    if (field.empty() || field.size() > 6) BuiltinRecordBroken("a field is not a number 0..999999");
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') BuiltinRecordBroken("a field is not a number");
        value = value * 10 + (c - '0');
    }
    return value;
}

// The same rules as ParseRecordCsv: the header, then each DrawIndex in turn with five different
// card codes 1..52.
template <std::size_t kDraws>
consteval std::array<Draw, kDraws> ReadDraws(std::string_view text) {
    std::array<Draw, kDraws> draws{};
    LineReader lines(text);
    std::string_view line;
    if (!lines.Next(line) || line != kRecordCsvHeader) BuiltinRecordBroken("no header");
    for (std::size_t index = 0; index < kDraws; ++index) {
        lines.Next(line);
        std::array<int, 1 + kCardsPerDraw> fields{};
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const std::size_t comma = line.find(',');
            if ((comma == std::string_view::npos) != (f + 1 == fields.size())) {
                BuiltinRecordBroken("not an index and five card codes");
            }
            fields[f] = DecimalField(line.substr(0, comma));
            line = comma == std::string_view::npos ? std::string_view{} : line.substr(comma + 1);
        }
        if (fields[0] != static_cast<int>(index)) BuiltinRecordBroken("an index out of order");
        for (std::size_t i = 0; i < kCardsPerDraw; ++i) {
            const int code = fields[1 + i];
            if (!IsCard(code)) BuiltinRecordBroken("not a card code 1..52");
            for (std::size_t j = 0; j < i; ++j) {
                if (draws[index][j] == code) BuiltinRecordBroken("a card repeated in a draw");
            }
            draws[index][i] = static_cast<CardCode>(code);
        }
    }
    return draws;
}

constexpr std::array kBuiltinDraws = ReadDraws<DrawLines(kBuiltinRecordText)>(kBuiltinRecordText);

}  // namespace

std::string_view BuiltinRecordCsv() { return kBuiltinRecordText; }

DrawHistory BuiltinHistory() {
    return HistoryFromArchive(std::vector<Draw>(kBuiltinDraws.begin(), kBuiltinDraws.end()));
}

}  // namespace tarvex
