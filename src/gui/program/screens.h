// The table of the program's screens, above the screens it builds: the one place that names them.
#pragma once

#include <span>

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

// The rows of the screens, one per screen, in the order the main window creates their buttons.
std::span<const ScreenRow> ProgramScreens();

// The tools of the main window's "Record" popup beside its two screens, for InstallMenuTools.
std::span<const MenuTool> ProgramMenuTools();

// The highest screen number of the rows: `tarvex --render` takes 0 up to it.
int LastScreenNumber(std::span<const ScreenRow> rows);

}  // namespace tarvex
