// Screen 3: which cards are drawn together with the tested card in the chosen period. A click on a
// card's column makes that card the tested one.
#pragma once

#include "shell/analyzer_screen.h"

namespace tarvex {

class ConjunctionAnalyzerScreen : public AnalyzerScreen {
public:
    ConjunctionAnalyzerScreen(AnalyzerScreen& parent, const ScreenRow& row);
    void Paint(DeviceContext& dc) override;
    void LeftButtonDown(int x, int y) override;
    // Over a card's column: how often it was drawn with the tested card.
    QString ToolTipAt(int x, int y) override;
};

}  // namespace tarvex
