// The picked draw of the three date-selection screens and everything their draw display shows:
// the date line, the month calendar with the framed day, and the picked draw's five cards.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/history/calendar.h"
#include "core/history/cards.h"
#include "core/history/draw_history.h"
#include "core/history/layout.h"
#include "core/history/picked_draw.h"

namespace tarvex {

// The screens that pick a draw (screens 5, 7 and 8 of the program).
enum class DateScreen {
    kChartEnd,    // the last draw the frequency chart counts; walks the whole archive
    kEntry,       // the draw to enter or correct; walks window rows 1..209
    kGraphStart,  // the first draw of the trend graph; walks the whole archive
};

// The steps of the pick: the six step buttons and the "Go Back" / "Go Forward" menu items.
enum class DateStep {
    kOneBack,
    kOneAhead,
    kEightBack,
    kEightAhead,
    kFirstEntered,  // not on the entry screen
    kLastEntered,
    kBack100,  // kBack100..kBack1000: back 100, 200, 500, 1000 draws
    kBack200,
    kBack500,
    kBack1000,
    kAhead100,  // kAhead100..kAhead1000: ahead 100, 200, 500, 1000 draws
    kAhead200,
    kAhead500,
    kAhead1000,
};

// The values a screen sets when it opens: the newest draw on screens 5 and 7, the first on 8.
/* totalDraws >= 1 */
PickedDraw OpenDateSelection(DateScreen screen, int totalDraws);

// The entry screen's pick, recounted for a record that now holds `totalDraws` draws: the picked
// DrawIndex stays, its row and entryTotal follow, so that a draw just stored as the new one is
// found again in row 208 and row 209 is the next draw again. Screens 5 and 8 are returned as
// they are. A draw that has left the window gives way to row 1.
PickedDraw FollowRecord(DateScreen screen, const PickedDraw& picked, int totalDraws);

// One step. The result stops silently at the ends of the screen's range; a step the screen does
// not offer (the first entered draw or the menu steps on the entry screen) leaves the pick
// unchanged. The entry screen's pick is first brought up to `totalDraws` (FollowRecord).
PickedDraw StepPickedDraw(DateScreen screen, const PickedDraw& picked, DateStep step,
                          int totalDraws);

// "Saturday January  2, 1993" padded to 29 characters, then " (1 Draw)" or " (387 Draws)".
std::string ChartEndText(int calendarCursor);

// The prompt under the draw display, by the screen (5 or 11, 7 or 13, 8 or 12).
PlacedText DateSelectionPrompt(DateScreen screen);

// The parts of a date-selection screen that never change while it is open.
struct DateSelectionLayout {
    Box outerFrame;                  // red, width 3
    std::array<Box, 2> panels{};     // magenta, width 3: the calendar and the draw panel
    PlacedText title;                // dark blue
    PlacedText prompt;               // dark blue
    std::vector<Segment> gridLines;  // blue, width 2: eight verticals, then nine horizontals
    std::array<PlacedText, 7> weekdayLabels{};   // yellow, "Sun".."Sat"
    std::array<Box, kCardsPerDraw> cardBoxes{};  // magenta, width 3
};
DateSelectionLayout DateSelectionFixedParts(DateScreen screen);

inline constexpr int kCalendarRows = 6;
inline constexpr int kCalendarColumns = 7;

// Where cell (row 1..6, column 1..7, Sunday first) of the month grid stands: between its grid
// lines, the left and top ones included, the right and bottom ones left to the next cell. The
// frame and the day's text are placed within it.
Box CalendarCellBounds(int row, int column);

// The cell of the month grid under (x, y), by the bounds above; {0, 0} outside the grid's weeks.
struct CalendarCellPosition {
    int row = 0;
    int column = 0;

    friend bool operator==(const CalendarCellPosition&, const CalendarCellPosition&) = default;
};
CalendarCellPosition CalendarCellAt(int x, int y);

// One cell of the month grid, row 1..6 and column 1..7 (Sunday first).
struct CalendarCell {
    int row = 0;
    int column = 0;
    int day = 0;          // 1..31, 0 for a blank cell
    int drawIndex = -1;   // the draw held on that day within the screen's range, -1 for none
    bool framed = false;  // the picked draw's day: framed red, every other cell framed light grey
    int frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;  // frame of width 3
    int textX = 0, textY = 0;
    std::string text;  // " 2 ", "12 " and so on in four characters; five spaces when blank
};

// One of the five boxes of the picked draw. The space clears what an earlier card left right of
// its letter; the glyph is the rank letter at (glyphX, glyphY) and the suit picture at
// (glyphX + kDrawCardGap, glyphY + 3). A code 0 (the empty new draw) draws the space, a space in
// place of the letter, and no picture.
struct DrawCardBox {
    CardCode code = 0;
    bool red = false;  // the text colour of both spaces and of the letter
    int spaceX = 0, spaceY = 0;
    int glyphX = 0, glyphY = 0;
};
inline constexpr int kDrawCardGap = 12;

// Everything the draw display of a date-selection screen shows for the picked draw.
struct CalendarView {
    int calendarCursor = 0;
    CalendarDate date;
    std::string selectedDateText;  // DrawDateText of the cursor
    std::string chartEndText;
    PlacedText dateLine;    // the date padded on both sides to at least 50 characters
    PlacedText monthTitle;  // "November  1993" padded on both sides to at least 30 characters
    int firstWeekday = 0;   // 1 = Sunday .. 7 = Saturday
    int monthLength = 0;
    std::array<CalendarCell, kCalendarRows * kCalendarColumns> cells{};  // row by row
    int framedRow = 0;
    int framedColumn = 0;
    std::vector<int> monthDraws;  // DrawIndexes of the draws of the shown month within range
    std::array<DrawCardBox, kCardsPerDraw> cards{};

    /* 1 <= row <= 6, 1 <= column <= 7 */
    const CalendarCell& Cell(int row, int column) const {
        return cells[static_cast<std::size_t>((row - 1) * kCalendarColumns + column - 1)];
    }
};

// The draw display for the pick. Screens 5 and 8 show archive entry calendarCursor and mark the
// draws 0..TotalDraws-1; the entry screen shows window row entryDraw and marks the draws of rows
// 1..209 (the new draw included).
CalendarView CalendarFor(DateScreen screen, const PickedDraw& picked, const DrawRecord& record);

// The pick a left click at (x, y) makes: the draw held on the day under it, within the screen's
// range (the entry screen's rows 1..209), as a step onto it would leave it; nothing for a day
// without a draw, a blank cell or a point outside the month grid.
std::optional<PickedDraw> PickAtCalendarPoint(DateScreen screen, const PickedDraw& picked,
                                              const DrawRecord& record, int x, int y);

}  // namespace tarvex
