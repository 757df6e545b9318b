#include <string>

#include "core/analyses/chart_parts.h"
#include "core/analyses/count_chart.h"
#include "core/analyses/overdue.h"
#include "core/history/card_columns.h"
#include "gui/shell/colours.h"
#include "gui/shell/menus.h"
#include "screen_fixture.h"
#include "surface_text.h"

namespace tarvex {
namespace {

using OverdueScreen = ScreenTest;

TEST_F(OverdueScreen, OpensWithPeriodOneAndExits) {
    Shared().period = 5;
    AnalyzerScreen* screen = Open(cmOpenOverdueChart);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shared().screenId, kOverdueChart);
    EXPECT_EQ(Shared().period, 1);
    EXPECT_EQ(screen->windowTitle(), "'OVERDUE' Chart");
    EXPECT_NE(FindMenuCommand(screen->Menu(), cmHelpOverdueChart), nullptr);
    EXPECT_EQ(FindMenuCommand(screen->Menu(), cmFirstTestedCard), nullptr);
    ASSERT_NE(screen->Button(cmExit), nullptr);
    EXPECT_EQ(screen->Button(cmExit)->text(), "Exit");
    EXPECT_EQ(screen->Button(cmExit)->geometry(), QRect(7, 395, 625, 40));
    EXPECT_EQ(screen->Button(cmPeriodButton208), nullptr);

    Click(*screen, cmExit);
    EXPECT_EQ(Shared().screenId, kMainScreen);
    EXPECT_EQ(Front(), nullptr);
}

TEST_F(OverdueScreen, TheFixedScaleAndTheBarsOfTheBuiltinRecord) {
    AnalyzerScreen* screen = Open(cmOpenOverdueChart);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Pixel(*screen, 1, 1), kRed);
    EXPECT_EQ(Pixel(*screen, 600, 357), kDarkGreen);
    EXPECT_EQ(Pixel(*screen, 40, 200), kDarkGreen);
    EXPECT_EQ(TextDifference(*screen, CardLetterX(27), 363, "2", kRed), "");
    EXPECT_EQ(TextDifference(*screen, CardLetterX(26), 363, "A", kBlack), "");

    // 0..10 whatever the data, a blue tick beside each but 0.
    for (int v = 0; v <= 10; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(TextDifference(*screen, 18, 347 - 33 * v, PaddedNumber(v, 2), kDarkBlue), "");
        EXPECT_EQ(Pixel(*screen, 36, 355 - 33 * v) == kBlue, v > 0);
    }

    // Range 369/104 gives the scale 93 and the factor 23.25: the highest-rated card's bar is 328
    // pixels tall, its top at y 27, its guide one pixel above, and the lowest-rated card a stub.
    const OverdueFigures f = Overdue(Shared().Record().Window());
    ASSERT_EQ(f.scale, 93);
    int highest = 0;
    int lowest = 0;
    for (int c = 1; c <= kDeckSize; ++c) {
        if (f.barHeight[static_cast<std::size_t>(c)] == 328) highest = c;
        if (f.barHeight[static_cast<std::size_t>(c)] == 0) lowest = c;
    }
    ASSERT_NE(highest, 0);
    ASSERT_NE(lowest, 0);
    const int highX = CardColumnX(highest);
    EXPECT_EQ(Pixel(*screen, highX, 27), kDarkRed);
    EXPECT_EQ(Pixel(*screen, highX, 26), kLightGrey);
    EXPECT_EQ(Pixel(*screen, 45, 26), kMagenta);
    EXPECT_EQ(Pixel(*screen, 45, 27), kLightGrey);
    EXPECT_EQ(Pixel(*screen, CardColumnX(lowest), 356), kDarkRed);
    EXPECT_EQ(Pixel(*screen, CardColumnX(lowest), 353), kLightGrey);

    // Every bar stands where its height puts it.
    for (int c = 1; c <= kDeckSize; ++c) {
        const int top = f.drawing.Top(c);
        const int x = CardColumnX(c);
        EXPECT_EQ(Pixel(*screen, x, top), kDarkRed) << c;
        // A bar ends at its top; a stub's top is the baseline's pixel under it.
        const int above = top == 356 ? 353 : top - 1;
        EXPECT_NE(Pixel(*screen, x, above), kDarkRed) << c;
    }
}

TEST_F(OverdueScreen, EachBarCoversTheGuidesOfTheCardsToItsRight) {
    // Bars are drawn from the Hearts A leftward, each with its guide, so a taller bar to the left
    // of a shorter one is painted over that one's dotted guide and stays dark red all the way up.
    AnalyzerScreen* screen = Open(cmOpenOverdueChart);
    ASSERT_NE(screen, nullptr);
    const OverdueFigures f = Overdue(Shared().Record().Window());
    int crossed = 0;  // bars that some guide of a card to their right runs across
    for (int c = 1; c <= kDeckSize; ++c) {
        const int top = f.drawing.Top(c);
        if (top >= kChartBaseline) continue;
        for (int right = c + 1; right <= kDeckSize; ++right) {
            const int guideY = f.drawing.Top(right) - 1;
            if (guideY > top && guideY < kChartBaseline) {
                ++crossed;
                break;
            }
        }
        const int x = CardColumnX(c);
        for (int y = top; y < kChartBaseline; ++y) {
            for (int dx = -1; dx <= 1; ++dx) {
                ASSERT_EQ(Pixel(*screen, x + dx, y), kDarkRed) << "card " << c << " at y " << y;
            }
        }
    }
    // The builtin record has such crossings, so the order of drawing is put to the test.
    EXPECT_GT(crossed, 10);
}

TEST_F(OverdueScreen, ToolTipOfABarGivesItsRatingAndGrade) {
    AnalyzerScreen* screen = Open(cmOpenOverdueChart);
    ASSERT_NE(screen, nullptr);
    const OverdueFigures f = Overdue(Shared().Record().Window());
    int highest = 0;
    for (int c = 1; c <= kDeckSize; ++c) {
        if (f.barHeight[static_cast<std::size_t>(c)] == 328) highest = c;
    }
    ASSERT_NE(highest, 0);
    // 369/104 after the shift; 328 / 33 = 9.94 on the chart.
    const QString tip = screen->ToolTipAt(CardColumnLeft(highest), 300);
    EXPECT_TRUE(tip.startsWith(QString::fromStdString(CardName(highest)) + ": rating 3.5481"))
        << tip.toStdString();
    EXPECT_TRUE(tip.contains("(1.0577 before the shift)")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("grade 9.94 of 10")) << tip.toStdString();
    EXPECT_EQ(screen->ToolTipAt(CardColumnLeft(1) - 1, 300), "");
    EXPECT_EQ(screen->ToolTipAt(CardColumnLeft(52) + 11, 300), "");
    EXPECT_EQ(screen->ToolTipAt(300, 393), "");
}

}  // namespace
}  // namespace tarvex
