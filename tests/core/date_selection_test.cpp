/*
 * Checks how a draw is picked by date: steps and calendar clicks turn one PickedDraw into another,
 * and CalendarFor turns a pick and a record into the month grid, texts and card boxes to show.
 * Draws are indexed from 0, and their dates follow from the index. The archive screens move a
 * cursor over the whole record, while the entry screen moves through rows 1 to 209, where row 209
 * is the draw still to be entered. On the entry screen cursor, row and total are tied by cursor =
 * total - 209 + row, so a pick made before the record grew must be brought up to date before it is
 * used.
 */
#include "core/archive/date_selection.h"

#include <gtest/gtest.h>

#include "core/history/record_csv.h"

namespace tarvex {
namespace {

// Must equal the number of draws in the built-in history, since expected picks are computed from
// it. The newest draw therefore has index 386, and 387 is the index of the next draw.
constexpr int kBuiltinTotal = 387;

// The record is built on the first call and then shared by the tests of this program. It is handed
// out as const, so a test that needs another history builds its own.
const DrawRecord& Builtin() {
    static const DrawRecord record(BuiltinHistory());
    return record;
}

// The archive screens use only the cursor, so the entry row and total are 0. Comparing against
// such a pick also shows that a step has not filled them in.
PickedDraw ArchivePick(int cursor) { return {cursor, 0, 0}; }
// Row 1 of 387 draws is index 179, row 208 is the newest draw at 386, and row 209 is index 387,
// one past the end of the record.
PickedDraw EntryPick(int row, int total = kBuiltinTotal) { return {total - 209 + row, row, total}; }

// The entry screen opens on row 208, the newest draw, and not on the empty row 209, which is
// reached by a step ahead.
TEST(DateSelection, EachScreenOpensOnItsDraw) {
    EXPECT_EQ(OpenDateSelection(DateScreen::kChartEnd, kBuiltinTotal), ArchivePick(386));
    EXPECT_EQ(OpenDateSelection(DateScreen::kGraphStart, kBuiltinTotal), ArchivePick(0));
    EXPECT_EQ(OpenDateSelection(DateScreen::kEntry, kBuiltinTotal), (PickedDraw{386, 208, 387}));
}

struct ArchiveStep {
    const char* name;
    int from;
    DateStep step;
    int to;
};

// A jump that would pass an end lands on that end instead of being refused: 380 + 8 = 388 becomes
// 386. The neighbouring cases pin the exact limit, since 378 + 8 lands on 386 by itself and 377 +
// 8 stays one short of it.
TEST(DateSelection, ArchiveStepsStopAtTheEnds) {
    const ArchiveStep steps[] = {
        {"ahead at the newest", 386, DateStep::kOneAhead, 386},
        {"ahead", 100, DateStep::kOneAhead, 101},
        {"back at the first", 0, DateStep::kOneBack, 0},
        {"back", 100, DateStep::kOneBack, 99},
        {"last entered at the newest", 386, DateStep::kLastEntered, 386},
        {"last entered", 17, DateStep::kLastEntered, 386},
        {"first entered", 200, DateStep::kFirstEntered, 0},
        {"8 ahead from 380", 380, DateStep::kEightAhead, 386},
        {"8 ahead from 378", 378, DateStep::kEightAhead, 386},
        {"8 ahead from 377", 377, DateStep::kEightAhead, 385},
        {"8 back from 5", 5, DateStep::kEightBack, 0},
        {"8 back from 8", 8, DateStep::kEightBack, 0},
        {"8 back from 9", 9, DateStep::kEightBack, 1},
        {"100 ahead from 286", 286, DateStep::kAhead100, 386},
        {"100 ahead from 285", 285, DateStep::kAhead100, 385},
        {"200 ahead from 100", 100, DateStep::kAhead200, 300},
        {"500 ahead from 0", 0, DateStep::kAhead500, 386},
        {"1000 ahead from 0", 0, DateStep::kAhead1000, 386},
        {"100 back from 100", 100, DateStep::kBack100, 0},
        {"100 back from 99", 99, DateStep::kBack100, 0},
        {"200 back from 250", 250, DateStep::kBack200, 50},
        {"500 back from 386", 386, DateStep::kBack500, 0},
        {"1000 back from 386", 386, DateStep::kBack1000, 0},
        {"1000 back from 1", 1, DateStep::kBack1000, 0},
    };
    // Both archive screens must step alike. They differ in where they open and in their prompt,
    // not in their range.
    for (DateScreen screen : {DateScreen::kChartEnd, DateScreen::kGraphStart}) {
        for (const ArchiveStep& s : steps) {
            SCOPED_TRACE(s.name);
            EXPECT_EQ(StepPickedDraw(screen, ArchivePick(s.from), s.step, kBuiltinTotal),
                      ArchivePick(s.to));
        }
    }
}

// The entry total of 300 deliberately disagrees with the record's 387. An archive step must
// neither correct it nor move the entry row.
TEST(DateSelection, ArchiveStepsLeaveTheEntryValuesAlone) {
    const PickedDraw picked{100, 17, 300};
    const PickedDraw next = StepPickedDraw(DateScreen::kChartEnd, picked, DateStep::kOneAhead, 387);
    EXPECT_EQ(next, (PickedDraw{101, 17, 300}));
}

struct EntryStep {
    const char* name;
    int fromRow;
    DateStep step;
    int toRow;
};

// The limits are 1 and 209, so 8 back from row 9 lands exactly on 1 and from row 10 on 2. Last
// entered means row 208 even when coming from 209, because the new row holds no draw yet. Steps
// this screen does not offer return the pick unchanged.
TEST(DateSelection, EntryStepsWalkRowsOneTo209) {
    const EntryStep steps[] = {
        {"ahead onto the new draw", 208, DateStep::kOneAhead, 209},
        {"ahead at the new draw", 209, DateStep::kOneAhead, 209},
        {"back", 209, DateStep::kOneBack, 208},
        {"back at row 1", 1, DateStep::kOneBack, 1},
        {"8 back from row 5", 5, DateStep::kEightBack, 1},
        {"8 back from row 8", 8, DateStep::kEightBack, 1},
        {"8 back from row 9", 9, DateStep::kEightBack, 1},
        {"8 back from row 10", 10, DateStep::kEightBack, 2},
        {"8 ahead from row 202", 202, DateStep::kEightAhead, 209},
        {"8 ahead from row 201", 201, DateStep::kEightAhead, 209},
        {"8 ahead from row 200", 200, DateStep::kEightAhead, 208},
        {"last entered from the new draw", 209, DateStep::kLastEntered, 208},
        {"last entered from row 1", 1, DateStep::kLastEntered, 208},
        {"no first-entered button", 100, DateStep::kFirstEntered, 100},
        {"no back menu", 100, DateStep::kBack100, 100},
        {"no forward menu", 100, DateStep::kAhead1000, 100},
    };
    for (const EntryStep& s : steps) {
        SCOPED_TRACE(s.name);
        const PickedDraw next =
            StepPickedDraw(DateScreen::kEntry, EntryPick(s.fromRow), s.step, kBuiltinTotal);
        EXPECT_EQ(next, EntryPick(s.toRow));
        // Row and cursor must move together, as the calendar goes by the cursor while the steps
        // are limited by the row.
        EXPECT_EQ(next.calendarCursor, next.entryTotal - 209 + next.entryDraw);
    }
    // EntryPick also computes the expected picks above, so its formula is pinned here to plain
    // numbers: 387 - 209 + 1 = 179.
    EXPECT_EQ(EntryPick(1).calendarCursor, 179);
    EXPECT_EQ(EntryPick(209).calendarCursor, 387);
}

// When the record grows, the cursor stays on its draw and the row is worked out anew: 387 - 388 +
// 209 = 208. For a cursor of 179 the same sum gives row 0, outside the window, so the pick moves
// to row 1 at index 180.
TEST(DateSelection, TheEntryPickFollowsAGrownRecord) {
    // Picked as the new draw while the record held 387 draws; the record now holds 388.
    const PickedDraw stale{387, 209, 387};
    EXPECT_EQ(FollowRecord(DateScreen::kEntry, stale, 388), (PickedDraw{387, 208, 388}));
    // Stepping from the stale pick counts from the grown record: ahead is the next new draw.
    EXPECT_EQ(StepPickedDraw(DateScreen::kEntry, stale, DateStep::kOneAhead, 388),
              (PickedDraw{388, 209, 388}));
    // The row becomes 208 first and then steps back to 207. Stepping before following the record
    // would start from the old row 209.
    EXPECT_EQ(StepPickedDraw(DateScreen::kEntry, stale, DateStep::kOneBack, 388),
              (PickedDraw{386, 207, 388}));
    // A draw that left the window gives way to row 1.
    EXPECT_EQ(FollowRecord(DateScreen::kEntry, {179, 1, 387}, 388), (PickedDraw{180, 1, 388}));
    // The archive screens keep their cursor.
    EXPECT_EQ(FollowRecord(DateScreen::kChartEnd, ArchivePick(386), 388), ArchivePick(386));
}

// The count is the index plus one, with the singular for the first draw alone. The date is filled
// up to 30 characters: 25 characters of text get 5 spaces and 27 get 3. No record is passed in, so
// indices far beyond the built-in history work as well.
TEST(DateSelection, ChartEndText) {
    EXPECT_EQ(ChartEndText(0), "Saturday January  2, 1993     (1 Draw)");
    EXPECT_EQ(ChartEndText(386), "Wednesday February 26, 1997   (387 Draws)");
    EXPECT_EQ(ChartEndText(1), "Saturday January  9, 1993     (2 Draws)");
    // Every date is shorter than 29 characters (28 at the most), so the count always stands in
    // the same column.
    EXPECT_EQ(ChartEndText(2781), "Saturday February 29, 2020    (2782 Draws)");
    EXPECT_EQ(ChartEndText(2781).find('('), 30u);
    EXPECT_EQ(ChartEndText(0).find('('), 30u);
}

TEST(DateSelection, PromptsByScreen) {
    EXPECT_EQ(DateSelectionPrompt(DateScreen::kChartEnd),
              (PlacedText{330, 276, "Select End-Date for the Chart using Calendar"}));
    EXPECT_EQ(DateSelectionPrompt(DateScreen::kEntry),
              (PlacedText{350, 276, "Please use Calendar to Select the Date"}));
    EXPECT_EQ(DateSelectionPrompt(DateScreen::kGraphStart),
              (PlacedText{324, 276, "Select Start-Date for the Graph using Calendar"}));
}

// The grid has seven columns of 40 pixels from x 20 and bands of 36 pixels from y 14: one for the
// month title, one for the weekday names and six for weeks. That takes 8 upright lines, listed
// first, and 9 level ones.
TEST(DateSelection, FixedParts) {
    const DateSelectionLayout layout = DateSelectionFixedParts(DateScreen::kGraphStart);
    EXPECT_EQ(layout.outerFrame, (Box{1, 1, 636, 438}));
    EXPECT_EQ(layout.panels[0], (Box{5, 5, 313, 434}));
    EXPECT_EQ(layout.panels[1], (Box{313, 5, 632, 434}));
    EXPECT_EQ(layout.title, (PlacedText{332, 60, "Corvelland State 'Tarvex' Cards Drawn on:"}));
    ASSERT_EQ(layout.gridLines.size(), 8u + 9u);
    EXPECT_EQ(layout.gridLines[0], (Segment{20, 14, 20, 301}));
    // The inner upright lines start at y 50 so that they don't cut through the month title. Only
    // the two outer ones reach up to 14.
    EXPECT_EQ(layout.gridLines[1], (Segment{60, 50, 60, 300}));
    EXPECT_EQ(layout.gridLines[6], (Segment{260, 50, 260, 300}));
    EXPECT_EQ(layout.gridLines[7], (Segment{300, 14, 300, 301}));
    EXPECT_EQ(layout.gridLines[8], (Segment{21, 14, 300, 14}));
    EXPECT_EQ(layout.gridLines[9], (Segment{21, 50, 300, 50}));
    EXPECT_EQ(layout.gridLines[16], (Segment{21, 302, 300, 302}));
    EXPECT_EQ(layout.weekdayLabels[0], (PlacedText{27, 60, "Sun"}));
    EXPECT_EQ(layout.weekdayLabels[3], (PlacedText{147, 60, "Wed"}));
    EXPECT_EQ(layout.weekdayLabels[6], (PlacedText{267, 60, "Sat"}));
    EXPECT_EQ(layout.cardBoxes[0], (Box{343, 158, 383, 194}));
    EXPECT_EQ(layout.cardBoxes[4], (Box{563, 158, 603, 194}));
}

// The one framed cell, and the place of the picked day in the grid.
void ExpectFramedOnly(const CalendarView& view, int row, int column) {
    EXPECT_EQ(view.framedRow, row);
    EXPECT_EQ(view.framedColumn, column);
    // Goes through the whole grid, so a second frame left on another cell fails as well as a frame
    // in the wrong place.
    for (const CalendarCell& cell : view.cells) {
        EXPECT_EQ(cell.framed, cell.row == row && cell.column == column)
            << cell.row << "," << cell.column;
    }
    EXPECT_EQ(view.Cell(row, column).day, view.date.day);
}

TEST(DateSelection, TheFirstDrawOnTheTrendGraphScreen) {
    const PickedDraw picked = OpenDateSelection(DateScreen::kGraphStart, kBuiltinTotal);
    const CalendarView view = CalendarFor(DateScreen::kGraphStart, picked, Builtin());
    EXPECT_EQ(view.selectedDateText, "Saturday January  2, 1993");
    EXPECT_EQ(view.chartEndText, "Saturday January  2, 1993     (1 Draw)");
    EXPECT_EQ(view.monthTitle.x, 82);
    EXPECT_EQ(view.monthTitle.y, 24);
    EXPECT_EQ(view.monthTitle.text, std::string(9, ' ') + "January  1993" + std::string(9, ' '));
    EXPECT_EQ(view.dateLine.x, 320);
    EXPECT_EQ(view.dateLine.y, 96);
    EXPECT_EQ(view.dateLine.text,
              std::string(13, ' ') + "Saturday January  2, 1993" + std::string(13, ' '));
    // Weekdays are columns counted from Sunday as 1, so 6 is a Friday. A day stands at position
    // day + firstWeekday - 1: the 2nd at 7, which is row 1, column 7, and the 31st at 36, which is
    // row 6, column 1.
    EXPECT_EQ(view.firstWeekday, 6);
    EXPECT_EQ(view.monthLength, 31);
    ExpectFramedOnly(view, 1, 7);

    // A cell outside the month has day 0 and five spaces of text, one character more than the text
    // of a day.
    const CalendarCell& blank = view.Cell(1, 1);
    EXPECT_EQ(blank.day, 0);
    EXPECT_EQ(blank.text, "     ");
    EXPECT_EQ(view.Cell(1, 6).text, "  1 ");
    const CalendarCell& second = view.Cell(1, 7);
    EXPECT_EQ(second.text, "  2 ");
    // Column 7 of row 1 begins at x 260, y 86. The text is set 8 and 10 pixels in, and the frame
    // keeps 5 pixels from the left and top edges.
    EXPECT_EQ(second.textX, 268);
    EXPECT_EQ(second.textY, 96);
    EXPECT_EQ(second.frameLeft, 265);
    EXPECT_EQ(second.frameTop, 91);
    EXPECT_EQ(second.frameRight, 294);
    EXPECT_EQ(second.frameBottom, 116);
    EXPECT_EQ(view.Cell(5, 7).text, " 30 ");
    EXPECT_EQ(view.Cell(6, 1).text, " 31 ");
    EXPECT_EQ(view.Cell(6, 2).day, 0);

    // The Saturdays of January 1993 are draws 0..4.
    EXPECT_EQ(view.monthDraws, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(second.drawIndex, 0);
    EXPECT_EQ(view.Cell(2, 7).drawIndex, 1);
    // A day of the month without a draw has index -1, because 0 is a real draw, the first one.
    EXPECT_EQ(view.Cell(1, 6).drawIndex, -1);

    // The cards must appear in the order in which the record holds them, not sorted.
    const Draw first = {46, 13, 33, 52, 40};
    for (int j = 1; j <= 5; ++j) {
        const DrawCardBox& box = view.cards[static_cast<std::size_t>(j - 1)];
        EXPECT_EQ(box.code, first[static_cast<std::size_t>(j - 1)]) << j;
        EXPECT_EQ(box.red, box.code >= 27) << j;
        EXPECT_EQ(box.spaceX, 55 * j + 305);
        EXPECT_EQ(box.glyphX, 55 * j + 298);
        EXPECT_EQ(box.spaceY, 169);
        EXPECT_EQ(box.glyphY, 169);
    }
}

// December 25, 1993 was a Saturday and would have been a draw day. Index 56 is Wednesday the 22nd,
// and 57 must be Wednesday the 29th: the skipped day takes up no index.
TEST(DateSelection, ChristmasIsNoDrawDay) {
    const CalendarView before = CalendarFor(DateScreen::kChartEnd, ArchivePick(56), Builtin());
    const PickedDraw next =
        StepPickedDraw(DateScreen::kChartEnd, ArchivePick(56), DateStep::kOneAhead, kBuiltinTotal);
    const CalendarView after = CalendarFor(DateScreen::kChartEnd, next, Builtin());
    // The first field of the date counts Wednesday as 3, while firstWeekday below gives 4 for the
    // same weekday because it is a column number starting at 1.
    EXPECT_EQ(before.date, (CalendarDate{3, 22, 12, 1993}));
    EXPECT_EQ(after.date, (CalendarDate{3, 29, 12, 1993}));
    EXPECT_EQ(before.firstWeekday, 4);  // December 1, 1993 was a Wednesday
    ExpectFramedOnly(before, 4, 4);
    ExpectFramedOnly(after, 5, 4);
    EXPECT_EQ(after.monthDraws, (std::vector<int>{50, 51, 52, 53, 54, 55, 56, 57}));
    EXPECT_EQ(after.Cell(4, 7).day, 25);
    EXPECT_EQ(after.Cell(4, 7).drawIndex, -1);
    EXPECT_EQ(after.Cell(5, 4).drawIndex, 57);
}

TEST(DateSelection, TheNewestDrawOnTheChartScreen) {
    const PickedDraw picked = OpenDateSelection(DateScreen::kChartEnd, kBuiltinTotal);
    const CalendarView view = CalendarFor(DateScreen::kChartEnd, picked, Builtin());
    EXPECT_EQ(view.selectedDateText, "Wednesday February 26, 1997");
    EXPECT_EQ(view.chartEndText, "Wednesday February 26, 1997   (387 Draws)");
    EXPECT_EQ(view.dateLine.text.size(), 51u);
    // The month begins in column 7, so the 26th is at position 26 + 6 = 32, which is row 5, column
    // 4.
    EXPECT_EQ(view.firstWeekday, 7);
    ExpectFramedOnly(view, 5, 4);
    EXPECT_EQ(view.monthDraws.back(), 386);  // the archive ends here
    EXPECT_EQ(view.cards[0].code, 24);
    EXPECT_EQ(view.cards[4].code, 11);
}

TEST(DateSelection, TheEntryScreenReachesTheEmptyNewDraw) {
    PickedDraw picked = OpenDateSelection(DateScreen::kEntry, kBuiltinTotal);
    const CalendarView newest = CalendarFor(DateScreen::kEntry, picked, Builtin());
    EXPECT_EQ(newest.selectedDateText, "Wednesday February 26, 1997");
    EXPECT_EQ(newest.cards[0].code, 24);

    picked = StepPickedDraw(DateScreen::kEntry, picked, DateStep::kOneAhead, kBuiltinTotal);
    const CalendarView view = CalendarFor(DateScreen::kEntry, picked, Builtin());
    EXPECT_EQ(view.calendarCursor, 387);
    EXPECT_EQ(view.selectedDateText, "Saturday March  1, 1997");
    EXPECT_EQ(view.monthTitle.text, std::string(10, ' ') + "March  1997" + std::string(10, ' '));
    ExpectFramedOnly(view, 1, 7);
    EXPECT_EQ(view.Cell(6, 2).text, " 31 ");  // March 1997 needs all six rows
    // Only the new draw is marked in March. The later Wednesdays and Saturdays would have indices
    // past 387, beyond what this screen can pick.
    EXPECT_EQ(view.monthDraws, (std::vector<int>{387}));
    // The new row has no cards yet: its boxes carry code 0 and must not count as red.
    for (const DrawCardBox& box : view.cards) {
        EXPECT_EQ(box.code, 0);
        EXPECT_FALSE(box.red);
    }

    // Eight back from row 5 would be row -3, so this lands on row 1 and shows the oldest draw the
    // screen can reach.
    picked = StepPickedDraw(DateScreen::kEntry, EntryPick(5), DateStep::kEightBack, kBuiltinTotal);
    const CalendarView oldest = CalendarFor(DateScreen::kEntry, picked, Builtin());
    EXPECT_EQ(oldest.selectedDateText, "Wednesday March  1, 1995");
    EXPECT_EQ(oldest.cards[0].code, 24);  // window row 1 = archive 179: 24, 23, 17, 45, 42
    EXPECT_EQ(oldest.cards[3].code, 45);
    // The screen's range starts at window row 1: February 1995 is not marked.
    EXPECT_EQ(oldest.monthDraws.front(), 179);
}

// November 1, 1993 is a Monday, so the 30th is at position 31, row 5, column 3. The sixth row
// still exists in the grid and must be blank.
TEST(DateSelection, NovemberNeedsFiveRows) {
    const CalendarView view = CalendarFor(DateScreen::kChartEnd, ArchivePick(46), Builtin());
    EXPECT_EQ(view.firstWeekday, 2);
    EXPECT_EQ(view.Cell(1, 2).text, "  1 ");
    EXPECT_EQ(view.Cell(5, 3).day, 30);
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(view.Cell(6, c).day, 0) << c;
    ExpectFramedOnly(view, 3, 4);  // Wednesday November 17
    // Saturdays up to the 13th, then Wednesdays and Saturdays.
    EXPECT_EQ(view.monthDraws, (std::vector<int>{44, 45, 46, 47, 48, 49}));
}

// Cells are 40 by 36 pixels from (20, 86), and a pixel on a border belongs to the cell to its
// right or below: x 59 is column 1 and x 60 is column 2. The grid therefore ends at x 299 and y
// 301. An empty position means that no cell was hit.
TEST(DateSelection, TheCellUnderAPointIsTheCellPaintPlaces) {
    const struct {
        int x, y;
        CalendarCellPosition cell;
    } points[] = {
        {20, 86, {1, 1}},   {59, 121, {1, 1}},  {60, 121, {1, 2}}, {299, 301, {6, 7}},
        {180, 212, {4, 5}}, {179, 211, {4, 4}}, {19, 100, {}},     {300, 100, {}},
        {100, 85, {}},      {100, 302, {}},     {100, 24, {}},     {400, 200, {}},
    };
    for (const auto& p : points) {
        EXPECT_EQ(CalendarCellAt(p.x, p.y), p.cell) << p.x << "," << p.y;
    }
    // Every cell's frame and text lie within the bounds that find it.
    const CalendarView view = CalendarFor(DateScreen::kChartEnd, ArchivePick(386), Builtin());
    // Ties the places computed for painting to the hit test, so moving one without the other fails
    // here. Opposite corners are enough for the frame, as the cell is a rectangle.
    for (const CalendarCell& cell : view.cells) {
        const CalendarCellPosition at{cell.row, cell.column};
        EXPECT_EQ(CalendarCellAt(cell.frameLeft, cell.frameTop), at);
        EXPECT_EQ(CalendarCellAt(cell.frameRight, cell.frameBottom), at);
        EXPECT_EQ(CalendarCellAt(cell.textX, cell.textY), at);
    }
}

// A click is resolved in three stages: point to cell, cell to day, day to draw. At (160, 212) that
// gives row 4, column 4, then 21 + 4 - 6 = 19, then index 384. If a stage finds nothing the result
// is empty, which differs from a pick of the first draw.
TEST(DateSelection, AClickPicksTheDrawOfItsDayWithinTheScreensRange) {
    // February 1997 begins on a Saturday: Wednesday the 19th is row 4, column 4.
    const auto wednesday19 =
        PickAtCalendarPoint(DateScreen::kChartEnd, ArchivePick(386), Builtin(), 160, 212);
    ASSERT_TRUE(wednesday19.has_value());
    EXPECT_EQ(*wednesday19, ArchivePick(384));
    const struct {
        const char* what;
        int x, y;
    } nothing[] = {
        {"Thursday the 20th, no draw", 200, 212},
        {"the blank cell before the 1st", 30, 100},
        {"the weekday names", 160, 60},
        {"the draw panel", 400, 212},
    };
    for (const auto& n : nothing) {
        EXPECT_FALSE(
            PickAtCalendarPoint(DateScreen::kChartEnd, ArchivePick(386), Builtin(), n.x, n.y)
                .has_value())
            << n.what;
    }
    // The entry screen picks by row: the 19th is row 206 of the window.
    EXPECT_EQ(PickAtCalendarPoint(DateScreen::kEntry, EntryPick(208), Builtin(), 160, 212),
              std::optional(EntryPick(206)));
    // Its new-draw row is a day of the calendar too: Saturday March 1, 1997, row 1, column 7.
    EXPECT_EQ(PickAtCalendarPoint(DateScreen::kEntry, EntryPick(209), Builtin(), 280, 104),
              std::optional(EntryPick(209)));
    EXPECT_EQ(PickAtCalendarPoint(DateScreen::kEntry, EntryPick(209), Builtin(), 280, 140),
              std::nullopt);  // March 8: not drawn yet

    // A record one draw longer starts its window on Saturday March 4, 1995: on the entry screen
    // Wednesday March 1 (row 1, column 4) lies outside the 209 rows; screen 8 still reaches it.
    std::vector<Draw> archive = BuiltinHistory().archive;
    // Which cards are added makes no difference here. The extra draw raises the total to 388 and
    // so moves window row 1 from index 179 to 180.
    archive.push_back({1, 2, 3, 4, 5});
    const DrawRecord longer(HistoryFromArchive(archive));
    const PickedDraw firstRow = EntryPick(1, 388);
    EXPECT_EQ(firstRow.calendarCursor, 180);
    // March 1 is index 179, which would be row 179 - 388 + 209 = 0. It is in the record and in the
    // month shown, but not among the rows of this screen, so the click picks nothing.
    EXPECT_FALSE(PickAtCalendarPoint(DateScreen::kEntry, firstRow, longer, 160, 104).has_value());
    EXPECT_EQ(PickAtCalendarPoint(DateScreen::kEntry, firstRow, longer, 160, 140),
              std::optional(EntryPick(2, 388)));  // Wednesday March 8
    EXPECT_EQ(PickAtCalendarPoint(DateScreen::kGraphStart, ArchivePick(180), longer, 160, 104),
              std::optional(ArchivePick(179)));
}

}  // namespace
}  // namespace tarvex
