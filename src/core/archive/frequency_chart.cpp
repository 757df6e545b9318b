/*
 * Tallies the cards of archive draws 0 through lastIndex, lets CountChartOf turn the tallies into
 * the chart, and adds two captions; the first is fixed because counting starts at draw 0.
 */
#include "core/archive/frequency_chart.h"

#include "core/archive/date_selection.h"

namespace tarvex {

FrequencyChartFigures FrequencyChart(const DrawRecord& record, int lastIndex) {
    CardCounts counts{};
    for (int i = 0; i <= lastIndex; ++i) {
        for (CardCode c : record.ArchiveDraw(i)) ++counts[c];
    }
    FrequencyChartFigures f{CountChartOf(counts, kArchiveChartGeometry)};
    f.lastIndex = lastIndex;
    f.drawsCounted = lastIndex + 1;
    f.fromText = {51, 395, "Saturday January 2, 1993"};
    f.toText = {51, 415, ChartEndText(lastIndex)};
    return f;
}

}  // namespace tarvex
