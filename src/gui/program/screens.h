// The table of the program's screens, above the screens it builds: the one place that names them.
#pragma once

#include <span>
#include <vector>

#include "gui/shell/menu_tools.h"
#include "gui/shell/screen_table.h"

namespace tarvex {

// The ScreenId of each screen while it is in front (kMainScreen, 0, is the main window's).
enum ScreenNumber : int {
    kFrequencyAnalyzer = 1,
    kRegressionAnalyzer = 2,
    kConjunctionAnalyzer = 3,
    kOverdueChart = 4,
    kFrequencyChartSelect = 5,
    kPatterns = 6,
    kEntrySelect = 7,
    kTrendGraphSelect = 8,
    kSkippingTable = 9,
    kRandomGenerator = 10,
    kFrequencyChart = 11,
    kTrendGraph = 12,
    kDataEntry = 13,
    kTicketCheck = 14,
    kHowMuchIsChance = 15,
};

// The command each screen opened from the main window is opened by: its button's, or its menu
// item's (resources/menus.txt sends the same number). A new screen takes the next free one of
// 1030..1099, which no button, menu item or internal command sends, and names it here.
enum OpeningCommand : int {
    cmOpenFrequencyAnalyzer = 1000,
    cmOpenRegressionAnalyzer = 1001,
    cmOpenConjunctionAnalyzer = 1002,
    cmOpenOverdueChart = 1003,
    cmOpenFrequencyChartSelect = 1004,
    cmOpenPatterns = 1005,
    cmOpenEntrySelect = 1006,
    cmOpenTrendGraphSelect = 1007,
    cmOpenSkippingTable = 1008,
    cmOpenRandomGenerator = 1009,
    // The two screens of the "Record" popup, before its tools (src/gui/shell/commands.h).
    cmOpenTicketCheck = 1201,
    cmOpenHowMuchIsChance = 1202,
};

// The help item of each screen's menu; the main window's "Help" popup sends the same numbers
// for the screens it opens directly, and three of its own for the screens reached through a
// date selection. Each opens the dialog resources/menus.txt names beside it; a new screen's help
// item takes the next free one of 1170..1199.
enum HelpCommand : int {
    cmHelpFrequencyAnalyzer = 109,
    cmHelpRegressionAnalyzer = 110,
    cmHelpConjunctionAnalyzer = 111,
    cmHelpOverdueChart = 112,
    cmMainHelpFrequencyChart = 113,
    cmHelpPatterns = 114,
    cmMainHelpEntry = 115,
    cmMainHelpTrendGraph = 116,
    cmHelpSkippingTable = 117,
    cmHelpRandomGenerator = 118,
    cmHelpFrequencyChartSelect = 1131,
    cmHelpFrequencyChart = 1132,
    cmHelpEntrySelect = 1151,
    cmHelpDataEntry = 1152,
    cmHelpTrendGraphSelect = 1161,
    cmHelpTrendGraph = 1162,
    // The "Record" popup's: its two screens' (each also in the screen's own menu), then its
    // tools'.
    cmHelpTicketCheck = 1211,
    cmHelpHowMuchIsChance = 1212,
    cmHelpImportDraws = 1213,
    cmHelpExportRecord = 1214,
    cmHelpUndoLastChange = 1215,
    cmHelpChangeLog = 1216,
};

// The rows of the screens, one per screen, in the order the main window creates their buttons.
std::span<const ScreenRow> ProgramScreens();

// What `tarvex --render` takes, by number: the main window's row and every row of the table.
std::vector<ScreenRow> RenderedScreens();

// The tools of the main window's "Record" popup beside its two screens, for InstallMenuTools.
std::span<const MenuTool> ProgramMenuTools();

// The highest screen number of the rows: `tarvex --render` takes 0 up to it.
int LastScreenNumber(std::span<const ScreenRow> rows);

}  // namespace tarvex
