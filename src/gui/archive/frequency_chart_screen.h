// Screen 11: how often each card was drawn from the first draw up to the draw picked on screen 5,
// as bars over the card row.
#pragma once

#include "gui/shell/analyzer_screen.h"

namespace tarvex {

class FrequencyChartScreen : public AnalyzerScreen {
public:
    FrequencyChartScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);
    void Paint(DeviceContext& dc) const override;
    QString ToolTipAt(int x, int y) const override;
};

}  // namespace tarvex
