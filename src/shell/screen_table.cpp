/*
 * Holds the fixed table of screens and answers two lookups in it, one by screen number and one by
 * the button that opens the screen.
 */
#include "shell/screen_table.h"

#include <array>

#include "analyses/frequency_screen.h"

namespace tarvex {

namespace {

// Gives each screen class a function of the same type, so that a table row can hold its address.
template <typename Screen>
AnalyzerScreen* Make(AnalyzerScreen& parent) {
    return new Screen(parent);
}

constexpr int kOnDateSelection = 1020;

const std::array<ScreenInfo, 13> kScreens = {{
    {1, "Frequency Analyzer", "menu1", 1000, &Make<FrequencyAnalyzerScreen>},
    {2, "Regression Analyzer", "menu2", 1001, nullptr},
    {3, "Conjunction Analyzer", "menu3", 1002, nullptr},
    {4, "'OVERDUE' Chart", "menu4", 1003, nullptr},
    {5, "Frequency Chart - Select Date", "menu5", 1004, nullptr},
    {6, "Patterns", "menu6", 1005, nullptr},
    {7, "Enter New or Change Old Data - Select Date", "menu7", 1006, nullptr},
    {8, "Archives - Trend Graph Select Date", "menu8", 1007, nullptr},
    {9, "Skipping Habit Table", "menu9", 1008, nullptr},
    {10, "Random Cards Generator", "menu0", 1009, nullptr},
    {11, "Frequency Chart", "menu_1", kOnDateSelection, nullptr},
    {12, "Trend Graph", "menu_2", kOnDateSelection, nullptr},
    {13, "Enter New Data", "menu_3", kOnDateSelection, nullptr},
}};

}  // namespace

const ScreenInfo& ScreenInfoOf(int number) {
    // Screen 11 is row 10, so the rows must stay in number order without gaps.
    return kScreens[static_cast<std::size_t>(number - 1)];
}

const ScreenInfo* ScreenOpenedBy(int button) {
    // The first match wins: for 1020, which three rows share, that is screen 11.
    for (const ScreenInfo& s : kScreens) {
        if (s.openButton == button) return &s;
    }
    return nullptr;
}

}  // namespace tarvex
