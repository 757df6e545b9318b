// The program's own ideas of which cards come next, each tried on every draw of the record it
// could have predicted: five cards picked from the draws before, and how many of them came.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/history/cards.h"

namespace tarvex {

inline constexpr int kDefaultBacktestWindow = 208;
inline constexpr std::uint64_t kBacktestSeed = 0x7A12BE5D;

// The windows a rule may look back over: the lengths of the periods 1..5, 208 down to 12.
bool IsBacktestWindow(int window);

// A rule's expected hits and p are printed with these decimals, wherever they are shown.
inline constexpr int kHitsExpectedDecimals = 2;
inline constexpr int kHitsPDecimals = 4;

struct BacktestRule {
    std::string rule;  // "hot", "cold", "overdue", "trend", "skipping", "random"
    int draws = 0;     // the draws predicted: every draw from DrawIndex `window` on
    int hits = 0;      // the cards of the five picked that the draw held, summed over the draws
    std::int64_t expectedNumerator = 0;  // expected = draws 25/52 = expectedNumerator / 52
    double expected = 0;
    double p = 1;  // twice the smaller tail of the exact law of hits (each a Hypergeometric(52,
                   // 5, 5) of its own, independent, since each draw is new to the five picked)
};

// Each rule picks five cards for draw i from the `window` draws before it, i - window .. i - 1,
// ties going to the lower code:
// - "hot": the five most often drawn; "cold": the five least often drawn;
// - "overdue": the five highest 'OVERDUE' ratings, the chart's own figures for a record that holds
//   only those draws (a window of 104 or 52 leaves the older spans empty, as a short record does,
//   which moves every rating alike and so keeps the spans it covers);
// - "trend": the five highest regression factors over the window, the regression chart's period
//   of that length (periods 1..5 for 208..12);
// - "skipping": the five whose own gaps give the highest chance now: over the skipping table of
//   the window (the period of that length), of the finished gaps at least as long as the draws
//   since the card was last drawn, the share that ended there (0 when there is none);
// - "random": five cards at random, from a fixed seed.
/* IsBacktestWindow(window); archive: DrawIndex 0 first */
std::vector<BacktestRule> Backtest(std::span<const Draw> archive, int window);

}  // namespace tarvex
