/*
 * Counts how often each card came up in the same draws as a tested card over one period, and turns
 * the counts into the texts, lines and bars of a chart, without painting anything. Conjunction
 * counts the window's rows first, has CountChartOf scale the counts, then places marks and bars
 * from the result. The two pick functions serve the mouse: one keeps a click's x if it hits a
 * column, the other turns that x back into a card.
 */
#include "analyses/conjunction.h"

#include "history/card_columns.h"

namespace tarvex {

namespace {

// Indexed by period - 1, so the period must lie within 1 to kPeriods.
constexpr const char* kPeriodCaptions[kPeriods] = {
    "Past 2 Years - 208 Draws", "Past Year - 104 Draws",   "Past 6 Months - 52 Draws",
    "Past 3 Months - 26 Draws", "Past 6 Weeks - 12 Draws",
};

// The pick area: the 52 card columns, from near the chart's top down to the suit symbols.
constexpr int kPickTop = 31;
constexpr int kPickBottom = 392;

constexpr int kDrawnX = 558;
constexpr int kTimesX = 590;
constexpr int kNumberWidth = 3;

constexpr int kLabelX = 8;
constexpr int kLabelAboveTick = 8;
constexpr int kBaselineLabelY = 348;
constexpr int kTickLeft = 36;
constexpr int kTickRight = 40;
constexpr int kGuideLeft = 44;

constexpr CountChartGeometry ChartGeometry(int testedCard) {
    return {.baseline = kChartBaseline,
            .height = kConjunctionChartHeight,
            .tickLimit = 360,
            .tickCutoff = 340,
            .excludedCard = testedCard};
}

}  // namespace

int ConjunctionPickTest(int x, int y) {
    const bool inside = CardAtX(x) != 0 && y >= kPickTop && y <= kPickBottom;
    return inside ? x : kNoPick;
}

int CardOfConjunctionPick(int pickX) { return pickX == kNoPick ? 0 : CardAtX(pickX); }

ConjunctionFigures Conjunction(const TwoYearWindow& window, int testedCard, int period) {
    ConjunctionFigures f;
    f.testedCard = testedCard;
    for (const Draw& draw : WindowRows(window, PeriodStartRow(period), kWindowRows)) {
        if (!DrawHas(draw, testedCard)) continue;
        for (CardCode c : draw) ++f.counts[c];
    }
    // A draw holds a card at most once, so the tested card's own count is the number of draws that
    // had it. With 3 such draws, drawn is 3 and the other counts add up to 12. It is then zeroed,
    // so that it doesn't stand among the partners' counts.
    f.drawn = f.counts[static_cast<std::size_t>(testedCard)];
    f.counts[static_cast<std::size_t>(testedCard)] = 0;
    f.chart = CountChartOf(f.counts, ChartGeometry(testedCard));

    f.caption = {kConjunctionCaptionX, kConjunctionHeaderY, kPeriodCaptions[period - 1]};
    f.drawnText = {kDrawnX, kConjunctionHeaderY, PaddedNumber(f.drawn, kNumberWidth)};
    f.times = {kTimesX, kConjunctionHeaderY, f.drawn == 1 ? "Time" : "Times"};

    // Only the counts on the step are marked; the others get neither text nor tick.
    for (const ChartTick& t : f.chart.ticks) {
        if (!t.labelled) continue;
        f.marks.push_back({t.value,
                           {kLabelX, t.y - kLabelAboveTick, PaddedNumber(t.value, kNumberWidth)},
                           {kTickLeft, t.y, kTickRight, t.y}});
    }
    f.baselineLabel = {kLabelX, kBaselineLabelY, PaddedNumber(f.chart.lowest, kNumberWidth)};

    for (int c = kDeckSize; c >= 1; --c) {
        if (c == testedCard) continue;
        const int x = CardColumnX(c);
        const int top = f.chart.barTop[static_cast<std::size_t>(c)];
        CardBar bar{c, {x, kChartBaseline, x, top}, false, {}};
        // A card at the lowest count gets no guide line; the baseline label already gives its
        // number.
        if (f.counts[static_cast<std::size_t>(c)] != f.chart.lowest) {
            bar.guided = true;
            bar.guide = {kGuideLeft, top, x, top};
        }
        f.bars.push_back(bar);
    }
    return f;
}

}  // namespace tarvex
