// How often each card was drawn in one period of the two-year window, and where the chart puts it.
#pragma once

#include <array>
#include <vector>

#include "history/draw_history.h"

namespace tarvex {

inline constexpr int kChartBaseline = 355;  // y of count "lowest" on the count charts
inline constexpr int kFrequencyChartHeight = 331;

struct ChartTick {
    int value = 0;  // the count the tick stands for
    int y = 0;      // y of the tick line
    bool labelled = false;
};

struct FrequencyFigures {
    std::array<int, kDeckSize + 1> counts{};  // counts[c] for card c = 1..52; counts[0] unused
    int highest = 0;
    int lowest = 0;
    int scale = 1;  // pixels per count
    int step = 1;   // only multiples of the step carry a label
    std::vector<ChartTick> ticks;
    std::array<int, kDeckSize + 1>
        barTop{};  // y of each bar's top; 356 marks a stub at the baseline
};

// Bar x of card c = 1..52 on the count charts: the middle of its label column.
constexpr int CardBarX(int code) { return 44 + 11 * code; }

/* 1 <= period <= 5 */
FrequencyFigures Frequencies(const TwoYearWindow& window, int period);

}  // namespace tarvex
