// The integer count chart shared by the card charts: a vertical scale that starts at the lowest
// count, labelled ticks every `step` counts, and a bar per card.
#pragma once

#include <span>
#include <vector>

#include "analyses/chart_parts.h"
#include "history/cards.h"
#include "history/draw_history.h"

namespace tarvex {

inline constexpr int kChartBaseline = 355;  // y of count "lowest" on the count charts

struct CountChartGeometry {
    int baseline = kChartBaseline;
    int height = 0;        // pixels the range from lowest to highest may fill
    int tickLimit = 0;     // ticks are stepped while their height stays below this
    int tickCutoff = 0;    // and kept only while it stays below this
    int excludedCard = 0;  // a card 1..52 left out of the range and the bars; 0 for none
};

struct ChartTick {
    int value = 0;  // the count the tick stands for
    int y = 0;      // y of the tick line
    bool labelled = false;
    friend bool operator==(const ChartTick&, const ChartTick&) = default;
};

struct CountChart {
    int highest = 0;  // never below 1
    int lowest = 0;
    int scale = 1;                 // pixels per count, at least 1
    int step = 1;                  // only multiples of the step carry a label
    std::vector<ChartTick> ticks;  // lowest + 1 upward, every one below the cut-off
    CardCounts barTop{};           // y of each bar's top; baseline + 1 marks a stub; 0 if excluded
};

// The y of a bar's top: a bar of no height is the one-pixel stub below the baseline.
constexpr int BarTop(int baseline, int height) {
    return height == 0 ? baseline + 1 : baseline - height;
}

CountChart CountChartOf(const CardCounts& counts, const CountChartGeometry& geometry);

// How many of the draws hold each card.
CardCounts CountCards(std::span<const Draw> draws);

/* 1 <= first <= last + 1, last <= 209: rows first..last of the window */
inline std::span<const Draw> WindowRows(const TwoYearWindow& window, int first, int last) {
    return {&window.Row(first), static_cast<std::size_t>(last - first + 1)};
}

}  // namespace tarvex
