// The record as text: a header line "index,card1,card2,card3,card4,card5", then one line per draw,
// DrawIndex 0 first, its five codes in stored order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "history/cards.h"
#include "history/draw_history.h"

namespace tarvex {

inline constexpr std::string_view kRecordCsvHeader = "index,card1,card2,card3,card4,card5";

struct RecordParse {
    std::vector<Draw> draws;
    std::string error;  // empty when the whole text was read; otherwise names the line at fault
};

RecordParse ParseRecordCsv(std::string_view text);

std::string RecordCsv(const std::vector<Draw>& draws);

// The record the program carries, compiled in from resources/builtin-record.csv.
std::string_view BuiltinRecordCsv();
DrawHistory BuiltinHistory();

}  // namespace tarvex
