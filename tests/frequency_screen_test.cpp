#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>

#include "analyses/frequency.h"
#include "screen_fixture.h"
#include "shell/colours.h"
#include "shell/system_font.h"

namespace tarvex {
namespace {

using FrequencyScreen = ScreenTest;

TEST_F(FrequencyScreen, DrawsTheFiguresOfEachPeriod) {
    AnalyzerScreen* screen = Open(1000);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(State().period, 1);
    const int buttons[] = {717, 718, 719, 720, 721};
    for (int p = 1; p <= kPeriods; ++p) {
        SCOPED_TRACE(p);
        Click(*screen, buttons[p - 1]);
        ASSERT_EQ(State().period, p);
        const FrequencyFigures f = Frequencies(State().record->Window(), p);

        EXPECT_EQ(Pixel(*screen, 1, 1), kRed);
        EXPECT_EQ(Pixel(*screen, 600, 357), kDarkGreen);  // card axis
        EXPECT_EQ(Pixel(*screen, 40, 200), kDarkGreen);   // count axis

        // The top tick is at the height of the highest count and the highest bar reaches it.
        const ChartTick& top = f.ticks.back();
        int highestCard = 0;
        int lowestCard = 0;
        for (int c = 1; c <= kDeckSize; ++c) {
            if (f.counts[c] == f.highest && !highestCard) highestCard = c;
            if (f.counts[c] == f.lowest && !lowestCard) lowestCard = c;
        }
        if (top.value == f.highest) {
            EXPECT_EQ(top.y, 355 - (f.highest - f.lowest) * f.scale);
            EXPECT_EQ(Pixel(*screen, 38, top.y), kDarkMagenta);
        }
        const int x = CardColumnX(highestCard);
        const int barTop = f.barTop[highestCard];
        EXPECT_EQ(Pixel(*screen, x, barTop), kDarkMagenta);
        EXPECT_EQ(Pixel(*screen, x, barTop - 1), kLightGrey);
        // Its dotted guide runs from the count axis.
        int dots = 0;
        for (int gx = 42; gx < x - 1; ++gx) dots += Pixel(*screen, gx, barTop) == kMagenta;
        EXPECT_GT(dots, 0);

        // A lowest-count card shows only its stub, without a guide.
        const int lx = CardColumnX(lowestCard);
        EXPECT_EQ(Pixel(*screen, lx, 356), kDarkMagenta);
        EXPECT_EQ(Pixel(*screen, lx, 353), kLightGrey);
    }
}

TEST_F(FrequencyScreen, PastTwoYearsOfTheBuiltinRecord) {
    AnalyzerScreen* screen = Open(1000);
    ASSERT_NE(screen, nullptr);
    // Highest 27 (Hearts 2), lowest 10 (Diamonds 6), scale 19: the top tick, 27, stands at y 32
    // and the Hearts 2's bar reaches it.
    const int hearts2 = CardColumnX(40);
    EXPECT_EQ(Pixel(*screen, 36, 32), kDarkMagenta);  // long tick
    EXPECT_EQ(Pixel(*screen, hearts2, 32), kDarkMagenta);
    EXPECT_EQ(Pixel(*screen, hearts2, 31), kLightGrey);
    EXPECT_EQ(Pixel(*screen, hearts2 - 3, 32), kMagenta);  // the end of its dotted guide
    // One scale step lower: the tick of 26 at y 51.
    EXPECT_EQ(Pixel(*screen, 36, 51), kDarkMagenta);
    // The Diamonds 6 is the stub at the baseline.
    const int diamonds6 = CardColumnX(31);
    EXPECT_EQ(Pixel(*screen, diamonds6, 356), kDarkMagenta);
    EXPECT_EQ(Pixel(*screen, diamonds6, 353), kLightGrey);
}

TEST_F(FrequencyScreen, RefreshRepaintsOnlyTheChartArea) {
    AnalyzerScreen* screen = Open(1000);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    // Mark a pixel of the frame and one of the chart; the refresh repaints the chart only.
    QImage& surface = const_cast<QImage&>(screen->Surface());
    surface.setPixelColor(1, 200, kCyan);
    surface.setPixelColor(300, 200, kCyan);
    Click(*screen, 719);
    EXPECT_EQ(Pixel(*screen, 1, 200), kCyan);
    EXPECT_EQ(Pixel(*screen, 300, 200), kLightGrey);
}

TEST(Layout, LabelsFitBeforeTheirNeighbours) {
    // The font comes with the program, not from the fonts a user happens to have.
    EXPECT_TRUE(QFile::exists(":/fonts/DejaVuSansCondensed-Bold.ttf"));
    const QFontMetricsF metrics(SystemFont());
    EXPECT_TRUE(QFontInfo(SystemFont()).family().contains("Condensed"));
    EXPECT_LT(500 + metrics.horizontalAdvance("Tested Card:"), 590);
    EXPECT_LT(130 + metrics.horizontalAdvance("Reg.Factor="), 205);
    EXPECT_LT(450 + metrics.horizontalAdvance("Past 2 Years (208 Draws)"), 637);
}

}  // namespace
}  // namespace tarvex
