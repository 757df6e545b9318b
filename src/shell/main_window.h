// The main window: the title picture, the eleven buttons that open the screens or end the program,
// and the menu with the About box and every screen's help.
#pragma once

#include "shell/analyzer_screen.h"
#include "shell/record_startup.h"

namespace tarvex {

class MainWindow : public AnalyzerScreen {
public:
    // Starts `state` for the run (StartState) and shows the title and the screens' buttons; every
    // screen it opens shares `state`, which must outlive them all.
    explicit MainWindow(AnalyzerState& state, RecordAccess access = RecordAccess::kSaving);
    void Paint(DeviceContext& dc) const override;
};

// Start-up of the shared state: the record with its two-year window (from the user's store, see
// StartRecord), the first random cards, the tested card.
void StartState(AnalyzerState& state, RecordAccess access = RecordAccess::kSaving);

}  // namespace tarvex
