// The record as text: a header line "index,card1,card2,card3,card4,card5", then one line per draw,
// DrawIndex 0 first, its five codes in stored order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/history/cards.h"
#include "core/history/draw_history.h"

namespace tarvex {

inline constexpr std::string_view kRecordCsvHeader = "index,card1,card2,card3,card4,card5";

struct RecordParse {
    std::vector<Draw> draws;
    std::string error;  // empty when the whole text was read; otherwise names the line at fault
};

RecordParse ParseRecordCsv(std::string_view text);

std::string RecordCsv(const std::vector<Draw>& draws);

// One CSV field as RFC 4180 writes it: as it is, or in double quotes with its quotes doubled
// when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view field);

// The record the program carries, compiled in from resources/builtin-record.csv: its text, and
// its draws as read from that text when the program was built.
std::string_view BuiltinRecordCsv();
DrawHistory BuiltinHistory();

}  // namespace tarvex
