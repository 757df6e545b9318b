// The screens of the program as rows of data: what each one is called, which window opens it with
// which button, where its exit returns to, and how it is built. The shell reads only these rows;
// it never names a screen type. The rows themselves are kept above the screens
// (src/gui/program/screens.cpp) and installed at start-up.
#pragma once

#include <span>

namespace tarvex {

class AnalyzerScreen;
struct AnalyzerState;
struct ScreenRow;

// Builds the screen of `row` over `parent`, the window that opened it, on the program's shared
// state.
using ScreenFactory = AnalyzerScreen* (*)(AnalyzerScreen& parent, const ScreenRow& row,
                                          AnalyzerState& state);

// What opens the screen on its opener: the command `id`, sent by a push button of that window (in
// its client coordinates) or by an item of its menu. The main window makes the button of a row
// with a caption; a row without one is opened by its opener's menu (resources/menus.txt) or by a
// button the opener adds itself (a date-selection screen's confirm button). Any command the
// opener's own handling leaves free serves as `id`.
struct OpeningButton {
    int id = 0;
    const char* caption = nullptr;  // of the main window's button; none: no button is made
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What a rendering of the screen (`tarvex --render`) reads beyond the tested card and the period:
// the option that sets it in RenderOptions for the screen's PrepareRender.
enum class RenderInput {
    kNone,
    kDraw,   // --draw: the picked draw of a date-selection screen
    kRow,    // --row: the picked row of the data-entry date selection
    kCards,  // --cards: the random screen's cards
};

struct ScreenRow {
    int number = 0;  // the ScreenId while the screen is in front
    const char* caption = nullptr;
    const char* menu = nullptr;         // the named menu resource of the window
    const char* objectName = nullptr;   // for tests and tools that look the window up
    const char* description = nullptr;  // one sentence on what it shows, for a screen reader
    int openedFrom = 0;                 // the ScreenId of the window that opens it (0: main window)
    OpeningButton button{};
    int returnsTo = 0;          // the ScreenId its exit brings to the front again
    bool resetsPeriod = false;  // Period := 1 when it opens
    // The internal command that redraws the screen at once after the tested card or the period
    // changed; 0 when a repaint of the chart area does.
    int redrawAfterChange = 0;
    // Items of the opening window's menu that stay grayed while this screen is open.
    std::span<const int> openerItemsGrayed{};
    ScreenFactory make = nullptr;
    // What the screen keeps from start-up on (in the state's keeps), made as the program starts.
    void (*atStartUp)(AnalyzerState& state) = nullptr;
    RenderInput renderInput = RenderInput::kNone;
};

// The one factory every screen type shares: a screen is built from its opener, its own row and the
// state the program shares between its windows.
template <class Screen>
AnalyzerScreen* MakeScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state) {
    return new Screen(parent, row, state);
}

// The rows the program runs with; the main window builds its buttons from them. Installed once,
// before the main window is built; the rows must outlive every window.
void InstallScreenTable(std::span<const ScreenRow> rows);
std::span<const ScreenRow> InstalledScreens();

// The row of screen `number`, or nullptr.
const ScreenRow* ScreenRowOf(int number);

// The screen that command `command` (a button's or a menu item's) opens on the window whose
// ScreenId is `opener`, or nullptr.
const ScreenRow* ScreenOpenedBy(int opener, int command);

// The main window's own row: screen 0, opened at start-up.
const ScreenRow& MainWindowRow();

}  // namespace tarvex
