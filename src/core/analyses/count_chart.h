// The count charts over the 52 cards (the frequency analyzer, the conjunction analyzer, the
// archive's frequency chart): a vertical scale that starts at the lowest count, ticks for the
// counts above it with every step-th written out, and a bar per card.
#pragma once

#include <array>
#include <span>

#include "core/analyses/chart_parts.h"
#include "core/history/bar_chart.h"
#include "core/history/cards.h"
#include "core/history/draw_history.h"

namespace tarvex {

inline constexpr int kChartBaseline = 355;  // y of the count "lowest" on the card charts

// How a scale's pixels per count are found from the range between the highest and the lowest
// count.
enum class ChartScaleRule {
    kWholePixels,  // the height over the range, truncated to whole pixels, at least 1
    kExact,        // the height over the range exactly, at least 0.1
};

// Where one count chart stands; everything else about it follows from its counts.
struct CountChartGeometry {
    int height = 0;  // pixels the range from lowest to highest may fill
    ChartScaleRule scaleRule = ChartScaleRule::kWholePixels;
    int tickLimit = 0;     // ticks are stepped while the last one plus the scale stays below this
    int tickCutoff = 0;    // and kept only while their height stays below this
    int excludedCard = 0;  // a card 1..52 left out of the range and the bars; 0 for none
    int labelX = 0;        // the scale's numbers, right-aligned in labelWidth characters from x
    int labelWidth = 0;
    int baselineLabelY = 0;  // the top of the lowest count's number
    int longTickLeft = 0;    // a tick of a written-out value
    int shortTickLeft = 0;   // the tick of any other value; 0: such values get no tick
    int tickRight = 0;
    int guideLeft = 0;  // where a bar's guide leaves the count axis
};

struct CountChart {
    CardCounts counts{};  // counts[c] for card c = 1..52; counts[0] unused
    int highest = 0;      // never below 1
    int lowest = 0;
    double scale = 1;  // pixels per count; a whole number under ChartScaleRule::kWholePixels
    int step = 1;      // only multiples of the step are written out
    BarChart drawing;  // a bar for every card but the excluded one
    // clamped[c]: card c's bar stops at the top of the chart, short of its count (past 3,310
    // counts of range under ChartScaleRule::kExact).
    std::array<bool, kDeckSize + 1> clamped{};
};

// The y of a bar's top: a bar of no height is the one-pixel stub below the baseline.
constexpr int BarTop(int baseline, int height) {
    return height == 0 ? baseline + 1 : baseline - height;
}

// The chart of `counts`. When every count is equal the range is taken as one count: one tick at
// the top of the range, every bar a stub. A bar never rises above the chart's height.
CountChart CountChartOf(const CardCounts& counts, const CountChartGeometry& geometry);

// How many of the draws hold each card.
CardCounts CountCards(std::span<const Draw> draws);

/* 1 <= first <= last + 1, last <= 209: rows first..last of the window */
inline std::span<const Draw> WindowRows(const TwoYearWindow& window, int first, int last) {
    return {&window.Row(first), static_cast<std::size_t>(last - first + 1)};
}

}  // namespace tarvex
