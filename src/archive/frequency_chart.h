// How often each card was drawn from the first draw up to a picked draw, and where the chart puts
// every tick, label and bar.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "analyses/frequency.h"
#include "history/draw_history.h"
#include "history/layout.h"

namespace tarvex {

inline constexpr double kArchiveChartMinScale = 0.1;  // pixels per count, at the least
inline constexpr int kArchiveChartBarTop = kChartBaseline - kFrequencyChartHeight;  // y 24

// One tick of the vertical axis: a line from (lineLeft, y) to (39, y), and for every step-th value
// its number, right-aligned in four characters, at (labelX, labelY).
struct ArchiveChartTick {
    int value = 0;
    int height = 0;    // pixels above the base row 355
    int y = 0;         // 355 - height
    int lineLeft = 0;  // 35 for a labelled tick, 37 for a short one
    bool labelled = false;
    int labelX = 0, labelY = 0;
    std::string label;  // empty when not labelled
};

// The bar of one card: a line from (x, 355) to (x, top), width 3; a dotted guide from (41, top) to
// (x, top) when the card is above the lowest count.
struct ArchiveChartBar {
    int count = 0;
    int x = 0;
    int height = 0;  // clamped to the chart's height
    int top = 0;     // 355 - height; 356 for a zero height, the one-pixel stub below the base row
    bool guide = false;
    bool clamped = false;  // the scale's floor would have carried the bar above the chart
};

struct FrequencyChartFigures {
    int lastIndex = 0;                        // the picked draw, the last one counted
    int drawsCounted = 0;                     // lastIndex + 1
    std::array<int, kDeckSize + 1> counts{};  // counts[c] for card c = 1..52; counts[0] unused
    int highest = 0;                          // at least 1
    int lowest = 0;
    double scale = 0;                                   // pixels per count, at least 0.1
    int step = 1;                                       // only multiples of the step carry a label
    std::vector<ArchiveChartTick> ticks;                // bottom up
    PlacedText lowestLabel;                             // the lowest count next to the base row
    std::array<ArchiveChartBar, kDeckSize + 1> bars{};  // bars[c] for card c = 1..52
    PlacedText fromText;                                // "Saturday January 2, 1993"
    PlacedText toText;                                  // the ChartEndText of the picked draw
};

// The chart counting archive entries 0..lastIndex. When every card has the same count the range
// is taken as one count: the chart keeps the scale of one tick 331 pixels up, every bar a stub.
/* 0 <= lastIndex < record.TotalDraws() */
FrequencyChartFigures FrequencyChart(const DrawRecord& record, int lastIndex);

}  // namespace tarvex
