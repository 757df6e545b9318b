/*
 * Turns the two-year window into a grid of marks in one pass over its rows. Each row adds a time
 * tick even when it has no cards, and each card found fills both the lookup table and the mark
 * list.
 */
#include "core/analyses/patterns.h"

namespace tarvex {

namespace {
constexpr int kMarkHeight = 5;
constexpr int kTimeTickTop = 350;
constexpr int kTimeTickBottom = 356;
constexpr int kIndicatedX = 588;
constexpr int kIndicatedY = 8;
constexpr int kSuitGap = 12;
constexpr int kSuitDrop = 3;
}  // namespace

PatternsFigures Patterns(const TwoYearWindow& window, int testedCard) {
    PatternsFigures f;
    f.testedCard = testedCard;
    f.marks.reserve(kWindowRows * kCardsPerDraw);
    f.timeTicks.reserve(kWindowRows);
    for (int k = 1; k <= kWindowRows; ++k) {
        const int x = PatternsColumnX(k);
        f.timeTicks.push_back({x, kTimeTickTop, x, kTimeTickBottom});
        for (CardCode c : window.Row(k)) {
            // A record shorter than two years leaves its first rows without cards.
            if (!IsCard(c)) continue;
            f.marked[c][static_cast<std::size_t>(k)] = true;
            const int top = PatternsRowTop(c);
            // Card 1 in row 1 gets {8, 30, 9, 35}: x is 3 * 1 + 5, top is 6 * 1 + 24.
            f.marks.push_back({k, c, c == testedCard, {x, top, x + 1, top + kMarkHeight}});
        }
    }
    f.indicatedLetter = {kIndicatedX, kIndicatedY, LetterAndBlank(testedCard)};
    f.suitX = kIndicatedX + kSuitGap;
    f.suitY = kIndicatedY + kSuitDrop;
    return f;
}

}  // namespace tarvex
