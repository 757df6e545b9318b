/*
 * Holds the table that ties each screen's number, texts, menu and opening command to the function
 * that builds it, and hands it out in the forms the program needs. At start-up main installs the
 * table and the menu tools, and takes from LastScreenNumber the limit for --render. The table
 * stands in the order of the buttons, while RenderedScreens gives a copy sorted by number with the
 * main window added. Screens 11 to 13 share the command cmOpenFollowOn, so it is openedFrom that
 * tells them apart, and returnsTo names the same date-selection screen.
 */
#include "gui/program/screens.h"

#include <algorithm>

#include "gui/analyses/conjunction_screen.h"
#include "gui/analyses/frequency_screen.h"
#include "gui/analyses/overdue_screen.h"
#include "gui/analyses/patterns_screen.h"
#include "gui/analyses/regression_screen.h"
#include "gui/analyses/skipping_screen.h"
#include "gui/archive/date_selection_screen.h"
#include "gui/archive/frequency_chart_screen.h"
#include "gui/archive/trend_graph_screen.h"
#include "gui/entry/data_entry_screen.h"
#include "gui/random/random_screen.h"
#include "gui/record/chance_screen.h"
#include "gui/record/record_tools.h"
#include "gui/record/ticket_check_screen.h"
#include "gui/shell/commands.h"

namespace tarvex {

namespace {

// The width is bound to the x positions in kScreens. The left column starts at 10 and moves right
// by 20 a row, the right column starts at 399 and moves left by 20, so the gap between them
// shrinks by 40 a row: 399 - (10 + 229) = 160 at the top, and 319 - (90 + 229) = 0 at the bottom.
// A wider button would make the lowest pair overlap unless the positions change too.
constexpr int kButtonWidth = 229;
// Equals the step between the rows' y positions, 260, 295, 330, 365 and 400, so the buttons of a
// column touch without overlapping. The lowest ends at 435, inside the client area's height of
// 440.
constexpr int kButtonHeight = 35;

// What a follow-on screen keeps grayed on its date-selection screen: the help item, and the
// steps of a long walk where the screen has them.
constexpr int kChartSelectGrayed[] = {cmHelpFrequencyChartSelect,
                                      cmGoBack100,
                                      cmGoBack200,
                                      cmGoBack500,
                                      cmGoBack1000,
                                      cmGoForward100,
                                      cmGoForward200,
                                      cmGoForward500,
                                      cmGoForward1000};
// Takes the help item of the date-selection screen's own menu, 1151, not that of the data entry
// screen, 1152, nor the main window's, 115.
constexpr int kEntrySelectGrayed[] = {cmHelpEntrySelect};
// Holds the same eight steps as kChartSelectGrayed, four back and four forward, and differs only
// in the help item. A step added to both date-selection menus therefore belongs in both lists.
constexpr int kTrendSelectGrayed[] = {
    cmHelpTrendGraphSelect, cmGoBack100,    cmGoBack200,    cmGoBack500,    cmGoBack1000,
    cmGoForward100,         cmGoForward200, cmGoForward500, cmGoForward1000};

// In the order the main window creates their buttons: the left column leans right, the right
// column left. The follow-on screens come last, opened by the confirm button of their
// date-selection screen and returning to it.
const ScreenRow kScreens[] = {
    {.number = kFrequencyAnalyzer,
     .caption = "Frequency Analyzer",
     .menu = "menu1",
     .objectName = "frequencyAnalyzer",
     .description = "How often each card was drawn in the chosen period, one bar a card.",
     .button = {cmOpenFrequencyAnalyzer, "Frequency Analyses", 10, 260, kButtonWidth,
                kButtonHeight},
     .resetsPeriod = true,
     .make = &MakeScreen<FrequencyAnalyzerScreen>},
    {.number = kRegressionAnalyzer,
     .caption = "Regression Analyzer",
     .menu = "menu2",
     .objectName = "regressionAnalyzer",
     .description = "When the tested card was drawn over two years, with the trend of each period.",
     .button = {cmOpenRegressionAnalyzer, "Regression Analyses", 30, 295, kButtonWidth,
                kButtonHeight},
     .resetsPeriod = true,
     .make = &MakeScreen<RegressionAnalyzerScreen>},
    {.number = kConjunctionAnalyzer,
     .caption = "Conjunction Analyzer",
     .menu = "menu3",
     .objectName = "conjunctionAnalyzer",
     .description =
         "How often each card was drawn together with the tested card in the chosen period.",
     .button = {cmOpenConjunctionAnalyzer, "Conjunction Analyses", 50, 330, kButtonWidth,
                kButtonHeight},
     .resetsPeriod = true,
     .make = &MakeScreen<ConjunctionAnalyzerScreen>},
    {.number = kOverdueChart,
     .caption = "'OVERDUE' Chart",
     .menu = "menu4",
     .objectName = "overdueChart",
     .description = "How overdue each card is, from its draws in five spans of the two years.",
     .button = {cmOpenOverdueChart, "'OVERDUE' Chart", 70, 365, kButtonWidth, kButtonHeight},
     .resetsPeriod = true,
     .make = &MakeScreen<OverdueChartScreen>},
    {.number = kFrequencyChartSelect,
     .caption = "Frequency Chart - Select Date",
     .menu = "menu5",
     .objectName = "frequencyChartSelect",
     .description = "Pick the last draw the frequency chart counts.",
     .button = {cmOpenFrequencyChartSelect, "Frequency Chart", 90, 400, kButtonWidth,
                kButtonHeight},
     .make = &MakeScreen<ChartDateScreen>,
     .renderInput = RenderInput::kDraw},
    {.number = kPatterns,
     .caption = "Patterns",
     .menu = "menu6",
     .objectName = "patterns",
     .description = "The draws of two years as a grid of marks, one row a card, one column a draw.",
     .button = {cmOpenPatterns, "Patterns", 399, 260, kButtonWidth, kButtonHeight},
     .resetsPeriod = true,
     .make = &MakeScreen<PatternsScreen>},
    {.number = kSkippingTable,
     .caption = "Skipping Habit Table",
     .menu = "menu9",
     .objectName = "skippingTable",
     .description =
         "How many draws pass between two draws of the tested card, as a table of gap lengths.",
     .button = {cmOpenSkippingTable, "Skipping Habit Table", 379, 295, kButtonWidth, kButtonHeight},
     .resetsPeriod = true,
     .redrawAfterChange = cmRedrawSkipTable,
     .make = &MakeScreen<SkippingTableScreen>},
    {.number = kTrendGraphSelect,
     .caption = "Archives - Trend Graph Select Date",
     .menu = "menu8",
     .objectName = "trendGraphSelect",
     .description = "Pick the first draw of the trend graph.",
     .button = {cmOpenTrendGraphSelect, "Archives and Trend Analyses", 359, 330, kButtonWidth,
                kButtonHeight},
     .make = &MakeScreen<GraphDateScreen>,
     .renderInput = RenderInput::kDraw},
    {.number = kEntrySelect,
     .caption = "Enter New or Change Old Data - Select Date",
     .menu = "menu7",
     .objectName = "entrySelect",
     .description = "Pick the draw to enter or correct.",
     .button = {cmOpenEntrySelect, "Enter New or Change Old Data", 339, 365, kButtonWidth,
                kButtonHeight},
     .make = &MakeScreen<EntryDateScreen>,
     .renderInput = RenderInput::kRow},
    {.number = kRandomGenerator,
     .caption = "Random Cards Generator",
     .menu = "menu0",
     .objectName = "randomGenerator",
     .description = "Five random cards, and a button for five new ones.",
     .button = {cmOpenRandomGenerator, "Random Generator", 319, 400, kButtonWidth, kButtonHeight},
     .make = &MakeScreen<RandomGeneratorScreen>,
     .atStartUp = &DrawFirstRandomCards,
     .renderInput = RenderInput::kCards},
    {.number = kFrequencyChart,
     .caption = "Frequency Chart",
     .menu = "menu_1",
     .objectName = "frequencyChart",
     .description = "How often each card was drawn up to the picked draw, one bar a card.",
     .openedFrom = kFrequencyChartSelect,
     .button = {cmOpenFollowOn},
     .returnsTo = kFrequencyChartSelect,
     .openerItemsGrayed = kChartSelectGrayed,
     .make = &MakeScreen<FrequencyChartScreen>,
     .renderInput = RenderInput::kDraw},
    {.number = kTrendGraph,
     .caption = "Trend Graph",
     .menu = "menu_2",
     .objectName = "trendGraph",
     .description = "How the tested card fared from the picked draw on, as a line.",
     .openedFrom = kTrendGraphSelect,
     .button = {cmOpenFollowOn},
     .returnsTo = kTrendGraphSelect,
     .openerItemsGrayed = kTrendSelectGrayed,
     .make = &MakeScreen<TrendGraphScreen>,
     .renderInput = RenderInput::kDraw},
    {.number = kDataEntry,
     .caption = "Enter New Data",
     .menu = "menu_3",
     .objectName = "dataEntry",
     .description = "The five cards of the picked draw, chosen on a grid of all 52 cards.",
     .openedFrom = kEntrySelect,
     .button = {cmOpenFollowOn},
     .returnsTo = kEntrySelect,
     .openerItemsGrayed = kEntrySelectGrayed,
     .make = &MakeScreen<DataEntryScreen>,
     .renderInput = RenderInput::kRow},
    // Opened from the main window's "Record" popup, with no button of their own.
    {.number = kTicketCheck,
     .caption = "Check a Ticket",
     .menu = "menu_t",
     .objectName = "ticketCheck",
     .description = "A ticket of five cards, picked on a grid of all 52 cards, against the draws "
                    "of the chosen period.",
     .button = {cmOpenTicketCheck},
     .resetsPeriod = true,
     .make = &MakeScreen<TicketCheckScreen>,
     .renderInput = RenderInput::kCards},
    {.number = kHowMuchIsChance,
     .caption = "How Much Is Chance",
     .menu = "menu_c",
     .objectName = "howMuchIsChance",
     .description =
         "How much of what the draws of the chosen period show is chance, as a table of tests.",
     .button = {cmOpenHowMuchIsChance},
     .resetsPeriod = true,
     .make = &MakeScreen<ChanceScreen>},
};

}  // namespace

// A view of the static table, not a copy, so it stays valid for the whole run. A row's index does
// not follow from its number: index 6 holds screen 9 and index 8 holds screen 7. Find a row by its
// number field.
std::span<const ScreenRow> ProgramScreens() { return kScreens; }

// Builds a new vector on each call, which the caller owns; main passes it on for the --help text.
std::vector<ScreenRow> RenderedScreens() {
    // The main window has no row in kScreens, so its row is added here.
    std::vector<ScreenRow> rows{MainWindowRow()};
    rows.insert(rows.end(), kScreens, kScreens + std::size(kScreens));
    // Needed because the table has screens 9, 8 and 7 in that order, which become 7, 8 and 9 here.
    // The sort works on the copied rows and leaves the button order of kScreens as it is.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ScreenRow& a, const ScreenRow& b) { return a.number < b.number; });
    return rows;
}

// The popup's two screens are not among these tools: they are rows of kScreens, opened by commands
// 1201 and 1202.
std::span<const MenuTool> ProgramMenuTools() { return RecordMenuTools(); }

// Takes the maximum, not the last row or the row count, so the order of the rows does not matter;
// the program's table gives 15. The command line is checked only against the range 0 to this
// number, so the screen numbers have to run without gaps for each accepted value to name a screen.
int LastScreenNumber(std::span<const ScreenRow> rows) {
    // Starting from the main window's number makes an empty table give 0, which leaves just the
    // main window in range.
    int last = kMainScreen;
    for (const ScreenRow& row : rows) last = std::max(last, row.number);
    return last;
}

}  // namespace tarvex
