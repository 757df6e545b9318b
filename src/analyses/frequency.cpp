/*
 * Counts the cards drawn in one period of the window and leaves the chart's scaling to
 * CountChartOf.
 */
#include "analyses/frequency.h"

#include <utility>

namespace tarvex {

namespace {
constexpr CountChartGeometry kFrequencyChart = {
    .baseline = kChartBaseline,
    .height = kFrequencyChartHeight,
    .tickLimit = 350,
    .tickCutoff = 335,
    .excludedCard = 0,
};
}  // namespace

FrequencyFigures Frequencies(const TwoYearWindow& window, int period) {
    FrequencyFigures f;
    // Every period ends at the window's last row, so the period changes only the start row.
    f.counts = CountCards(WindowRows(window, PeriodStartRow(period), kWindowRows));
    CountChart chart = CountChartOf(f.counts, kFrequencyChart);
    f.highest = chart.highest;
    f.lowest = chart.lowest;
    f.scale = chart.scale;
    f.step = chart.step;
    f.ticks = std::move(chart.ticks);
    f.barTop = chart.barTop;
    return f;
}

}  // namespace tarvex
