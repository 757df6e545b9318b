// The two years' draws as a grid, one column per draw and one row per card, and the pick of a
// card by its row.
#pragma once

#include <array>
#include <vector>

#include "core/analyses/chart_parts.h"
#include "core/history/draw_history.h"

namespace tarvex {

inline constexpr int kNoPatternsPick = -1;  // the pending pick's y when none is pending
inline constexpr int kPatternsPickTop = 30;
inline constexpr int kPatternsPickBottom = 341;
inline constexpr int kPatternsRowPitch = 6;  // a card's five-pixel row and the gap below it
inline constexpr int kPatternsColumnPitch = 3;

/* 1 <= k <= 208: the x of draw k's column */
constexpr int PatternsColumnX(int k) { return kPatternsColumnPitch * k + 5; }
/* 1 <= c <= 52: the top of card c's row; the row is five pixels tall */
constexpr int PatternsRowTop(int c) { return kPatternsRowPitch * c + 24; }

// The card whose row (or the gap below it) holds y, or 0 outside the band that accepts clicks.
constexpr int PatternsCardAtY(int y) {
    if (y < kPatternsPickTop || y > kPatternsPickBottom) return 0;
    return (y - kPatternsPickTop) / kPatternsRowPitch + 1;
}

// The window row (1..208) whose column is the nearest to x: each column owns its own pixel and
// the one on either side. 0 left of the first column and right of the last.
constexpr int PatternsRowAtX(int x) {
    const int k = (x - PatternsColumnX(0) + 1) / kPatternsColumnPitch;
    if (x < PatternsColumnX(1) - 1 || k > kWindowRows) return 0;
    return k;
}

struct PatternMark {
    int row = 0;          // window row, 1..208
    int card = 0;         // 1..52
    bool tested = false;  // yellow for the indicated card, dark magenta otherwise
    ChartRect rect;       // a one-pixel-wide panel of pen width 1
};

struct PatternsFigures {
    int testedCard = 0;
    // marked[c][k]: card c was drawn in window row k.
    std::array<std::array<bool, kWindowRows + 1>, kDeckSize + 1> marked{};
    std::vector<PatternMark> marks;    // row by row, each row's cards in stored order
    std::vector<ChartLine> timeTicks;  // one under each column, oldest first
    ChartText indicatedLetter;         // the letter and a blank, at (588, 8)
    int suitX = 0;                     // the suit picture of the indicated card
    int suitY = 0;
};

/* 1 <= testedCard <= 52 */
PatternsFigures Patterns(const TwoYearWindow& window, int testedCard);

}  // namespace tarvex
