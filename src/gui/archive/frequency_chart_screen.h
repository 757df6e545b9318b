// Screen 11: how often each card was drawn from the first draw up to the draw picked on screen 5,
// as bars over the card row.
#pragma once

#include "core/archive/frequency_chart.h"
#include "gui/shell/analyzer_screen.h"

namespace tarvex {

class FrequencyChartScreen : public AnalyzerScreen {
public:
    FrequencyChartScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);
    void Paint(DeviceContext& dc) const override;
    std::vector<ScreenElement> Elements() const override;
    // As `tarvex-cli chart N` for the picked draw.
    std::string FiguresCsv() const override;

private:
    static QString ToolTipOfCard(const FrequencyChartFigures& f, int card);
};

}  // namespace tarvex
