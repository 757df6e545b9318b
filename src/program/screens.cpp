/*
 * Holds a constant table with one row for each of thirteen screens, tying its number and captions
 * to the command or button that opens it and to the function that builds it. Rows 1 to 10 have a
 * button each, whose id is 999 plus the screen number. Rows 11 to 13 have none: they carry
 * cmOpenFollowOn and the number of the date-selection screen they follow, 5, 8 and 7. The rows
 * stand in button order, with 9, 8 and 7 after 6, so a screen number is no index into the table.
 */
#include "program/screens.h"

#include <array>

#include "analyses/conjunction_screen.h"
#include "analyses/frequency_screen.h"
#include "analyses/overdue_screen.h"
#include "analyses/patterns_screen.h"
#include "analyses/regression_screen.h"
#include "analyses/skipping_screen.h"
#include "archive/date_selection_screen.h"
#include "archive/frequency_chart_screen.h"
#include "archive/trend_graph_screen.h"
#include "entry/data_entry_screen.h"
#include "random/random_screen.h"
#include "shell/commands.h"

namespace tarvex {

namespace {

// The columns close in by 20 pixels a row on each side, and this width makes them meet in the last
// one: the left button there starts at 90 and ends at 90 + 229 = 319, where the right one starts.
// A wider button would overlap its neighbour.
constexpr int kButtonWidth = 229;
// Equal to the step between rows (260, 295, 330, 365, 400), so the buttons of a column touch
// without overlapping.
constexpr int kButtonHeight = 35;

// What a follow-on screen keeps grayed on its date-selection screen: the help item, and the
// steps of a long walk where the screen has them.
constexpr int kChartSelectGrayed[] = {1131, 301, 302, 303, 304, 401, 402, 403, 404};
// Just the help item, the same id 1151 that the row of screen 7 carries.
constexpr int kEntrySelectGrayed[] = {1151};
// AnalyzerScreen::ExitToDateSelection enables these ids again from a list of its own, so an id
// added here must be added there too, or it stays gray after the return.
constexpr int kTrendSelectGrayed[] = {1161, 301, 302, 303, 304, 401, 402, 403, 404};

// In the order the main window creates their buttons: the left column leans right, the right
// column left.
const std::array<ScreenRow, 13> kScreens = {{
    {1,
     "Frequency Analyzer",
     "menu1",
     "frequencyAnalyzer",
     0,
     {1000, "Frequency Analyses", 10, 260, kButtonWidth, kButtonHeight},
     0,
     109,
     true,
     0,
     {},
     &MakeScreen<FrequencyAnalyzerScreen>},
    {2,
     "Regression Analyzer",
     "menu2",
     "regressionAnalyzer",
     0,
     {1001, "Regression Analyses", 30, 295, kButtonWidth, kButtonHeight},
     0,
     110,
     true,
     0,
     {},
     &MakeScreen<RegressionAnalyzerScreen>},
    {3,
     "Conjunction Analyzer",
     "menu3",
     "conjunctionAnalyzer",
     0,
     {1002, "Conjunction Analyses", 50, 330, kButtonWidth, kButtonHeight},
     0,
     111,
     true,
     0,
     {},
     &MakeScreen<ConjunctionAnalyzerScreen>},
    {4,
     "'OVERDUE' Chart",
     "menu4",
     "overdueChart",
     0,
     {1003, "'OVERDUE' Chart", 70, 365, kButtonWidth, kButtonHeight},
     0,
     112,
     true,
     0,
     {},
     &MakeScreen<OverdueChartScreen>},
    {5,
     "Frequency Chart - Select Date",
     "menu5",
     "frequencyChartSelect",
     0,
     {1004, "Frequency Chart", 90, 400, kButtonWidth, kButtonHeight},
     0,
     1131,
     false,
     0,
     {},
     &MakeScreen<ChartDateScreen>},
    {6,
     "Patterns",
     "menu6",
     "patterns",
     0,
     {1005, "Patterns", 399, 260, kButtonWidth, kButtonHeight},
     0,
     114,
     true,
     0,
     {},
     &MakeScreen<PatternsScreen>},
    {9,
     "Skipping Habit Table",
     "menu9",
     "skippingTable",
     0,
     {1008, "Skipping Habit Table", 379, 295, kButtonWidth, kButtonHeight},
     0,
     117,
     true,
     cmRedrawSkipTable,
     {},
     &MakeScreen<SkippingTableScreen>},
    {8,
     "Archives - Trend Graph Select Date",
     "menu8",
     "trendGraphSelect",
     0,
     {1007, "Archives and Trend Analyses", 359, 330, kButtonWidth, kButtonHeight},
     0,
     1161,
     false,
     0,
     {},
     &MakeScreen<GraphDateScreen>},
    {7,
     "Enter New or Change Old Data - Select Date",
     "menu7",
     "entrySelect",
     0,
     {1006, "Enter New or Change Old Data", 339, 365, kButtonWidth, kButtonHeight},
     0,
     1151,
     false,
     0,
     {},
     &MakeScreen<EntryDateScreen>},
    {10,
     "Random Cards Generator",
     "menu0",
     "randomGenerator",
     0,
     {1009, "Random Generator", 319, 400, kButtonWidth, kButtonHeight},
     0,
     118,
     false,
     0,
     {},
     &MakeScreen<RandomGeneratorScreen>,
     &DrawFirstRandomCards},
    {11,
     "Frequency Chart",
     "menu_1",
     "frequencyChart",
     5,
     {cmOpenFollowOn},
     5,
     1132,
     false,
     0,
     kChartSelectGrayed,
     &MakeScreen<FrequencyChartScreen>},
    {12,
     "Trend Graph",
     "menu_2",
     "trendGraph",
     8,
     {cmOpenFollowOn},
     8,
     1162,
     false,
     0,
     kTrendSelectGrayed,
     &MakeScreen<TrendGraphScreen>},
    {13,
     "Enter New Data",
     "menu_3",
     "dataEntry",
     7,
     {cmOpenFollowOn},
     7,
     1152,
     false,
     0,
     kEntrySelectGrayed,
     &MakeScreen<DataEntryScreen>},
}};

}  // namespace

// The span points into the static table and copies nothing, so it stays valid while the program
// runs.
std::span<const ScreenRow> ProgramScreens() { return kScreens; }

}  // namespace tarvex
