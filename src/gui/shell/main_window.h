// The main window: the title picture, a button for each screen the table gives one, "Exit
// Program", and the menu with the About box and every screen's help.
#pragma once

#include "core/store/live_record.h"
#include "gui/shell/analyzer_screen.h"

namespace tarvex {

class MainWindow : public AnalyzerScreen {
public:
    // Starts `state` for the run (StartState) and shows the title and the screens' buttons; every
    // screen it opens shares `state`, which must outlive them all.
    explicit MainWindow(AnalyzerState& state, RecordAccess access = RecordAccess::kSaving);
    void Paint(DeviceContext& dc) const override;

    // Has every change of the state's record shown at once on every open window. Start-up does
    // it; call it again after putting another record into the state.
    void ListenToRecord();
};

// Start-up of the shared state: the record (LiveRecord::Open; a record opened before is let go
// first, so starting again reads the file afresh, as a restart would), the first random cards,
// the tested card.
void StartState(AnalyzerState& state, RecordAccess access = RecordAccess::kSaving);

}  // namespace tarvex
