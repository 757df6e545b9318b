#include <QAction>
#include <QFontMetrics>

#include "gui/shell/colours.h"
#include "gui/shell/menus.h"
#include "gui/shell/system_font.h"
#include "screen_fixture.h"
#include "surface_text.h"

namespace tarvex {
namespace {

bool ColumnHas(AnalyzerScreen& window, int x, const QColor& colour) {
    return RightmostOf(window, colour, QRect(x, 3, 1, 392)) == x;
}

class TrendGraphScreenTest : public ScreenTest {
protected:
    // Screen 8 on `firstIndex`, then its "View Graph".
    AnalyzerScreen* OpenGraph(int firstIndex) {
        AnalyzerScreen* graph = OpenFollowOn(cmOpenTrendGraphSelect, firstIndex);
        EXPECT_EQ(Shared().screenId, kTrendGraph);
        return graph;
    }
};

TEST_F(TrendGraphScreenTest, EveryDrawFromTheFirst) {
    AnalyzerScreen* graph = OpenGraph(0);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->windowTitle(), "Trend Graph");
    ASSERT_EQ(Shared().testedCard, 1);

    // The 2 of Clubs is missing from the first two draws and among the third's.
    for (const QPoint p : {QPoint(7, 220), QPoint(8, 221), QPoint(9, 222), QPoint(10, 212)}) {
        EXPECT_EQ(Pixel(*graph, p.x(), p.y()), kRed) << p.x() << "," << p.y();
    }
    // 387 draws: the line's last stroke ends at column 394; the width-4 pen reaches x 394 from
    // the point before it, and no further.
    EXPECT_TRUE(ColumnHas(*graph, 392, kRed));
    EXPECT_FALSE(ColumnHas(*graph, 395, kRed));
    EXPECT_FALSE(ColumnHas(*graph, 500, kRed));

    // The texts at their places: "387  Draws", the two dates.
    EXPECT_NEAR(RightmostOf(*graph, kDarkMagenta, QRect(10, 5, 80, 14)), 10 + Advance("387  Draws"),
                3);
    EXPECT_NEAR(RightmostOf(*graph, kDarkMagenta, QRect(140, 5, 300, 14)),
                140 + Advance("Saturday January  2, 1993"), 3);
    EXPECT_NEAR(RightmostOf(*graph, kDarkMagenta, QRect(140, 20, 300, 14)),
                140 + Advance("Wednesday  February 26, 1997"), 3);
    EXPECT_NEAR(RightmostOf(*graph, kDarkBlue, QRect(500, 5, 88, 14)),
                500 + Advance("Tested Card:"), 3);
}

TEST_F(TrendGraphScreenTest, TheNewestDrawAlone) {
    AnalyzerScreen* graph = OpenGraph(386);
    ASSERT_NE(graph, nullptr);
    // One stroke from (7,220) toward column 8, drawn without its last pixel.
    EXPECT_EQ(Pixel(*graph, 7, 220), kRed);
    EXPECT_TRUE(ColumnHas(*graph, 8, kRed));
    for (int x = 9; x <= 630; ++x) ASSERT_FALSE(ColumnHas(*graph, x, kRed)) << x;
    EXPECT_NEAR(RightmostOf(*graph, kDarkMagenta, QRect(10, 5, 80, 14)), 10 + Advance("1 Draw"), 3);
}

TEST_F(TrendGraphScreenTest, GridAndZeroLine) {
    AnalyzerScreen* graph = OpenGraph(386);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(Pixel(*graph, 1, 200), kRed);
    EXPECT_EQ(Pixel(*graph, 300, 220), kBlue);
    EXPECT_EQ(Pixel(*graph, 609, 220), kBlue);
    EXPECT_EQ(Pixel(*graph, 610, 220), kLightGrey);
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        for (const int y : {220 - 18 * k, 220 + 18 * k}) {
            EXPECT_EQ(Pixel(*graph, 8, y), kYellow);  // dotted from its first pixel
            EXPECT_EQ(Pixel(*graph, 9, y), kLightGrey);
            EXPECT_EQ(Pixel(*graph, 608, y), kYellow);
            // Its label right of the line, in blue.
            EXPECT_GT(RightmostOf(*graph, kBlue, QRect(613, y - 8, 24, 14)), 620);
        }
    }
}

TEST_F(TrendGraphScreenTest, ANewCardRedrawsTheGraphFromScratch) {
    Shared().testedCard = 52;
    AnalyzerScreen* graph = OpenGraph(0);
    ASSERT_NE(graph, nullptr);
    // The A of Hearts is among the first draw's cards: the line climbs at once from (7,220) to
    // (8,210), where the 2 of Clubs' line sinks by a pixel: (6,212) tells the two apart, and so
    // does (9,222), which only the 2 of Clubs reaches.
    EXPECT_EQ(Pixel(*graph, 6, 212), kRed);
    EXPECT_EQ(Pixel(*graph, 9, 222), kLightGrey);

    Click(*graph, cmCardUp);  // "Card UP" from the A of Hearts
    EXPECT_EQ(Shared().testedCard, 1);
    EXPECT_EQ(Pixel(*graph, 6, 212), kLightGrey);
    EXPECT_EQ(Pixel(*graph, 9, 222), kRed);

    Click(*graph, cmCardDown);  // "Card DN" back
    EXPECT_EQ(Shared().testedCard, 52);
    EXPECT_EQ(Pixel(*graph, 6, 212), kRed);
    EXPECT_EQ(Pixel(*graph, 9, 222), kLightGrey);

    // "Card to Test", "Clubs", "2".
    QAction* clubs2 = FindMenuCommand(graph->Menu(), cmFirstTestedCard);
    ASSERT_NE(clubs2, nullptr);
    clubs2->trigger();
    Settle();
    EXPECT_EQ(Shared().testedCard, 1);
    EXPECT_EQ(Pixel(*graph, 9, 222), kRed);
    EXPECT_EQ(Pixel(*graph, 6, 212), kLightGrey);
}

TEST_F(TrendGraphScreenTest, ButtonsAndExit) {
    AnalyzerScreen* graph = OpenGraph(100);
    ASSERT_NE(graph, nullptr);
    const struct {
        int id;
        const char* caption;
        QRect geometry;
    } buttons[] = {
        {1015, "Card DN", QRect(7, 395, 208, 40)},
        {1016, "Card UP", QRect(215, 395, 208, 40)},
        {1017, "Exit", QRect(423, 395, 209, 40)},
    };
    for (const auto& b : buttons) {
        QPushButton* button = graph->Button(b.id);
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->geometry(), b.geometry);
    }
    Click(*graph, cmExitToDateSelection);
    EXPECT_EQ(Shared().screenId, kTrendGraphSelect);
    EXPECT_EQ(Shared().pickedDraw.calendarCursor, 100);
}

TEST_F(TrendGraphScreenTest, ToolTipGivesTheDrawAndTheLevel) {
    AnalyzerScreen* graph = OpenGraph(0);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->ToolTipAt(8, 100),
              "Saturday January  2, 1993: Clubs 2 not drawn; level -0.06");
    EXPECT_EQ(graph->ToolTipAt(10, 300), "Saturday January 16, 1993: Clubs 2 drawn; level +0.41");
    EXPECT_TRUE(graph->ToolTipAt(394, 200).startsWith("Wednesday February 26, 1997: Clubs 2 "));
    EXPECT_EQ(graph->ToolTipAt(7, 200), "");
    EXPECT_EQ(graph->ToolTipAt(395, 200), "");
    EXPECT_EQ(graph->ToolTipAt(10, 420), "");
}

}  // namespace
}  // namespace tarvex
