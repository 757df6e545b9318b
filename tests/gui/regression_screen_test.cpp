#include <QAction>
#include <cstdlib>
#include <string>

#include "core/analyses/regression.h"
#include "gui/shell/colours.h"
#include "gui/shell/menus.h"
#include "screen_fixture.h"
#include "surface_text.h"

namespace tarvex {
namespace {

using RegressionScreen = ScreenTest;

constexpr int kHearts7 = 45;

const QColor kPeriodColours[kPeriods] = {kBlue, kDarkGreen, kGrey, kRed, kMagenta};

struct PeriodRow {
    int period;
    const char* factor;
    const char* correlation;
    const char* percent;
    const char* frequency;
    ChartLine line;
};

// Checks the texts of a period's row and both ends of its regression line on the surface.
void ExpectRow(AnalyzerScreen& screen, const PeriodRow& row) {
    SCOPED_TRACE("period " + std::to_string(row.period));
    const QColor& colour = kPeriodColours[row.period - 1];
    const int y = 15 * row.period + 3;
    EXPECT_EQ(TextDifference(screen, 205, y, row.factor, colour), "");
    EXPECT_EQ(TextDifference(screen, 310, y, row.correlation, colour), "");
    EXPECT_EQ(TextDifference(screen, 370, y, row.percent, colour), "");
    EXPECT_EQ(TextDifference(screen, 510, y, row.frequency, colour), "");

    const ChartLine& l = row.line;
    const int dx = l.x2 - l.x1;
    const int dy = l.y2 - l.y1;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    // The first point is painted, the 3-pixel pen centred on it; two pixels behind it and two to
    // either side of it across the line nothing of the line is.
    EXPECT_EQ(SurfacePixel(screen, l.x1, l.y1), colour);
    if (alongX) {
        EXPECT_NE(SurfacePixel(screen, l.x1 - (dx > 0 ? 2 : -2), l.y1), colour);
        EXPECT_NE(SurfacePixel(screen, l.x1, l.y1 - 2), colour);
        EXPECT_NE(SurfacePixel(screen, l.x1, l.y1 + 2), colour);
    } else {
        EXPECT_NE(SurfacePixel(screen, l.x1, l.y1 - (dy > 0 ? 2 : -2)), colour);
        EXPECT_NE(SurfacePixel(screen, l.x1 - 2, l.y1), colour);
        EXPECT_NE(SurfacePixel(screen, l.x1 + 2, l.y1), colour);
    }
    // The second point is left out; the last pixel before it, one step back along the line's
    // longer axis, is painted, and nothing beyond the second point.
    const int backX = alongX ? l.x2 - 1 : l.x2;
    const int backY = alongX ? l.y2 : l.y2 - (dy > 0 ? 1 : -1);
    EXPECT_EQ(SurfacePixel(screen, backX, backY), colour);
    EXPECT_NE(SurfacePixel(screen, l.x2 + 2, l.y2), colour);
}

TEST_F(RegressionScreen, OpensOnTheTestedCardWithPeriodOneAndExits) {
    Shared().period = 4;
    Shared().testedCard = kHearts7;
    AnalyzerScreen* screen = Open(cmOpenRegressionAnalyzer);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shared().screenId, kRegressionAnalyzer);
    EXPECT_EQ(Shared().period, 1);
    EXPECT_EQ(Shared().testedCard, kHearts7);  // the card chosen last stays
    EXPECT_EQ(screen->windowTitle(), "Regression Analyzer");

    // Its menu: "Card to Test" with all 52 cards, and its help.
    for (int command = cmFirstTestedCard; command <= cmLastTestedCard; ++command) {
        EXPECT_NE(FindMenuCommand(screen->Menu(), command), nullptr) << command;
    }
    EXPECT_NE(FindMenuCommand(screen->Menu(), cmHelpRegressionAnalyzer), nullptr);
    EXPECT_EQ(FindMenuCommand(screen->Menu(), cmFirstPeriod), nullptr);  // no "Time Period"

    struct Place {
        int id;
        QRect geometry;
    };
    const Place buttons[] = {{cmCardDown, {7, 395, 208, 40}},
                             {cmCardUp, {215, 395, 208, 40}},
                             {cmExit, {423, 395, 209, 40}}};
    for (const Place& b : buttons) {
        ASSERT_NE(screen->Button(b.id), nullptr) << b.id;
        EXPECT_EQ(screen->Button(b.id)->geometry(), b.geometry) << b.id;
    }
    EXPECT_EQ(screen->Button(cmCardDown)->text(), "Card DOWN");
    EXPECT_EQ(screen->Button(cmCardUp)->text(), "Card UP");
    EXPECT_EQ(screen->Button(cmExit)->text(), "Exit");

    Click(*screen, cmExit);
    EXPECT_EQ(Shared().screenId, kMainScreen);
    EXPECT_EQ(Front(), nullptr);
    EXPECT_EQ(Shared().testedCard, kHearts7);
}

TEST_F(RegressionScreen, FixedTextsAndTheTimeAxis) {
    AnalyzerScreen* screen = Open(cmOpenRegressionAnalyzer);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Pixel(*screen, 1, 1), kRed);
    EXPECT_EQ(Pixel(*screen, 636, 438), kRed);
    EXPECT_EQ(TextDifference(*screen, 230, 375, "Frequency and Regression Chart", kDarkRed), "");
    EXPECT_EQ(TextDifference(*screen, 10, 3, "Tested Time-Period", kDarkBlue), "");
    EXPECT_EQ(TextDifference(*screen, 7, 375, "<-Two Years Back", kDarkBlue), "");
    EXPECT_EQ(TextDifference(*screen, 569, 375, "Present->", kDarkBlue), "");
    EXPECT_EQ(TextDifference(*screen, 500, 3, "Tested Card:", kDarkBlue), "");
    const char* names[kPeriods] = {"Past 2 Years", "Past Year", "Past 6 Months", "Past 3 Months",
                                   "Past 6 Weeks"};
    for (int p = 1; p <= kPeriods; ++p) {
        const QColor& colour = kPeriodColours[p - 1];
        const int y = 15 * p + 3;
        EXPECT_EQ(TextDifference(*screen, 10, y, names[p - 1], colour), "");
        EXPECT_EQ(TextDifference(*screen, 280, y, "Cor=", colour), "");
        EXPECT_EQ(TextDifference(*screen, 130, y, "Reg.Factor=", colour), "");
        EXPECT_EQ(TextDifference(*screen, 470, y, "Freq=", colour), "");
    }
    // The Clubs 2 as the tested card: a black letter, the club at (600, 6).
    EXPECT_EQ(TextDifference(*screen, 590, 3, "2", kBlack), "");
    EXPECT_NE(Pixel(*screen, 605, 11), kLightGrey);

    // A tick under every draw, and a drawing line over exactly the draws that hold the card.
    const RegressionFigures f = Regression(Shared().Record().Window(), 1);
    for (int k = 1; k <= kWindowRows; ++k) {
        const int x = RegressionRowX(k);
        EXPECT_EQ(Pixel(*screen, x, 369), kDarkBlue) << k;
        EXPECT_EQ(Pixel(*screen, x, 330) == kDarkMagenta, f.drawn[static_cast<std::size_t>(k)])
            << k;
    }
    EXPECT_EQ(Pixel(*screen, RegressionRowX(kWindowRows) + 3, 369), kLightGrey);
}

TEST_F(RegressionScreen, FiguresOfTheClubs2InEveryPeriod) {
    AnalyzerScreen* screen = Open(cmOpenRegressionAnalyzer);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Shared().testedCard, 1);
    const PeriodRow rows[] = {
        {1, "  -0.18", " -0.0361", "{ 0.130%}", " 9.62%", {9, 288, 629, 297}},
        {2, "  -0.24", " -0.0256", "{ 0.066%}", " 8.65%", {321, 257, 629, 263}},
        {3, "   1.79", "  0.1010", "{ 1.020%}", " 7.69%", {477, 255, 629, 229}},
        {4, "   2.39", "  0.0562", "{ 0.316%}", "11.54%", {555, 212, 629, 195}},
        // 270 e is -17.31, truncated to -17: the left end 135 pixels above the base.
        {5, " -41.96", " -0.3887", "{15.105%}", "16.67%", {597, 26, 629, 161}},
    };
    for (const PeriodRow& row : rows) ExpectRow(*screen, row);
}

TEST_F(RegressionScreen, CardSteppingAndTheCardMenuRepaintTheChart) {
    AnalyzerScreen* screen = Open(cmOpenRegressionAnalyzer);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    Click(*screen, cmCardDown);  // down from the Clubs 2
    EXPECT_EQ(Shared().testedCard, 52);
    EXPECT_EQ(TextDifference(*screen, 590, 3, "A", kRed), "");
    Click(*screen, cmCardUp);  // and up again
    EXPECT_EQ(Shared().testedCard, 1);
    EXPECT_EQ(TextDifference(*screen, 590, 3, "2", kBlack), "");

    // Hearts "7" from "Card to Test": never drawn in the last 26 draws, so periods 4 and 5 have
    // no correlation and their lines lie flat on their bases.
    QAction* hearts7 = FindMenuCommand(screen->Menu(), cmFirstTestedCard - 1 + kHearts7);
    ASSERT_NE(hearts7, nullptr);
    EXPECT_EQ(hearts7->text(), "7");
    hearts7->trigger();
    Settle();
    EXPECT_EQ(Shared().testedCard, kHearts7);
    EXPECT_EQ(TextDifference(*screen, 590, 3, "7", kRed), "");
    ExpectRow(*screen, {4, "   0.00", "  --.---", "{--.---%}", " 0.00%", {555, 195, 629, 195}});
    ExpectRow(*screen, {5, "   0.00", "  --.---", "{--.---%}", " 0.00%", {597, 161, 629, 161}});
    // The drawing lines are the Hearts 7's now.
    const RegressionFigures f = Regression(Shared().Record().Window(), kHearts7);
    for (int k = 1; k <= kWindowRows; ++k) {
        EXPECT_EQ(Pixel(*screen, RegressionRowX(k), 330) == kDarkMagenta,
                  f.drawn[static_cast<std::size_t>(k)])
            << k;
    }
}

TEST_F(RegressionScreen, ToolTipOfARowGivesTheUnroundedFit) {
    AnalyzerScreen* screen = Open(cmOpenRegressionAnalyzer);
    ASSERT_NE(screen, nullptr);
    const QString year = screen->ToolTipAt(100, 18);
    EXPECT_TRUE(year.startsWith("Past 2 Years: Clubs 2 drawn in 20 of the last 208 draws"))
        << year.toStdString();
    EXPECT_TRUE(year.contains("correlation -0.036")) << year.toStdString();
    EXPECT_EQ(screen->ToolTipAt(600, 78 + 14), screen->ToolTipAt(10, 78));
    EXPECT_TRUE(
        screen->ToolTipAt(10, 78).startsWith("Past 6 Weeks: Clubs 2 drawn in 2 of the "
                                             "last 12 draws"));
    // Above the first row, below the last and off the chart: nothing.
    EXPECT_EQ(screen->ToolTipAt(100, 17), "");
    EXPECT_EQ(screen->ToolTipAt(100, 93), "");
    EXPECT_EQ(screen->ToolTipAt(100, 300), "");

    Shared().testedCard = kHearts7;
    const QString weeks = screen->ToolTipAt(100, 78);
    EXPECT_TRUE(weeks.contains("no correlation")) << weeks.toStdString();
    EXPECT_TRUE(weeks.contains("in none of them")) << weeks.toStdString();
}

}  // namespace
}  // namespace tarvex
