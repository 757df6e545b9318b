// Screen 4: how far each card has fallen behind its share of the two years' draws, recent draws
// weighing more, as bars over the card row on a fixed scale of 0 to 10.
#pragma once

#include "core/analyses/overdue.h"
#include "gui/shell/analyzer_screen.h"

namespace tarvex {

class OverdueChartScreen : public AnalyzerScreen {
public:
    OverdueChartScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);
    void Paint(DeviceContext& dc) const override;
    // Over a card's column: its rating and the grade its bar shows.
    std::vector<ScreenElement> Elements() const override;
    // As `tarvex-cli overdue`.
    std::string FiguresCsv() const override;

private:
    static QString ToolTipOfCard(const OverdueFigures& f, int card);
};

}  // namespace tarvex
