#include "core/analyses/conjunction.h"

#include "core/history/card_columns.h"

namespace tarvex {

namespace {

constexpr const char* kPeriodCaptions[kPeriods] = {
    "Past 2 Years - 208 Draws", "Past Year - 104 Draws",   "Past 6 Months - 52 Draws",
    "Past 3 Months - 26 Draws", "Past 6 Weeks - 12 Draws",
};

// The pick area: the 52 card columns, from near the chart's top down to the suit symbols.

constexpr int kDrawnX = 558;
constexpr int kDrawnWidth = 3;
constexpr int kTimesX = 590;

// Labelled at x 8, three wide, the lowest at (8, 348); only the written-out values get a tick, from
// x 36 to the count axis; guides from x 44.
constexpr CountChartGeometry ChartGeometry(int testedCard) {
    return {.height = kConjunctionChartHeight,
            .scaleRule = ChartScaleRule::kWholePixels,
            .tickLimit = 360,
            .tickCutoff = 340,
            .excludedCard = testedCard,
            .labelX = 8,
            .labelWidth = 3,
            .baselineLabelY = 348,
            .longTickLeft = 36,
            .shortTickLeft = 0,
            .tickRight = 40,
            .guideLeft = 44};
}

}  // namespace

int ConjunctionPickTest(int x, int y) {
    const bool inside = CardAtX(x) != 0 && y >= kConjunctionPickTop && y <= kConjunctionPickBottom;
    return inside ? x : kNoPick;
}

int CardOfConjunctionPick(int pickX) { return pickX == kNoPick ? 0 : CardAtX(pickX); }

ConjunctionFigures Conjunction(const TwoYearWindow& window, int testedCard, int period) {
    CardCounts counts{};
    for (const Draw& draw : WindowRows(window, PeriodStartRow(period), kWindowRows)) {
        if (!DrawHas(draw, testedCard)) continue;
        for (CardCode c : draw) ++counts[c];
    }
    const int drawn = counts[static_cast<std::size_t>(testedCard)];
    counts[static_cast<std::size_t>(testedCard)] = 0;

    ConjunctionFigures f{CountChartOf(counts, ChartGeometry(testedCard))};
    f.testedCard = testedCard;
    f.drawn = drawn;
    f.caption = {kConjunctionCaptionX, kConjunctionHeaderY, kPeriodCaptions[period - 1]};
    f.drawnText = {kDrawnX, kConjunctionHeaderY, PaddedNumber(drawn, kDrawnWidth)};
    f.times = {kTimesX, kConjunctionHeaderY, drawn == 1 ? "Time" : "Times"};
    return f;
}

}  // namespace tarvex
