// The record as a CSV file for people and other programs: a header
// "index,date,card1,card2,card3,card4,card5", then one row per draw with its date as the calendar
// writes it. Written as RFC 4180 has it (CRLF, the date quoted for its comma); read with LF or
// CRLF.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/history/cards.h"
#include "core/history/draw_history.h"  // kMaxDraws

namespace tarvex {

inline constexpr std::string_view kTransferCsvHeader = "index,date,card1,card2,card3,card4,card5";

std::string TransferCsv(const std::vector<Draw>& draws);

struct TransferRow {
    std::int64_t line = 0;
    int index = 0;
    Draw draw{};
};

struct RowProblem {
    std::int64_t line = 0;  // 1 = the header line
    std::string reason;     // quotes at most kShownFieldLength bytes of a field

    friend bool operator==(const RowProblem&, const RowProblem&) = default;
};

// No more problems than this are named; the rest are only counted.
inline constexpr std::size_t kNamedProblems = 100;
// Longer than any line a transfer CSV needs; a longer one is refused without being kept.
inline constexpr std::size_t kLongestLine = 1024;
inline constexpr std::size_t kShownFieldLength = 32;
// No import reads more than this: a record of 32,767 draws as an export writes it is under 2 MB,
// so a file larger than this is no record (an endless input, a wrong file).
inline constexpr std::uint64_t kLargestTransferFile = std::uint64_t{16} << 20;
inline constexpr const char* kLargestTransferFileText = "16 MiB";

struct TransferParse {
    std::vector<TransferRow> rows;     // in file order
    std::vector<RowProblem> problems;  // the first kNamedProblems problems
    std::int64_t problemCount = 0;  // every line with a problem: none when every row may be applied

    bool Ok() const { return problemCount == 0; }
};

// Checks every row against a record of `recordedDraws` draws: an index 0..32766 seen once, five
// different codes 1..52, the date of that index, and no gap after the newest draw (rows past the
// newest must follow it one by one, in order). Takes the text a line at a time, so that what it
// keeps is bounded whatever it is given: no more rows than a record holds, no more than
// kNamedProblems problems.
class TransferReader {
public:
    explicit TransferReader(int recordedDraws) : m_nextNew(recordedDraws) {}

    // The next line, without its line feed (a carriage return before it is dropped here).
    void Line(std::string_view line);
    // The next line is longer than kLongestLine and was skipped unread.
    void LongLine();
    TransferParse Finish();

private:
    void Problem(std::string reason);

    TransferParse m_result;
    std::vector<bool> m_seen = std::vector<bool>(kMaxDraws);  // the indexes of rows taken
    int m_nextNew;  // the index the next added draw must carry
    std::int64_t m_lineNumber = 0;
    bool m_sawHeader = false;
    std::vector<std::string> m_fields;
};

// The same over a whole text.
TransferParse ParseTransferCsv(std::string_view text, int recordedDraws);

// The file at `source` handed to `reader` a line at a time, as an import reads it: a folder or a
// device is refused at once, and a file or FIFO past kLargestTransferFile bytes is read no
// further. Empty when the file was read to its end, otherwise the message that names it.
std::string ReadTransferFile(const std::filesystem::path& source, TransferReader& reader);

}  // namespace tarvex
