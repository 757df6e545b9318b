// The values the windows of the program share for the whole run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "history/cards.h"
#include "history/draw_history.h"
#include "history/layout.h"
#include "history/picked_draw.h"

namespace tarvex {

// Which window is in front: 0 the main window, 1..13 the screens.
enum ScreenNumber : int {
    kMainScreen = 0,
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
};

struct ClickPosition {
    int x = 0;
    int y = 0;
};

struct AnalyzerState {
    int screenId = kMainScreen;
    int testedCard = 1;                  // 1..52, kept across screens
    int period = 1;                      // 1..6, set to 1 by every screen that uses it
    std::unique_ptr<DrawRecord> record;  // built at start-up
    Draw randomCards = kNoDraw;
    ClickPosition pickPosition;  // pending pick of the Patterns and data-entry screens
    ClickPosition conjunctionPick{kNoPick, 0};

    // The draw picked on a date-selection screen (its CalendarCursor, EntryDraw and EntryTotal),
    // read by the screen it opens, with its date texts as the last redraw of the calendar left
    // them. The data-entry screen enters the cards of its window row and hands the pick back,
    // recounted, after a save.
    PickedDraw pickedDraw;
    std::string selectedDateText;
    std::string chartEndText;
    // The cards on the data-entry screen, 0 for an empty slot, and whether one is still empty.
    Draw entrySlots{};
    bool entryInvalid = true;

    // The period a chart of the two-year window reads: period 6 belongs to the skipping table
    // alone.
    int WindowPeriod() const { return std::clamp(period, 1, kPeriods); }

    // Stores a draw at DrawIndex `index` (the index after the newest adds a draw): into the
    // record, and onto disk where the record is kept there. Returns an empty string on success,
    // otherwise the reason, with nothing changed. Set at start-up.
    std::function<std::string(int index, const Draw& draw)> storeDraw;

    int TotalDraws() const { return record ? record->TotalDraws() : 0; }
};

// The one state of the program.
AnalyzerState& State();

}  // namespace tarvex
