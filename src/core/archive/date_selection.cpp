/*
 * Moves the picked draw of the date-selection screens and computes what they show for it: date
 * line, month calendar and five cards. A pick starts in OpenDateSelection and changes through
 * StepPickedDraw or PickAtCalendarPoint; CalendarFor turns it into a view and leaves the pick
 * itself alone. The archive screens move a DrawIndex, while the entry screen moves a window row
 * from which the index is derived. Because that row shifts when the record grows, the entry pick
 * goes through FollowRecord before it is stepped or shown. CalendarCellBounds is the one source of
 * cell positions, for drawing as for clicks.
 */
#include "core/archive/date_selection.h"

#include <algorithm>

namespace tarvex {

namespace {

constexpr int kShortStep = 1;
constexpr int kLongStep = 8;
// Indexed by the distance of a step from kBack100 or kAhead100, so these values must keep the
// order of the enumerators in DateStep, and each group there must stay consecutive.
constexpr std::array<int, 4> kMenuSteps = {100, 200, 500, 1000};

constexpr int kChartEndDatePad = 29;  // the date column of the chart's "To:" line
constexpr int kDateLineWidth = 50;
constexpr int kMonthTitleWidth = 30;

constexpr int kDateLineX = 320;
constexpr int kDateLineY = 96;
constexpr int kMonthTitleX = 82;
constexpr int kMonthTitleY = 24;

// Calendar geometry: column c spans 40c - 20 .. 40c + 20, week row r starts at 36r + 50.
constexpr int kColumnPitch = 40;
constexpr int kRowPitch = 36;
constexpr int kGridLeft = 20;
constexpr int kGridRight = 300;
// One row pitch above the weekday band (50 - 36), which leaves a band for the month title.
constexpr int kGridTop = 14;
constexpr int kGridBottom = 301;
constexpr int kWeekdayBandTop = 50;
// Within a cell: the frame from (40c - 15, 36r + 55) to (40c + 14, 36r + 80), the text at
// (40c - 12, 36r + 60).
constexpr int kFrameInsetLeft = 5;
constexpr int kFrameInsetTop = 5;
constexpr int kFrameInsetRight = 6;
constexpr int kFrameInsetBottom = 6;
constexpr int kCellTextInsetLeft = 8;
constexpr int kCellTextInsetTop = 10;

constexpr int kCardPitch = 55;
constexpr int kCardGlyphX = 298;
constexpr int kCardSpaceX = 305;
constexpr int kCardTextY = 169;

// The entry screen reaches from window row 1 to the new-draw row; a record shorter than the window
// starts at the row of its first draw.
int LowestEntryRow(int totalDraws) { return std::max(1, kNewDrawRow - totalDraws); }

// Sets index, row and total together, so an entry pick made here agrees with itself for this
// totalDraws.
PickedDraw EntryPickAtRow(int row, int totalDraws) {
    return {DrawIndexOfWindowRow(totalDraws, row), row, totalDraws};
}

// Moves only calendarCursor and copies the rest of the pick. Requires totalDraws >= 1, since last
// would otherwise be -1.
PickedDraw StepArchive(const PickedDraw& picked, DateStep step, int totalDraws) {
    const int last = totalDraws - 1;
    int cursor = picked.calendarCursor;
    const auto menuStep = [](DateStep first, DateStep s) {
        return kMenuSteps[static_cast<std::size_t>(static_cast<int>(s) - static_cast<int>(first))];
    };
    switch (step) {
        case DateStep::kOneBack:
            if (cursor > 0) cursor -= kShortStep;
            break;
        case DateStep::kOneAhead:
            if (cursor < last) cursor += kShortStep;
            break;
        case DateStep::kEightBack:
            cursor = cursor >= kLongStep ? cursor - kLongStep : 0;
            break;
        case DateStep::kEightAhead:
            // With 100 draws, 91 still moves a full step to 99, and 92 or later lands on 99 as
            // well.
            cursor = cursor < totalDraws - kLongStep ? cursor + kLongStep : last;
            break;
        case DateStep::kFirstEntered:
            cursor = 0;
            break;
        case DateStep::kLastEntered:
            cursor = last;
            break;
        case DateStep::kBack100:
        case DateStep::kBack200:
        case DateStep::kBack500:
        case DateStep::kBack1000: {
            const int s = menuStep(DateStep::kBack100, step);
            // A step longer than the way back stops at the first draw: 150 back by 200 gives 0.
            cursor = cursor >= s ? cursor - s : 0;
            break;
        }
        case DateStep::kAhead100:
        case DateStep::kAhead200:
        case DateStep::kAhead500:
        case DateStep::kAhead1000: {
            const int s = menuStep(DateStep::kAhead100, step);
            cursor = cursor < totalDraws - s ? cursor + s : last;
            break;
        }
    }
    PickedDraw next = picked;
    next.calendarCursor = cursor;
    return next;
}

// Works in window rows from the lowest entry row to the new-draw row, and expects a pick already
// counted for totalDraws. The index is derived again from the new row at the end.
PickedDraw StepEntry(const PickedDraw& picked, DateStep step, int totalDraws) {
    const int lowest = LowestEntryRow(totalDraws);
    int row = picked.entryDraw;
    switch (step) {
        case DateStep::kOneBack:
            if (row > lowest) row -= kShortStep;
            break;
        case DateStep::kOneAhead:
            if (row < kNewDrawRow) row += kShortStep;
            break;
        case DateStep::kEightBack:
            // With lowest 1, row 9 moves to 1 by a full step, and rows 8 and below are held at 1.
            row = row > lowest + kLongStep - 1 ? row - kLongStep : lowest;
            break;
        case DateStep::kEightAhead:
            row = row < kNewDrawRow - kLongStep + 1 ? row + kLongStep : kNewDrawRow;
            break;
        case DateStep::kLastEntered:
            // The newest stored draw, one row before the new-draw row that the forward steps can
            // reach.
            row = kWindowRows;
            break;
        default:
            return picked;
    }
    return EntryPickAtRow(row, totalDraws);
}

// Adds one blank on each side per pass, which keeps the text centred but can overshoot by one: 27
// characters asked to fill 50 become 51. A text already wide enough is returned unchanged.
std::string PaddedBothSides(std::string text, int width) {
    while (static_cast<int>(text.size()) < width) text = " " + text + " ";
    return text;
}

std::string TwoDigitDay(int day) {
    std::string text = std::to_string(day);
    return day < 10 ? " " + text : text;
}

}  // namespace

PickedDraw OpenDateSelection(DateScreen screen, int totalDraws) {
    switch (screen) {
        case DateScreen::kChartEnd:
            // The archive screens leave row and total at 0, because stepping and showing them uses
            // calendarCursor alone.
            return {totalDraws - 1, 0, 0};
        case DateScreen::kEntry:
            return EntryPickAtRow(kWindowRows, totalDraws);
        case DateScreen::kGraphStart:
            break;
    }
    return {0, 0, 0};
}

PickedDraw FollowRecord(DateScreen screen, const PickedDraw& picked, int totalDraws) {
    if (screen != DateScreen::kEntry) return picked;
    // The index identifies the draw; the old row is ignored, as it was counted for an earlier
    // total. The clamp brings a draw outside the window to the nearest row the screen can show.
    const int row = WindowRowOfDrawIndex(totalDraws, picked.calendarCursor);
    return EntryPickAtRow(std::clamp(row, LowestEntryRow(totalDraws), kNewDrawRow), totalDraws);
}

PickedDraw StepPickedDraw(DateScreen screen, const PickedDraw& picked, DateStep step,
                          int totalDraws) {
    if (screen == DateScreen::kEntry) {
        // If row 209 was picked with 300 draws and that draw has since been stored, index 300 is
        // now row 208, so one step ahead reaches the new row 209. Without the recount the step
        // would start from 209 and stay there.
        return StepEntry(FollowRecord(screen, picked, totalDraws), step, totalDraws);
    }
    return StepArchive(picked, step, totalDraws);
}

std::string ChartEndText(int calendarCursor) {
    std::string text = DrawDateText(calendarCursor);
    // Guarded because resize would cut a date longer than the pad.
    if (static_cast<int>(text.size()) < kChartEndDatePad) text.resize(kChartEndDatePad, ' ');
    const int counted = calendarCursor + 1;
    text += " (" + std::to_string(counted) + (counted == 1 ? " Draw)" : " Draws)");
    return text;
}

PlacedText DateSelectionPrompt(DateScreen screen) {
    constexpr int kPromptY = 276;
    switch (screen) {
        case DateScreen::kChartEnd:
            return {330, kPromptY, "Select End-Date for the Chart using Calendar"};
        case DateScreen::kEntry:
            return {350, kPromptY, "Please use Calendar to Select the Date"};
        case DateScreen::kGraphStart:
            break;
    }
    return {324, kPromptY, "Select Start-Date for the Graph using Calendar"};
}

DateSelectionLayout DateSelectionFixedParts(DateScreen screen) {
    DateSelectionLayout layout;
    layout.outerFrame = kScreenOutline;
    layout.panels = {Box{5, 5, 313, 434}, Box{313, 5, 632, 434}};
    layout.title = {332, 60, "Corvelland State 'Tarvex' Cards Drawn on:"};
    layout.prompt = DateSelectionPrompt(screen);
    for (int i = 0; i <= kCalendarColumns; ++i) {
        const int x = kGridLeft + kColumnPitch * i;
        // Only the two outer verticals reach up into the title band; the inner ones start at the
        // weekday band, so they don't cross the month title.
        const bool outer = i == 0 || i == kCalendarColumns;
        layout.gridLines.push_back(outer ? Segment{x, kGridTop, x, kGridBottom}
                                         : Segment{x, kWeekdayBandTop, x, kGridBottom - 1});
    }
    // Starts at -1 for the line above the title band: y runs from 14 over 50 and 86, the top of
    // week row 1, to 302.
    for (int i = -1; i <= kCalendarRows + 1; ++i) {
        const int y = kWeekdayBandTop + kRowPitch * i;
        layout.gridLines.push_back({kGridLeft + 1, y, kGridRight, y});
    }
    for (int i = 0; i < kCalendarColumns; ++i) {
        layout.weekdayLabels[static_cast<std::size_t>(i)] = {
            kColumnPitch * i + 27, 60,
            std::string(WeekdayNames[static_cast<std::size_t>(i)].substr(0, 3))};
    }
    for (int j = 1; j <= kCardsPerDraw; ++j) {
        layout.cardBoxes[static_cast<std::size_t>(j - 1)] = {kCardPitch * j + 288, 158,
                                                             kCardPitch * j + 328, 194};
    }
    return layout;
}

Box CalendarCellBounds(int row, int column) {
    // Row 1, column 1 spans x 20 to 60 and y 86 to 122. Row 0 would be the weekday band, which is
    // why weeks count from 1.
    const int left = kColumnPitch * column - kColumnPitch / 2;
    const int top = kWeekdayBandTop + kRowPitch * row;
    return {left, top, left + kColumnPitch, top + kRowPitch};
}

CalendarCellPosition CalendarCellAt(int x, int y) {
    for (int r = 1; r <= kCalendarRows; ++r) {
        for (int c = 1; c <= kCalendarColumns; ++c) {
            const Box b = CalendarCellBounds(r, c);
            // Half-open on the right and bottom, so a point on a shared line belongs to one cell
            // only: (60, 86) is row 1, column 2.
            if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) return {r, c};
        }
    }
    return {};
}

std::optional<PickedDraw> PickAtCalendarPoint(DateScreen screen, const PickedDraw& picked,
                                              const DrawRecord& record, int x, int y) {
    const CalendarCellPosition at = CalendarCellAt(x, y);
    if (at.row == 0) return std::nullopt;
    // Built from the same pick and record as the display, so the click is looked up in the month
    // that is on the screen.
    const CalendarView view = CalendarFor(screen, picked, record);
    const int index = view.Cell(at.row, at.column).drawIndex;
    // Blank cells and days without a draw in range both keep the default -1.
    if (index < 0) return std::nullopt;
    if (screen == DateScreen::kEntry) {
        return EntryPickAtRow(record.RowOfArchiveIndex(index), record.TotalDraws());
    }
    PickedDraw next = picked;
    next.calendarCursor = index;
    return next;
}

CalendarView CalendarFor(DateScreen screen, const PickedDraw& pick, const DrawRecord& record) {
    const int total = record.TotalDraws();
    const PickedDraw picked = FollowRecord(screen, pick, total);
    const bool entry = screen == DateScreen::kEntry;
    // The draws the screen can step onto.
    const int firstInRange = entry ? DrawIndexOfWindowRow(total, LowestEntryRow(total)) : 0;
    // On the entry screen the index equal to total is the new draw, which has a date but is not
    // yet in the archive.
    const int lastInRange = entry ? total : total - 1;

    CalendarView view;
    view.calendarCursor = picked.calendarCursor;
    view.date = DrawDate(picked.calendarCursor);
    view.selectedDateText = DrawDateText(picked.calendarCursor);
    view.chartEndText = ChartEndText(picked.calendarCursor);
    view.dateLine = {kDateLineX, kDateLineY,
                     PaddedBothSides(view.selectedDateText, kDateLineWidth)};
    const std::string month = std::string(MonthNames[static_cast<std::size_t>(view.date.month)]) +
                              "  " + std::to_string(view.date.year);
    view.monthTitle = {kMonthTitleX, kMonthTitleY, PaddedBothSides(month, kMonthTitleWidth)};
    view.firstWeekday = FirstWeekday(view.date.month, view.date.year);
    view.monthLength = MonthLength(view.date.month, view.date.year);

    // The draws of the shown month: at most two a week, found by walking out from the cursor.
    const auto inMonth = [&](int index) {
        const CalendarDate d = DrawDate(index);
        return d.month == view.date.month && d.year == view.date.year;
    };
    // Dates rise with the index, so the month's draws are consecutive: going back to the first and
    // then forward finds them all, in ascending order, without scanning the record.
    int first = picked.calendarCursor;
    while (first - 1 >= firstInRange && inMonth(first - 1)) --first;
    for (int index = first; index <= lastInRange && inMonth(index); ++index) {
        view.monthDraws.push_back(index);
    }

    for (int r = 1; r <= kCalendarRows; ++r) {
        for (int c = 1; c <= kCalendarColumns; ++c) {
            CalendarCell& cell =
                view.cells[static_cast<std::size_t>((r - 1) * kCalendarColumns + c - 1)];
            // The day number this cell would hold. January 1993 starts on a Friday, so
            // firstWeekday is 6: row 1, column 6 gives 1, column 1 gives -4 and stays blank, and
            // row 6, column 1 gives 31.
            const int q = kCalendarColumns * (r - 1) + c - view.firstWeekday + 1;
            cell.row = r;
            cell.column = c;
            cell.day = q >= 1 && q <= view.monthLength ? q : 0;
            // A blank cell has day 0 and so never matches the picked date.
            cell.framed = cell.day == view.date.day;
            const Box bounds = CalendarCellBounds(r, c);
            cell.frameLeft = bounds.left + kFrameInsetLeft;
            cell.frameTop = bounds.top + kFrameInsetTop;
            cell.frameRight = bounds.right - kFrameInsetRight;
            cell.frameBottom = bounds.bottom - kFrameInsetBottom;
            cell.textX = bounds.left + kCellTextInsetLeft;
            cell.textY = bounds.top + kCellTextInsetTop;
            cell.text = cell.day == 0 ? "     " : " " + TwoDigitDay(cell.day) + " ";
            if (cell.framed) {
                view.framedRow = r;
                view.framedColumn = c;
            }
        }
    }
    for (int index : view.monthDraws) {
        const int day = DrawDate(index).day;
        // Reverses the day formula above: January 2, 1993 gives 2 + 6 - 1 = 7, which is row 1,
        // column 7. The cells must already be filled, as only drawIndex is set here.
        const int q = day + view.firstWeekday - 1;  // the cell number, 1-based, row by row
        view.cells[static_cast<std::size_t>(q - 1)].drawIndex = index;
    }

    // The entry screen reads by window row, so that the new-draw row can be shown too; its index
    // lies past the last archive entry.
    const Draw& cards =
        entry ? record.WindowRow(picked.entryDraw) : record.ArchiveDraw(picked.calendarCursor);
    for (int j = 1; j <= kCardsPerDraw; ++j) {
        DrawCardBox& box = view.cards[static_cast<std::size_t>(j - 1)];
        box.code = cards[static_cast<std::size_t>(j - 1)];
        box.red = IsRedCard(box.code);
        // For the first card the box spans x 343 to 383, the letter starts at 353 and the clearing
        // space 7 pixels further right, at 360.
        box.spaceX = kCardPitch * j + kCardSpaceX;
        box.spaceY = kCardTextY;
        box.glyphX = kCardPitch * j + kCardGlyphX;
        box.glyphY = kCardTextY;
    }
    return view;
}

}  // namespace tarvex
