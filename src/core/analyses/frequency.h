// How often each card was drawn in one period of the two-year window, and where the chart puts it.
#pragma once

#include "core/analyses/count_chart.h"
#include "core/history/draw_history.h"

namespace tarvex {

inline constexpr int kFrequencyChartHeight = 331;

// The Frequency Analyzer's chart: the counts of the period, labelled at x 8, three wide, the
// lowest at (8, 350); long ticks from x 35, short ones from 37; guides from x 41.
inline constexpr CountChartGeometry kFrequencyChartGeometry = {
    .height = kFrequencyChartHeight,
    .scaleRule = ChartScaleRule::kWholePixels,
    .tickLimit = 350,
    .tickCutoff = 335,
    .excludedCard = 0,
    .labelX = 8,
    .labelWidth = 3,
    .baselineLabelY = 350,
    .longTickLeft = 35,
    .shortTickLeft = 37,
    .tickRight = 39,
    .guideLeft = 41,
};

using FrequencyFigures = CountChart;

/* 1 <= period <= 5 */
FrequencyFigures Frequencies(const TwoYearWindow& window, int period);

}  // namespace tarvex
