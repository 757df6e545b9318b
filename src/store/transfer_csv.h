// The record as a CSV file for people and other programs: a header
// "index,date,card1,card2,card3,card4,card5", then one row per draw with its date as the calendar
// writes it. Written as RFC 4180 has it (CRLF, the date quoted for its comma); read with LF or
// CRLF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "history/cards.h"
#include "history/draw_history.h"  // kMaxDraws

namespace tarvex {

inline constexpr std::string_view kTransferCsvHeader = "index,date,card1,card2,card3,card4,card5";

std::string TransferCsv(const std::vector<Draw>& draws);

struct TransferRow {
    int line = 0;
    int index = 0;
    Draw draw{};
};

struct RowProblem {
    int line = 0;  // 1 = the header line
    std::string reason;

    friend bool operator==(const RowProblem&, const RowProblem&) = default;
};

struct TransferParse {
    std::vector<TransferRow> rows;     // in file order
    std::vector<RowProblem> problems;  // empty when every row may be applied
};

// Checks every row against a record of `recordedDraws` draws: an index 0..32766 seen once, five
// different codes 1..52, the date of that index, and no gap after the newest draw (rows past the
// newest must follow it one by one, in order).
TransferParse ParseTransferCsv(std::string_view text, int recordedDraws);

}  // namespace tarvex
