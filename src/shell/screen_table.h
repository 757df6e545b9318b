// Every screen of the program: its number, caption, menu, the button that opens it, and how it is
// built. The main window and the open and exit handlers are driven by this table.
#pragma once

namespace tarvex {

class AnalyzerScreen;

struct ScreenInfo {
    int number;
    const char* caption;
    const char* menu;
    int openButton;  // on the main window (1000..1009) or on a date-selection screen (1020)
    AnalyzerScreen* (*make)(AnalyzerScreen& parent);  // nullptr while the screen is not built yet
};

/* 1 <= number <= 13 */
const ScreenInfo& ScreenInfoOf(int number);

// The screen a main window button opens, or nullptr.
const ScreenInfo* ScreenOpenedBy(int button);

}  // namespace tarvex
