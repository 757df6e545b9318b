// A left click on the month grid of the date-selection screens: a day with a draw picks it as
// the step buttons would, anything else changes nothing. Driven with clicks and commands, read
// in pixels.
#include <QImage>
#include <QTest>

#include "core/history/record_csv.h"
#include "gui/archive/date_selection_screen.h"
#include "gui/shell/colours.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

// The middle of calendar cell (row, column).
QPoint CellMiddle(int row, int column) { return {40 * column, 36 * row + 68}; }

// Red all round the frame of cell (row, column): the picked day.
bool Framed(AnalyzerScreen& screen, int row, int column) {
    const int left = 40 * column - 15, right = 40 * column + 14;
    const int top = 36 * row + 55, bottom = 36 * row + 80;
    const QImage& s = screen.Surface();
    return s.pixelColor(left, top) == kRed && s.pixelColor(right, bottom) == kRed &&
           s.pixelColor((left + right) / 2, top) == kRed &&
           s.pixelColor(left, (top + bottom) / 2) == kRed;
}

class CalendarClickTest : public ScreenTest {
protected:
    DateSelectionScreen* OpenDate(int button) {
        auto* screen = dynamic_cast<DateSelectionScreen*>(Open(button));
        EXPECT_NE(screen, nullptr);
        if (screen) screen->PaintPending();
        return screen;
    }
    static void ClickAt(AnalyzerScreen& screen, QPoint at) {
        QTest::mouseClick(&screen.CanvasWidget(), Qt::LeftButton, {}, at);
        Settle();
    }
    static QImage Shown(AnalyzerScreen& screen) {
        screen.PaintPending();
        return screen.Surface().copy();
    }
};

TEST_F(CalendarClickTest, WednesdayFebruary19PicksDraw384AndThursdayChangesNothing) {
    DateSelectionScreen* select = OpenDate(cmOpenFrequencyChartSelect);
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->Picked().calendarCursor, 386);
    ASSERT_TRUE(Framed(*select, 5, 4));  // Wednesday February 26, 1997
    const QImage on386 = Shown(*select);

    // February 1997 begins on a Saturday: the 20th is row 4, column 5, and holds no draw.
    ClickAt(*select, CellMiddle(4, 5));
    EXPECT_EQ(select->Picked().calendarCursor, 386);
    EXPECT_EQ(Shown(*select), on386);

    ClickAt(*select, CellMiddle(4, 4));  // the 19th
    EXPECT_EQ(select->Picked().calendarCursor, 384);
    EXPECT_TRUE(Framed(*select, 4, 4));
    EXPECT_FALSE(Framed(*select, 5, 4));
    EXPECT_EQ(ChartEndText(select->Picked().calendarCursor),
              "Wednesday February 19, 1997   (385 Draws)");
    const QImage clicked = Shown(*select);

    // The same as two steps back from the newest draw.
    select->Command(cmOneDrawAhead);
    select->Command(cmOneDrawAhead);
    EXPECT_EQ(Shown(*select), on386);
    select->Command(cmOneDrawBack);
    select->Command(cmOneDrawBack);
    EXPECT_EQ(Shown(*select), clicked);

    // Back to the 19th by a click, then "View Chart": the chart of draw 384.
    select->Command(cmOneDrawAhead);
    ClickAt(*select, CellMiddle(4, 4));
    Click(*select, cmOpenFollowOn);
    AnalyzerScreen* chart = Front();
    ASSERT_NE(chart, select);
    EXPECT_EQ(Shared().screenId, kFrequencyChart);
    const QImage chartOfClick = Shown(*chart);
    Click(*chart, cmExitToDateSelection);
    Click(*select, cmExit);

    AnalyzerScreen* stepped = OpenFollowOn(cmOpenFrequencyChartSelect, 384);
    ASSERT_NE(stepped, nullptr);
    EXPECT_EQ(Shown(*stepped), chartOfClick);
    Click(*stepped, cmExitToDateSelection);
    Click(*Front(), cmExit);
    AnalyzerScreen* newest = OpenFollowOn(cmOpenFrequencyChartSelect, 386);
    ASSERT_NE(newest, nullptr);
    EXPECT_NE(Shown(*newest), chartOfClick);
}

TEST_F(CalendarClickTest, BlankCellsTheGridsEdgesAndAFollowOnScreenChangeNothing) {
    for (int button : {cmOpenFrequencyChartSelect, cmOpenEntrySelect, cmOpenTrendGraphSelect}) {
        SCOPED_TRACE(button);
        DateSelectionScreen* select = OpenDate(button);
        ASSERT_NE(select, nullptr);
        const PickedDraw picked = select->Picked();
        const QImage before = Shown(*select);
        // The blank cells before the 1st, the weekday band, the month title, the draw panel.
        for (QPoint at : {QPoint(40, 104), QPoint(160, 60), QPoint(150, 30), QPoint(450, 170),
                          QPoint(10, 200)}) {
            ClickAt(*select, at);
            EXPECT_EQ(select->Picked(), picked) << at.x() << "," << at.y();
        }
        EXPECT_EQ(Shown(*select), before);

        // Behind its follow-on screen the calendar keeps its pick, whatever is clicked.
        Click(*select, cmOpenFollowOn);
        AnalyzerScreen* followOn = Front();
        ASSERT_NE(followOn, select);
        const QPoint dayWithADraw = button == cmOpenTrendGraphSelect
                                        ? CellMiddle(2, 7)   // Jan 9, 1993
                                        : CellMiddle(4, 4);  // Feb 19, 1997
        ClickAt(*select, dayWithADraw);
        EXPECT_EQ(select->Picked(), picked);
        Click(*followOn, cmExitToDateSelection);
        EXPECT_EQ(select->Picked(), picked);
        ClickAt(*select, dayWithADraw);
        EXPECT_NE(select->Picked(), picked);
        Click(*select, cmExit);
    }
}

TEST_F(CalendarClickTest, TheEntryScreenPicksOnlyWithinItsRows) {
    // One draw more than the built-in record: row 1 is Saturday March 4, 1995, and Wednesday
    // March 1 lies before the window.
    std::vector<Draw> archive = BuiltinHistory().archive;
    archive.push_back({1, 2, 3, 4, 5});
    UseRecord(DrawRecord(HistoryFromArchive(archive)));
    DateSelectionScreen* select = OpenDate(cmOpenEntrySelect);
    ASSERT_NE(select, nullptr);
    select->PrepareRender({-1, 1, kNoDraw});
    ASSERT_EQ(select->Picked(), (PickedDraw{180, 1, 388}));
    const QImage before = Shown(*select);

    ClickAt(*select, CellMiddle(1, 4));  // March 1: before row 1
    EXPECT_EQ(select->Picked(), (PickedDraw{180, 1, 388}));
    EXPECT_EQ(Shown(*select), before);

    ClickAt(*select, CellMiddle(2, 4));  // March 8: row 2
    EXPECT_EQ(select->Picked(), (PickedDraw{181, 2, 388}));
    EXPECT_TRUE(Framed(*select, 2, 4));
    // "1 Draw Back" from there shows what the first pick showed.
    select->Command(cmOneDrawBack);
    EXPECT_EQ(Shown(*select), before);
}

}  // namespace
}  // namespace tarvex
