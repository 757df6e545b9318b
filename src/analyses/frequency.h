// How often each card was drawn in one period of the two-year window, and where the chart puts it.
#pragma once

#include <array>
#include <vector>

#include "analyses/count_chart.h"
#include "history/card_columns.h"
#include "history/draw_history.h"

namespace tarvex {

inline constexpr int kFrequencyChartHeight = 331;

struct FrequencyFigures {
    CardCounts counts{};  // counts[c] for card c = 1..52; counts[0] unused
    int highest = 0;
    int lowest = 0;
    int scale = 1;  // pixels per count
    int step = 1;   // only multiples of the step carry a label
    std::vector<ChartTick> ticks;
    CardCounts barTop{};  // y of each bar's top; 356 marks a stub at the baseline
};

/* 1 <= period <= 5 */
FrequencyFigures Frequencies(const TwoYearWindow& window, int period);

}  // namespace tarvex
