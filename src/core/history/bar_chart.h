// What a bar chart over the 52 cards draws inside its frame: the marks of its vertical scale and a
// bar per card. The four card charts (frequency, conjunction, 'OVERDUE', the archive's frequency
// chart) each compute one of these, and one painter draws it; only the colours are the screen's.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/history/cards.h"
#include "core/history/layout.h"

namespace tarvex {

// One mark of the vertical scale: a tick ending at the count axis and, for the values the scale
// writes out, the value beside it.
struct ScaleMark {
    int value = 0;
    Segment tick;
    std::optional<PlacedText> label;

    friend bool operator==(const ScaleMark&, const ScaleMark&) = default;
};

// One card's bar, up from the baseline, and the dotted guide that joins the count axis to its top.
struct CardBar {
    Segment bar;
    std::optional<Segment> guide;

    friend bool operator==(const CardBar&, const CardBar&) = default;
};

struct BarChart {
    std::vector<ScaleMark> marks;  // bottom up, each label drawn before its tick
    PlacedText baselineLabel;      // the value of the baseline, drawn after the marks
    // bars[c] for card c = 1..52, none for a card the chart leaves out; [0] unused. They are
    // painted from card 52 down to 1, so that each bar stands over the guides of the cards to its
    // right.
    std::array<std::optional<CardBar>, kDeckSize + 1> bars{};

    /* 1 <= card <= 52: the y of the card's bar top, 0 when the chart leaves the card out */
    int Top(int card) const {
        const std::optional<CardBar>& b = bars[static_cast<std::size_t>(card)];
        return b ? b->bar.y2 : 0;
    }
};

}  // namespace tarvex
