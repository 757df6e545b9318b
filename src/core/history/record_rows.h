// The rows `tarvex-cli record` writes: its header, and one draw as its index, its date and its five
// cards, a card not entered yet (0) an empty field.
#pragma once

#include <string>

#include "core/history/calendar.h"
#include "core/history/cards.h"
#include "core/history/csv_line.h"

namespace tarvex {

inline std::string RecordRowsHeader() {
    return CsvLine({"index", "date", "card1", "card2", "card3", "card4", "card5"});
}

/* 0 <= index */
inline std::string RecordRow(int index, const Draw& cards) {
    const auto card = [&](std::size_t i) {
        return cards[i] == 0 ? std::string() : std::to_string(cards[i]);
    };
    return CsvLine(
        {std::to_string(index), DrawDateText(index), card(0), card(1), card(2), card(3), card(4)});
}

}  // namespace tarvex
