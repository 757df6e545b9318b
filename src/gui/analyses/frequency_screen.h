// Screen 1: how often each card was drawn in the chosen period, as bars over the card row.
#pragma once

#include "gui/shell/analyzer_screen.h"

namespace tarvex {

class FrequencyAnalyzerScreen : public AnalyzerScreen {
public:
    FrequencyAnalyzerScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);
    void Paint(DeviceContext& dc) const override;
    // A card's column: how often it was drawn in the period shown.
    std::vector<ScreenElement> Elements() const override;
    // As `tarvex-cli frequency --period P`.
    std::string FiguresCsv() const override;
    // The period shown.
    QString StatusText() const override;
};

}  // namespace tarvex
