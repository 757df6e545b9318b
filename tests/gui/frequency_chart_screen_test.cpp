#include <QFontMetrics>
#include <ostream>

#include "core/analyses/chart_parts.h"
#include "core/archive/date_selection.h"
#include "core/history/card_columns.h"
#include "gui/shell/colours.h"
#include "gui/shell/system_font.h"
#include "screen_fixture.h"
#include "surface_text.h"

namespace tarvex {
namespace {

class FrequencyChartScreenTest : public ScreenTest {
protected:
    // Screen 5 on `lastIndex`, then its "View Chart".
    AnalyzerScreen* OpenChart(int lastIndex) {
        AnalyzerScreen* chart = OpenFollowOn(cmOpenFrequencyChartSelect, lastIndex);
        EXPECT_EQ(Shared().screenId, kFrequencyChart);
        return chart;
    }
};

// One case of the chart: the draws counted, the highest and lowest counts, the cards that have
// them, and which tick values are written out.
struct ChartCase {
    int lastIndex;
    int highest;
    int lowest;
    std::vector<int> highestCards;
    int lowestCard;
    int step;
};

// Named in test lists and failures by what it counts, not by its bytes.
void PrintTo(const ChartCase& c, std::ostream* os) { *os << "draws 0.." << c.lastIndex; }

// The row of a count, by the chart's scale of 331 pixels over the range, truncated.
int RowOf(const ChartCase& c, int value) {
    return 355 - (value - c.lowest) * 331 / (c.highest - c.lowest);
}

class ChartCases : public FrequencyChartScreenTest,
                   public testing::WithParamInterface<ChartCase> {};

TEST_P(ChartCases, BarsTicksAndLabelsOnTheSurface) {
    const ChartCase& c = GetParam();
    AnalyzerScreen* chart = OpenChart(c.lastIndex);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->windowTitle(), "Frequency Chart");

    // The frame, both axes.
    EXPECT_EQ(Pixel(*chart, 1, 200), kRed);
    EXPECT_EQ(Pixel(*chart, 600, 357), kDarkGreen);
    EXPECT_EQ(Pixel(*chart, 40, 100), kDarkGreen);

    // The highest cards reach the top of the chart, with their dotted guides.
    for (int card : c.highestCards) {
        SCOPED_TRACE(card);
        const int x = 11 * card + 44;
        EXPECT_EQ(Pixel(*chart, x, 300), kDarkMagenta);
        EXPECT_EQ(Pixel(*chart, x, 24), kDarkMagenta);
        EXPECT_EQ(Pixel(*chart, x, 22), kLightGrey);
        EXPECT_EQ(Pixel(*chart, 41, 24), kMagenta);  // the guide's first dot
    }
    // The lowest card only shows its stub, without a guide.
    const int lx = 11 * c.lowestCard + 44;
    EXPECT_EQ(Pixel(*chart, lx, 356), kDarkMagenta);
    EXPECT_EQ(Pixel(*chart, lx, 353), kLightGrey);

    // Every count above the lowest has a tick up to 335 pixels above the base row; every
    // step-th is long and written out.
    for (int v = c.lowest + 1; 355 - RowOf(c, v) < 335; ++v) {
        SCOPED_TRACE(v);
        const int y = RowOf(c, v);
        EXPECT_EQ(Pixel(*chart, 38, y), kDarkMagenta);
        const bool labelled = v % c.step == 0;
        EXPECT_EQ(Pixel(*chart, 35, y) == kDarkMagenta, labelled);
        const std::string label = PaddedNumber(v, 4);
        const int right = RightmostOf(*chart, kDarkMagenta, QRect(3, y - 5, 31, 5));
        if (labelled) {
            EXPECT_GT(right, 3 + Advance(label) - 5);
        } else {
            EXPECT_EQ(right, -1);
        }
    }
    // The lowest count beside the base row.
    EXPECT_GT(RightmostOf(*chart, kDarkMagenta, QRect(3, 358, 31, 10)), 3);

    // "From:" the first draw, "To:" the picked one with the number of draws counted.
    const int from = RightmostOf(*chart, kBlue, QRect(51, 395, 340, 16));
    EXPECT_NEAR(from, 51 + Advance("Saturday January 2, 1993"), 4);
    const int to = RightmostOf(*chart, kBlue, QRect(51, 415, 340, 16));
    EXPECT_NEAR(to, 51 + Advance(ChartEndText(c.lastIndex)), 4);
}

INSTANTIATE_TEST_SUITE_P(
    BuiltinRecord, ChartCases,
    testing::Values(
        // The first draw alone: A of Clubs, 8 of Diamonds, 2, 8 and A of Hearts once each.
        ChartCase{0, 1, 0, {13, 33, 40, 46, 52}, 1, 1},
        // 52 draws: A of Clubs 10 times, T of Diamonds once.
        ChartCase{51, 10, 1, {13}, 35, 1},
        // Every draw: 7 of Clubs and 4 of Diamonds 47 times, 6 of Diamonds 25.
        ChartCase{386, 47, 25, {6, 29}, 31, 2}),
    [](const testing::TestParamInfo<ChartCase>& info) {
        return "UpTo" + std::to_string(info.param.lastIndex);
    });

TEST_F(FrequencyChartScreenTest, ExitReturnsToTheSamePick) {
    AnalyzerScreen* chart = OpenChart(200);
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->Button(cmExitToDateSelection), nullptr);
    EXPECT_EQ(chart->Button(cmExitToDateSelection)->geometry(), QRect(403, 396, 230, 40));
    EXPECT_EQ(chart->Button(cmExitToDateSelection)->text(), "Exit");
    Click(*chart, cmExitToDateSelection);
    EXPECT_EQ(Shared().screenId, kFrequencyChartSelect);
    EXPECT_EQ(Shared().pickedDraw.calendarCursor, 200);
}

TEST_F(FrequencyChartScreenTest, ToolTipCountsUpToThePickedDraw) {
    AnalyzerScreen* chart = OpenChart(386);
    ASSERT_NE(chart, nullptr);
    const struct {
        int x, y;
        const char* text;
    } tips[] = {
        {CardColumnX(6), 200,
         "Clubs 7: drawn 47 times in the 387 draws up to Wednesday February 26, 1997\nexpected "
         "37.2 by chance; for one card chosen beforehand, a count this far off comes once in 10 "
         "stretches of 387 draws; chance alone gives about 5.2 of 52 cards a count this far off"},
        {CardColumnLeft(31), 380,
         "Diamonds 6: drawn 25 times in the 387 draws up to Wednesday February 26, 1997\nexpected "
         "37.2 by chance; for one card chosen beforehand, a count this far off comes once in 32 "
         "stretches of 387 draws; chance alone gives about 1.6 of 52 cards a count this far off"},
        {20, 200, ""},
        {CardColumnX(6), 420, ""},
    };
    for (const auto& t : tips) EXPECT_EQ(chart->ToolTipAt(t.x, t.y), t.text) << t.x << "," << t.y;
    Click(*chart, cmExitToDateSelection);

    AnalyzerScreen* select = Front();
    ASSERT_NE(select, nullptr);
    select->PrepareRender({0, -1, kNoDraw});
    Click(*select, cmOpenFollowOn);
    chart = Front();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->ToolTipAt(CardColumnX(13), 100),
              "Clubs A: drawn 1 time in the 1 draw up to Saturday January  2, 1993\nexpected 0.1 "
              "by chance; for one card chosen beforehand, a count this far off comes once in 10 "
              "stretches of 1 draw; chance alone gives about 5.0 of 52 cards a count this far "
              "off");
    EXPECT_EQ(chart->ToolTipAt(CardColumnX(1), 100),
              "Clubs 2: drawn 0 times in the 1 draw up to Saturday January  2, 1993\nexpected 0.1 "
              "by chance; this count is as expected");
}

}  // namespace
}  // namespace tarvex
