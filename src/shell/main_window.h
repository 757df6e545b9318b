// The main window: the title picture, the eleven buttons that open the screens or end the program,
// and the menu with the About box and every screen's help.
#pragma once

#include "shell/analyzer_screen.h"

namespace tarvex {

class MainWindow : public AnalyzerScreen {
public:
    MainWindow();
    void Paint(DeviceContext& dc) override;
};

// Start-up of the shared state: the record with its two-year window, the first random cards, the
// tested card.
void StartState();

}  // namespace tarvex
