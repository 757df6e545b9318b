#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <memory>
#include <string>
#include <vector>

#include "core/analyses/chart_parts.h"
#include "core/analyses/frequency.h"
#include "core/history/card_columns.h"
#include "gui/shell/colours.h"
#include "gui/shell/system_font.h"
#include "screen_fixture.h"
#include "surface_text.h"

namespace tarvex {
namespace {

using FrequencyScreen = ScreenTest;

TEST_F(FrequencyScreen, DrawsTheFiguresOfEachPeriod) {
    AnalyzerScreen* screen = Open(cmOpenFrequencyAnalyzer);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shared().period, 1);
    const int buttons[] = {cmPeriodButton208, cmPeriodButton104, cmPeriodButton52, cmPeriodButton26,
                           cmPeriodButton12};
    for (int p = 1; p <= kPeriods; ++p) {
        SCOPED_TRACE(p);
        Click(*screen, buttons[p - 1]);
        ASSERT_EQ(Shared().period, p);
        const FrequencyFigures f = Frequencies(Shared().Record().Window(), p);

        EXPECT_EQ(Pixel(*screen, 1, 1), kRed);
        EXPECT_EQ(Pixel(*screen, 600, 357), kDarkGreen);  // card axis
        EXPECT_EQ(Pixel(*screen, 40, 200), kDarkGreen);   // count axis

        // The top tick is at the height of the highest count and the highest bar reaches it.
        const ScaleMark& top = f.drawing.marks.back();
        int highestCard = 0;
        int lowestCard = 0;
        for (int c = 1; c <= kDeckSize; ++c) {
            if (f.counts[c] == f.highest && !highestCard) highestCard = c;
            if (f.counts[c] == f.lowest && !lowestCard) lowestCard = c;
        }
        if (top.value == f.highest) {
            EXPECT_EQ(top.tick.y1, 355 - (f.highest - f.lowest) * f.scale);
            EXPECT_EQ(Pixel(*screen, 38, top.tick.y1), kDarkMagenta);
        }
        const int x = CardColumnX(highestCard);
        const int barTop = f.drawing.Top(highestCard);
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
    AnalyzerScreen* screen = Open(cmOpenFrequencyAnalyzer);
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
    AnalyzerScreen* screen = Open(cmOpenFrequencyAnalyzer);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    // Mark a pixel of the frame and one of the chart; the refresh repaints the chart only.
    QImage& surface = const_cast<QImage&>(screen->Surface());
    surface.setPixelColor(1, 200, kCyan);
    surface.setPixelColor(300, 200, kCyan);
    Click(*screen, cmPeriodButton52);
    EXPECT_EQ(Pixel(*screen, 1, 200), kCyan);
    EXPECT_EQ(Pixel(*screen, 300, 200), kLightGrey);
}

TEST_F(FrequencyScreen, SmallScaleLabelsOnlyTheStepAndCutsTheTopTicks) {
    // 208 draws: the Clubs 2 in the first 80, the other 51 cards cycling through every other
    // place, 18 or 19 times each. Highest 80, lowest 18: scale 331 / 62 = 5, step 16 / 5 + 1 = 4.
    std::vector<Draw> archive;
    int next = 0;
    const auto other = [&next] { return static_cast<CardCode>(next++ % 51 + 2); };
    for (int d = 0; d < kWindowRows; ++d) {
        Draw draw{};
        std::size_t i = 0;
        if (d < 80) draw[i++] = 1;
        while (i < draw.size()) draw[i++] = other();
        archive.push_back(draw);
    }
    UseRecord(DrawRecord(HistoryFromArchive(archive)));
    AnalyzerScreen* screen = Open(cmOpenFrequencyAnalyzer);
    ASSERT_NE(screen, nullptr);
    const FrequencyFigures f = Frequencies(Shared().Record().Window(), 1);
    ASSERT_EQ(f.highest, 80);
    ASSERT_EQ(f.lowest, 18);
    ASSERT_EQ(f.scale, 5);
    ASSERT_EQ(f.step, 4);

    EXPECT_EQ(TextDifference(*screen, 450, 5, "Past 2 Years (208 Draws)", kDarkRed), "");
    EXPECT_EQ(TextDifference(*screen, 8, 350, " 18", kDarkBlue), "");
    struct Tick {
        int value;
        bool labelled;  // a label at (8, 347 - h) and a tick from x 35; otherwise from x 37
        bool drawn;     // heights of 335 and more get nothing
    };
    const Tick ticks[] = {
        {24, true, true},  {25, false, true}, {26, false, true},  {28, true, true},
        {83, false, true}, {84, true, true},  {85, false, false}, {88, false, false},
    };
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.value);
        const int h = (t.value - f.lowest) * f.scale;
        const int y = 355 - h;
        EXPECT_EQ(Pixel(*screen, 35, y), t.labelled ? kDarkMagenta : kLightGrey);
        EXPECT_EQ(Pixel(*screen, 36, y), t.labelled ? kDarkMagenta : kLightGrey);
        EXPECT_EQ(Pixel(*screen, 37, y), t.drawn ? kDarkMagenta : kLightGrey);
        EXPECT_EQ(Pixel(*screen, 38, y), t.drawn ? kDarkMagenta : kLightGrey);
        EXPECT_EQ(Pixel(*screen, 34, y), kLightGrey);
        if (t.labelled) {
            EXPECT_EQ(TextDifference(*screen, 8, 347 - h, PaddedNumber(t.value, 3), kDarkBlue), "");
        }
    }
    // The Clubs 2's bar, 62 counts high, meets its guide at y 45.
    EXPECT_EQ(Pixel(*screen, CardColumnX(1), 45), kDarkMagenta);
    EXPECT_EQ(Pixel(*screen, CardColumnX(1), 44), kLightGrey);
    EXPECT_EQ(Pixel(*screen, 41, 45), kMagenta);
}

TEST_F(FrequencyScreen, ToolTipOfACardColumn) {
    AnalyzerScreen* screen = Open(cmOpenFrequencyAnalyzer);
    ASSERT_NE(screen, nullptr);
    const int hearts2 = 40;
    const int diamonds6 = 31;
    struct Case {
        int x;
        int y;
        const char* tip;
    };
    const Case cases[] = {
        {CardColumnX(hearts2), 200,
         "Hearts 2: drawn 27 times in the last 208 draws\nexpected 20.0 by chance; for one card "
         "chosen beforehand, a count this far off comes once in 8 periods; chance alone gives "
         "about 6.5 of 52 cards a count this far off"},
        {CardColumnLeft(diamonds6), 5,
         "Diamonds 6: drawn 10 times in the last 208 draws\nexpected 20.0 by chance; for one "
         "card chosen beforehand, a count this far off comes once in 73 periods; chance alone "
         "gives about 0.7 of 52 cards a count this far off"},
        {CardColumnLeft(diamonds6) + 10, 388,
         "Diamonds 6: drawn 10 times in the last 208 draws\nexpected 20.0 by chance; for one "
         "card chosen beforehand, a count this far off comes once in 73 periods; chance alone "
         "gives about 0.7 of 52 cards a count this far off"},
        {CardColumnX(1), 200,
         "Clubs 2: drawn 20 times in the last 208 draws\nexpected 20.0 by chance; this count is "
         "as expected"},
        {49, 200, ""},
        {622, 200, ""},
        {300, 4, ""},
        {300, 389, ""},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(screen->ToolTipAt(k.x, k.y), k.tip) << k.x << "," << k.y;
    }
    // It follows the period shown, and a single draw is one "time".
    Click(*screen, cmPeriodButton12);
    const FrequencyFigures f = Frequencies(Shared().Record().Window(), 5);
    int once = 0;
    for (int c = 1; c <= kDeckSize && once == 0; ++c) {
        if (f.counts[c] == 1) once = c;
    }
    ASSERT_NE(once, 0);
    EXPECT_EQ(screen->ToolTipAt(CardColumnX(once), 300),
              QString::fromStdString(CardName(once) +
                                     ": drawn 1 time in the last 12 draws\nexpected 1.2 by "
                                     "chance; this count is as expected"));
    EXPECT_EQ(Shared().period, 5);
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
