// Screen 12: the trend of the tested card from the draw picked on screen 8 onward, one red line
// over a grid of levels, with the card chosen by its buttons or the "Card to Test" menu.
#pragma once

#include "gui/shell/analyzer_screen.h"

namespace tarvex {

class TrendGraphScreen : public AnalyzerScreen {
public:
    TrendGraphScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);
    void Paint(DeviceContext& dc) const override;
    // The points of the line, oldest first.
    std::vector<ScreenElement> Elements() const override;
    // As `tarvex-cli trend N --card C` for the picked draw.
    std::string FiguresCsv() const override;
    // The tested card.
    QString StatusText() const override;
};

}  // namespace tarvex
