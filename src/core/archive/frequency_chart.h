// How often each card was drawn from the first draw up to a picked draw, and where the chart puts
// every tick, label and bar.
#pragma once

#include "core/analyses/frequency.h"
#include "core/history/draw_history.h"
#include "core/history/layout.h"

namespace tarvex {

inline constexpr int kArchiveChartBarTop = kChartBaseline - kFrequencyChartHeight;  // y 24

// The archive's chart: labelled at x 3, four wide, the lowest at (3, 355); long ticks from x 35,
// short ones from 37; guides from x 41; the scale exact, not whole pixels.
inline constexpr CountChartGeometry kArchiveChartGeometry = {
    .height = kFrequencyChartHeight,
    .scaleRule = ChartScaleRule::kExact,
    .tickLimit = 350,
    .tickCutoff = 335,
    .excludedCard = 0,
    .labelX = 3,
    .labelWidth = 4,
    .baselineLabelY = kChartBaseline,
    .longTickLeft = 35,
    .shortTickLeft = 37,
    .tickRight = 39,
    .guideLeft = 41,
};

struct FrequencyChartFigures : CountChart {
    int lastIndex = 0;      // the picked draw, the last one counted
    int drawsCounted = 0;   // lastIndex + 1
    PlacedText fromText{};  // "Saturday January 2, 1993"
    PlacedText toText{};    // the ChartEndText of the picked draw
};

// The chart counting archive entries 0..lastIndex. When every card has the same count the range
// is taken as one count: the chart keeps the scale of one tick 331 pixels up, every bar a stub.
/* 0 <= lastIndex < record.TotalDraws() */
FrequencyChartFigures FrequencyChart(const DrawRecord& record, int lastIndex);

}  // namespace tarvex
