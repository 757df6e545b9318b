// Screen 10: five random cards as card pictures, in ascending order, and a button for a new set.
#pragma once

#include <QString>

#include "shell/analyzer_screen.h"
#include "shell/analyzer_state.h"

namespace tarvex {

// The first random cards, drawn as the program starts.
void DrawFirstRandomCards(AnalyzerState& state);

class RandomGeneratorScreen : public AnalyzerScreen {
public:
    RandomGeneratorScreen(AnalyzerScreen& parent, const ScreenRow& row);

    void Paint(DeviceContext& dc) override;
    QString ToolTipAt(int x, int y) override;
    // The cards asked for replace the random set.
    void PrepareRender(const RenderOptions& options) override;

protected:
    bool ScreenCommand(int id) override;
};

}  // namespace tarvex
