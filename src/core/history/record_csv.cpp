/*
 * Reads and writes the record as CSV text and quotes single fields. ParseRecordCsv goes line by
 * line and wants the header first, then rows whose index equals the number of draws read so far,
 * so indexes run from 0 without gaps. It stops at the first fault but leaves the draws read before
 * it in the result, so callers must look at error before using them.
 */
#include "core/history/record_csv.h"

#include <charconv>

namespace tarvex {

namespace {

// Dropping the carriage return lets CRLF text match the header exactly. Leading spaces stay and
// make the line fail.
std::string_view TrimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    return line;
}

bool ParseInt(std::string_view field, int& value) {
    const char* end = field.data() + field.size();
    auto [ptr, ec] = std::from_chars(field.data(), end, value);
    // The ptr test refuses trailing characters such as 12x. A minus sign does parse; the index
    // comparison or IsCard turns negative values away later.
    return ec == std::errc{} && ptr == end && !field.empty();
}

}  // namespace

RecordParse ParseRecordCsv(std::string_view text) {
    RecordParse result;
    int lineNumber = 0;
    bool sawHeader = false;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = TrimLineEnd(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Counted before blank lines are skipped, so messages give the line's place in the whole
        // text.
        ++lineNumber;
        if (line.empty()) continue;
        const auto where = [lineNumber] { return "line " + std::to_string(lineNumber) + ": "; };
        if (!sawHeader) {
            if (line != kRecordCsvHeader) {
                result.error =
                    where() + "expected the header \"" + std::string(kRecordCsvHeader) + "\"";
                return result;
            }
            sawHeader = true;
            continue;
        }
        int fields[6];
        int count = 0;
        while (count < 6) {
            const std::size_t comma = line.find(',');
            if (!ParseInt(line.substr(0, comma), fields[count])) break;
            ++count;
            if (comma == std::string_view::npos) {
                line = {};
                break;
            }
            line = line.substr(comma + 1);
        }
        // A missing field or one that is no number leaves count below 6, while text after a sixth
        // comma remains in line.
        if (count != 6 || !line.empty()) {
            result.error = where() + "expected an index and five card codes";
            return result;
        }
        if (fields[0] != static_cast<int>(result.draws.size())) {
            result.error = where() + "index " + std::to_string(fields[0]) +
                           " out of order, expected " + std::to_string(result.draws.size());
            return result;
        }
        Draw draw{};
        for (int i = 0; i < kCardsPerDraw; ++i) {
            const int code = fields[i + 1];
            // A code out of range becomes 0 before it is narrowed to eight bits; otherwise 257
            // would wrap to 1 and pass as Clubs 2. DrawError then refuses the 0, so its message
            // shows 0 instead of the code in the text.
            draw[static_cast<std::size_t>(i)] = static_cast<CardCode>(IsCard(code) ? code : 0);
        }
        const std::string drawError = DrawError(draw);
        if (!drawError.empty()) {
            result.error = where() + drawError;
            return result;
        }
        result.draws.push_back(draw);
    }
    if (!sawHeader) result.error = "the record is empty: no header line";
    return result;
}

std::string RecordCsv(const std::vector<Draw>& draws) {
    std::string text(kRecordCsvHeader);
    text += '\n';
    for (std::size_t i = 0; i < draws.size(); ++i) {
        text += std::to_string(i);
        for (CardCode c : draws[i]) {
            text += ',';
            text += std::to_string(c);
        }
        text += '\n';
    }
    return text;
}

std::string CsvField(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string quoted = "\"";
    for (char c : field) {
        // A quote inside the field is written twice: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

}  // namespace tarvex
