/*
 * Writes the record as CSV text and reads such text back, checking it row by row. TransferReader
 * takes one line per call: the first line that is not blank must be the header, and each later one
 * is split, parsed and checked, ending either as a row or as one problem. The line number, the
 * seen indexes and the next new index carry over between calls, so lines must come in file order
 * and Finish must come last. A problem does not stop the reading, so one pass reports the faults
 * of many lines.
 */
#include "core/store/transfer_csv.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "core/history/calendar.h"

namespace tarvex {

namespace {

constexpr int kColumns = 7;
constexpr int kDateColumn = 1;
constexpr int kFirstCardColumn = 2;

// Splits one line into fields; false when a quote is left open or stray text follows one. The
// strings of `fields` are reused from line to line.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields) {
    std::size_t count = 0;
    auto next = [&]() -> std::string& {
        // Growing the vector may move its strings, so a reference from an earlier call must not be
        // used after this one.
        if (count == fields.size()) fields.emplace_back();
        std::string& field = fields[count++];
        field.clear();
        return field;
    };
    std::size_t i = 0;
    while (true) {
        std::string& field = next();
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (true) {
                // A quote followed directly by another stands for one quote character: "a""b" in
                // the file yields a"b. Any other quote closes the field.
                const std::size_t quote = line.find('"', i);
                if (quote == std::string_view::npos) return false;
                field.append(line.substr(i, quote - i));
                i = quote + 1;
                if (i < line.size() && line[i] == '"') {
                    field += '"';
                    ++i;
                    continue;
                }
                break;
            }
            if (i < line.size() && line[i] != ',') return false;
        } else {
            const std::size_t comma = line.find(',', i);
            const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
            const std::string_view text = line.substr(i, end - i);
            // A quote inside an unquoted field, as in ab"c, refuses the whole line.
            if (text.find('"') != std::string_view::npos) return false;
            field.assign(text);
            i = end;
        }
        // A line that ends in a comma does not stop here: for `1,` the index moves to 2, and one
        // more pass adds an empty second field.
        if (i >= line.size()) {
            // Drops strings left from a longer earlier line, so that fields.size() is the count of
            // this line.
            fields.resize(count);
            return true;
        }
        ++i;  // the comma
    }
}

// Reads the whole field as a wide number, so that 257 stays 257 and is refused as a card rather
// than wrapping to a byte.
bool ParseWide(std::string_view field, std::int64_t& value) {
    const char* end = field.data() + field.size();
    auto [ptr, ec] = std::from_chars(field.data(), end, value);
    // from_chars stops at the first character that is no digit, so `12x` parses as 12 but leaves
    // ptr short of the end and is refused. A number too large for 64 bits is refused through ec.
    return !field.empty() && ec == std::errc{} && ptr == end;
}

// A field as a problem quotes it: cut short, and not in the middle of a UTF-8 sequence.
std::string Shown(std::string_view field) {
    if (field.size() <= kShownFieldLength) return std::string(field);
    // With a two-byte character at bytes 31 and 32, byte 32 is a continuation byte, so the cut
    // steps back to 31 and the character is left out whole.
    std::size_t cut = kShownFieldLength;
    while (cut > 0 && (static_cast<unsigned char>(field[cut]) & 0xC0) == 0x80) --cut;
    return std::string(field.substr(0, cut)) + "...";
}

}  // namespace

std::string TransferCsv(const std::vector<Draw>& draws) {
    // Written straight into one buffer sized for the longest rows, then cut to what was written:
    // an export is mostly this loop.
    constexpr std::size_t kLongestNumber = 11;  // an int's digits and sign
    // In order: the index, the comma and opening quote, the date, the closing quote, a comma and
    // number for each card, and the CRLF. The writes below check no bounds, so this sum must grow
    // with any change to the row format.
    constexpr std::size_t kLongestRow = kLongestNumber + 2 + kLongestDrawDateText + 1 +
                                        std::size_t{kCardsPerDraw} * (1 + kLongestNumber) + 2;
    constexpr std::string_view kRowEnd = "\r\n";
    std::string text(kTransferCsvHeader.size() + kRowEnd.size() + draws.size() * kLongestRow, '\0');
    char* out = text.data();
    const auto put = [&out](std::string_view part) {
        std::memcpy(out, part.data(), part.size());
        out += part.size();
    };
    const auto putNumber = [&out](int value) {
        // to_chars writes no terminator and returns the end of the digits, which becomes the next
        // write position.
        out = std::to_chars(out, out + kLongestNumber, value).ptr;
    };
    put(kTransferCsvHeader);
    put(kRowEnd);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const int index = static_cast<int>(i);
        putNumber(index);
        // The date quoted as CsvField quotes it, for its comma: its names hold no quote to double.
        put(",\"");
        out = WriteDrawDateText(out, index);
        *out++ = '"';
        for (CardCode c : draws[i]) {
            *out++ = ',';
            putNumber(c);
        }
        put(kRowEnd);
    }
    // Removes the unused zero bytes that shorter rows leave at the end of the buffer.
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

void TransferReader::Problem(std::string reason) {
    ++m_result.problemCount;
    // The count above goes on past kNamedProblems, so Ok() stays right when the list is full.
    if (m_result.problems.size() < kNamedProblems) {
        m_result.problems.push_back(RowProblem{m_lineNumber, std::move(reason)});
    }
}

void TransferReader::LongLine() {
    ++m_lineNumber;
    // An overlong first line takes the place of the header, so it gives one problem and the next
    // line is read as a row.
    if (!m_sawHeader) {
        m_sawHeader = true;
        Problem("expected the header \"" + std::string(kTransferCsvHeader) + "\"");
        return;
    }
    Problem("the line is longer than " + std::to_string(kLongestLine) +
            " bytes, longer than any row of a record");
}

void TransferReader::Line(std::string_view line) {
    ++m_lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines are skipped but have been counted, so later line numbers still match the file.
    if (line.empty()) return;
    if (line.size() > kLongestLine) {
        // LongLine counts the line itself; without this step it would be counted twice.
        --m_lineNumber;
        LongLine();
        return;
    }
    if (!m_sawHeader) {
        m_sawHeader = true;
        // A wrong header is reported once, and the lines after it are still checked as rows.
        if (line != kTransferCsvHeader) {
            Problem("expected the header \"" + std::string(kTransferCsvHeader) + "\"");
        }
        return;
    }
    std::vector<std::string>& fields = m_fields;
    if (!SplitCsvLine(line, fields)) {
        Problem("a quoted field is not closed or is followed by other text");
        return;
    }
    if (fields.size() != kColumns) {
        Problem("expected 7 fields (index, date and five cards), found " +
                std::to_string(fields.size()));
        return;
    }
    std::int64_t index = 0;
    if (!ParseWide(fields[0], index)) {
        Problem("index '" + Shown(fields[0]) + "' is not a whole number");
        return;
    }
    // Tested while still 64 bits wide, so the cast to int below loses nothing and the index fits
    // m_seen.
    if (index < 0 || index >= kMaxDraws) {
        Problem("index " + std::to_string(index) + " is outside 0..32766: a record holds at " +
                "most 32,767 draws");
        return;
    }
    const int drawIndex = static_cast<int>(index);
    Draw draw{};
    std::string cardProblem;
    for (int i = 0; i < kCardsPerDraw && cardProblem.empty(); ++i) {
        const std::string& field = fields[static_cast<std::size_t>(kFirstCardColumn + i)];
        // A code outside 0..kDeckSize is passed to IsCard as 0, because a plain cast could wrap:
        // 4294967297 would become 1 and pass as a card.
        std::int64_t code = 0;
        if (!ParseWide(field, code)) {
            cardProblem =
                "card " + std::to_string(i + 1) + " '" + Shown(field) + "' is not a whole number";
        } else if (!IsCard(code < 0 || code > kDeckSize ? 0 : static_cast<int>(code))) {
            cardProblem = "card " + std::to_string(i + 1) + " is " + std::to_string(code) +
                          ", not a card code 1..52";
        } else {
            draw[static_cast<std::size_t>(i)] = static_cast<CardCode>(code);
        }
    }
    // DrawError sees the draw only when all its cards were parsed; before that some would still be
    // zero.
    if (cardProblem.empty()) cardProblem = DrawError(draw);
    if (!cardProblem.empty()) {
        Problem(cardProblem);
        return;
    }
    const std::string date = DrawDateText(drawIndex);
    if (fields[kDateColumn] != date) {
        Problem("date \"" + Shown(fields[kDateColumn]) + "\" is not the date of draw index " +
                std::to_string(drawIndex) + ", \"" + date + "\"");
        return;
    }
    if (m_seen[static_cast<std::size_t>(drawIndex)]) {
        Problem("index " + std::to_string(drawIndex) + " appears a second time");
        return;
    }
    // Set before the gap test, so an index refused for a gap is reported as a repeat if it comes
    // again.
    m_seen[static_cast<std::size_t>(drawIndex)] = true;
    if (drawIndex > m_nextNew) {
        Problem("index " + std::to_string(drawIndex) + " leaves a gap: the next new draw is " +
                std::to_string(m_nextNew));
        return;
    }
    // Indexes below m_nextNew belong to draws already recorded or added and do not move it. With
    // 10 recorded draws, row 3 is taken, row 10 moves the next index to 11, and row 12 is then
    // refused as a gap.
    if (drawIndex == m_nextNew) ++m_nextNew;
    m_result.rows.push_back(TransferRow{m_lineNumber, drawIndex, draw});
}

TransferParse TransferReader::Finish() {
    if (!m_sawHeader) {
        m_lineNumber = 1;
        Problem("the file is empty: no header line");
    }
    // Moves the result out, so the reader is not to be used after this.
    return std::move(m_result);
}

TransferParse ParseTransferCsv(std::string_view text, int recordedDraws) {
    TransferReader reader(recordedDraws);
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        reader.Line(text.substr(0, newline));
        // Text that ends in a line feed leaves nothing here, so no extra blank line is passed on.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    }
    return reader.Finish();
}

}  // namespace tarvex
