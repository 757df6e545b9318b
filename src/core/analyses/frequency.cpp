/*
 * Counts a period's rows, from its start to the window's last, and charts them.
 */
#include "core/analyses/frequency.h"

namespace tarvex {

FrequencyFigures Frequencies(const TwoYearWindow& window, int period) {
    return CountChartOf(CountCards(WindowRows(window, PeriodStartRow(period), kWindowRows)),
                        kFrequencyChartGeometry);
}

}  // namespace tarvex
