// Screen 2: the least-squares trend of one card's drawing in each of the five periods, as a row of
// figures per period and a line per period over the draws that hold the card.
#pragma once

#include "gui/shell/analyzer_screen.h"

namespace tarvex {

class RegressionAnalyzerScreen : public AnalyzerScreen {
public:
    RegressionAnalyzerScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);
    void Paint(DeviceContext& dc) const override;
    // Over a period's row of figures: the fit behind them, unrounded; over a regression line its
    // period and factor, over a drawing line the date of its draw.
    QString ToolTipAt(int x, int y) const override;
    // The rows of figures of the periods, their regression lines and the drawing lines.
    std::vector<ScreenElement> Elements() const override;
    // As `tarvex-cli regression --card C`.
    std::string FiguresCsv() const override;
    // The tested card.
    QString StatusText() const override;
};

}  // namespace tarvex
