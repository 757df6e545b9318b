// Which cards are drawn together with the tested card in one period of the two-year window, and
// what the conjunction chart draws for it.
#pragma once

#include "core/analyses/chart_parts.h"
#include "core/analyses/count_chart.h"
#include "core/history/draw_history.h"
#include "core/history/layout.h"

namespace tarvex {

inline constexpr int kConjunctionChartHeight = 317;

// Where the tested card's header stands on the caption line.
inline constexpr int kConjunctionHeaderY = 5;
inline constexpr int kConjunctionCaptionX = 230;
inline constexpr int kConjunctionCardLabelX = 420;  // "Card:"
inline constexpr int kConjunctionLetterX = 465;
inline constexpr int kConjunctionSuitX = 477;
inline constexpr int kConjunctionSuitY = 8;
inline constexpr int kConjunctionDrawnLabelX = 510;  // "Drawn:"

// The band of the chart where a click picks a card, inclusive.
inline constexpr int kConjunctionPickTop = 31;
inline constexpr int kConjunctionPickBottom = 392;

// What a left click at (x, y) leaves in ConjunctionPickX: x when the click is over a card's column
// within the chart, otherwise kNoPick (and nothing is redrawn).
int ConjunctionPickTest(int x, int y);

// The card a pending pick makes the tested card, or 0 when none is pending.
int CardOfConjunctionPick(int pickX);

// Both at once: the card a click at (x, y) picks, or 0 when it picks none.
inline int ConjunctionPickCard(int x, int y) {
    return CardOfConjunctionPick(ConjunctionPickTest(x, y));
}

// The conjunction chart over the 51 cards other than the tested one: the counts of the draws
// shared with it.
struct ConjunctionFigures : CountChart {
    int testedCard = 0;  // its own count is 0 and it has no bar
    int drawn = 0;       // draws of the period that hold the tested card

    ChartText caption{};    // the period, at (230, 5)
    ChartText drawnText{};  // the drawn number, 3 wide, at (558, 5)
    ChartText times{};      // "Time" or "Times", at (590, 5)
};

/* 1 <= testedCard <= 52, 1 <= period <= 5 */
ConjunctionFigures Conjunction(const TwoYearWindow& window, int testedCard, int period);

}  // namespace tarvex
