/*
 * Checks a straight line fitted by least squares to one card's draws, counted as 1 in a row where
 * it is drawn and 0 elsewhere, over five periods that all end at the newest row, 208.
 * WindowDrawnIn turns a set of rows into a window; RegressionOfPeriod is checked on the texts and
 * pixel coordinates it gives for such windows, and Regression on the period table, the ticks and
 * the drawn rows. FixedText and PaddedNumber are tested alone.
 */
#include "core/analyses/regression.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tarvex {
namespace {

constexpr int kTested = 7;  // Clubs 8

// A window in which the tested card is drawn in exactly the given rows.
TwoYearWindow WindowDrawnIn(const std::set<int>& rows) {
    TwoYearWindow w;
    for (int k = 1; k <= kWindowRows; ++k) {
        // The filler draw must not hold the tested card, and 7 is outside 1..5. With a kTested of
        // 1 to 5 the card would count as drawn in every row.
        w.Row(k) = rows.count(k) ? Draw{kTested, 1, 2, 3, 4} : Draw{1, 2, 3, 4, 5};
    }
    return w;
}

std::set<int> RowsFrom(int first, int last) {
    std::set<int> rows;
    for (int k = first; k <= last; ++k) rows.insert(k);
    return rows;
}

TEST(Regression, TextsAndLinesOfSmallSeries) {
    struct Case {
        std::string name;
        std::set<int> rows;
        int period;
        const char* factor;
        const char* correlation;
        const char* percent;
        const char* frequency;
        int ya;
        int ye;
        ChartLine line;
    };
    // The factor is 1000 times the slope; ya and ye are 270 times the line's height at x = 0 and
    // at the last row. Rows 200, 201, 205 in period 5 are x = 4, 5, 9 of 12: the slope is -1.5 /
    // 143 = -0.01049, shown as -10.49, and 270 * 0.3182 = 85.9 gives 85, 270 * 0.1923 = 51.9 gives
    // 51. The right end lies on the base and the left end at base - ya + ye, here 161 - 85 + 51 =
    // 127.
    const Case cases[] = {
        // 270 e is -2.56: truncated toward zero it is -2, not -3.
        {"the oldest draw only",
         {1},
         1,
         "  -0.14",
         " -0.1198",
         "{ 1.435%}",
         " 0.48%",
         5,
         -2,
         {9, 290, 629, 297}},
        {"outside the period",
         {1},
         2,
         "   0.00",
         "  --.---",
         "{--.---%}",
         " 0.00%",
         0,
         0,
         {321, 263, 629, 263}},
        {"never drawn",
         {},
         1,
         "   0.00",
         "  --.---",
         "{--.---%}",
         " 0.00%",
         0,
         0,
         {9, 297, 629, 297}},
        // A steep line whose left end lies far above the panel.
        {"the older year",
         RowsFrom(1, 104),
         1,
         "  -7.21",
         " -0.8660",
         "{75.002%}",
         "50.00%",
         338,
         -66,
         {9, -107, 629, 297}},
        {"three of the newest",
         {200, 201, 205},
         5,
         " -10.49",
         " -0.0836",
         "{ 0.699%}",
         "25.00%",
         85,
         51,
         {597, 127, 629, 161}},
        // 270 a is -17.45, truncated to -17.
        {"three of the newest",
         {200, 201, 205},
         4,
         "  13.33",
         "  0.3130",
         "{ 9.797%}",
         "11.54%",
         -17,
         76,
         {555, 288, 629, 195}},
        {"the newest twelve",
         RowsFrom(197, 208),
         4,
         "  57.44",
         "  0.8641",
         "{74.667%}",
         "46.15%",
         -84,
         318,
         {555, 597, 629, 195}},
        // Drawn every time: no correlation, and the frequency of six characters shown whole.
        {"the newest twelve",
         RowsFrom(197, 208),
         5,
         "   0.00",
         "  --.---",
         "{--.---%}",
         "100.00%",
         270,
         270,
         {597, 161, 629, 161}},
    };
    for (const Case& k : cases) {
        const RegressionPeriod p = RegressionOfPeriod(WindowDrawnIn(k.rows), kTested, k.period);
        const std::string where = k.name + ", period " + std::to_string(k.period);
        EXPECT_EQ(p.factor, k.factor) << where;
        EXPECT_EQ(p.correlationText, k.correlation) << where;
        EXPECT_EQ(p.percent, k.percent) << where;
        EXPECT_EQ(p.frequency, k.frequency) << where;
        EXPECT_EQ(p.ya, k.ya) << where;
        EXPECT_EQ(p.ye, k.ye) << where;
        EXPECT_EQ(p.line, k.line) << where;
        // A card drawn in none or in all of a period's rows has no spread, so its correlation
        // would be 0 / 0 and dashes take its place. std::string makes != compare characters, not
        // addresses.
        EXPECT_EQ(p.hasCorrelation, std::string(k.correlation) != "  --.---") << where;
        int drawn = 0;
        // Rows before the period's start do not count: row 1 is drawn in the window but not in
        // period 2, which starts at row 105.
        for (int row : k.rows) drawn += row >= p.startRow;
        EXPECT_EQ(p.drawnCount, drawn) << where;
    }
}

TEST(Regression, TextWidthsOfEveryFigure) {
    // Period 5 holds 199, 204 and 208 of its twelve rows. A card drawn every time would give the
    // frequency 100.00%, seven characters instead of six.
    const TwoYearWindow w = WindowDrawnIn({3, 50, 120, 160, 190, 199, 204, 208});
    for (int p = 1; p <= kPeriods; ++p) {
        const RegressionPeriod r = RegressionOfPeriod(w, kTested, p);
        EXPECT_EQ(r.factor.size(), 7u) << p;
        EXPECT_EQ(r.correlationText.size(), 8u) << p;
        EXPECT_EQ(r.percent.size(), 9u) << p;
        EXPECT_EQ(r.frequency.size(), 6u) << p;
        EXPECT_EQ(r.percent.front(), '{') << p;
        EXPECT_EQ(r.percent.substr(r.percent.size() - 2), "%}") << p;
    }
}

TEST(Regression, PeriodTableOfRowsBasesAndStarts) {
    struct Case {
        int period;
        const char* name;
        int startRow;
        int length;
        int textY;
        int base;
        int leftX;
    };
    // Row k stands at x = 9 + 3 * (k - 1), so period 2 from row 105 starts at 9 + 312 = 321.
    // startRow is 209 - length; from each period to the next the text moves down by 15 and the
    // base up by 34.
    const Case cases[] = {
        {1, "Past 2 Years", 1, 208, 18, 297, 9},     {2, "Past Year", 105, 104, 33, 263, 321},
        {3, "Past 6 Months", 157, 52, 48, 229, 477}, {4, "Past 3 Months", 183, 26, 63, 195, 555},
        {5, "Past 6 Weeks", 197, 12, 78, 161, 597},
    };
    const RegressionFigures f = Regression(WindowDrawnIn({}), kTested);
    for (const Case& k : cases) {
        const RegressionPeriod& p = f.periods[static_cast<std::size_t>(k.period - 1)];
        EXPECT_EQ(p.period, k.period);
        EXPECT_EQ(p.name, k.name) << k.period;
        EXPECT_EQ(p.startRow, k.startRow) << k.period;
        EXPECT_EQ(p.length, k.length) << k.period;
        EXPECT_EQ(p.textY, k.textY) << k.period;
        EXPECT_EQ(p.base, k.base) << k.period;
        EXPECT_EQ(p.line.x1, k.leftX) << k.period;
        EXPECT_DOUBLE_EQ(p.meanX, (k.length + 1) / 2.0) << k.period;
    }
}

TEST(Regression, TimeTicksAndDrawingLines) {
    const RegressionFigures f = Regression(WindowDrawnIn({1, 100, 208}), kTested);
    EXPECT_EQ(f.testedCard, kTested);
    ASSERT_EQ(f.timeTicks.size(), 208u);
    EXPECT_EQ(f.timeTicks.front(), (ChartLine{9, 368, 9, 371}));
    EXPECT_EQ(f.timeTicks.back(), (ChartLine{630, 368, 630, 371}));
    const std::vector<ChartLine> drawing = {
        {9, 365, 9, 95}, {306, 365, 306, 95}, {630, 365, 630, 95}};
    EXPECT_EQ(f.drawingLines, drawing);
    // The index is the row number counted from 1, so the newest row is drawn[208].
    EXPECT_TRUE(f.drawn[1]);
    EXPECT_TRUE(f.drawn[100]);
    EXPECT_TRUE(f.drawn[208]);
    EXPECT_FALSE(f.drawn[2]);
    EXPECT_FALSE(f.drawn[207]);
}

TEST(Regression, FixedTextRoundsPadsAndNeverCuts) {
    struct Case {
        double value;
        int decimals;
        int width;
        const char* text;
    };
    // The width is a minimum: -41.9580 rounds to -41.96 and gets one blank to fill 7, while
    // -1234.50 keeps its eight characters in a width of 7.
    const Case cases[] = {
        {-0.0361, 4, 8, " -0.0361"}, {9.615, 2, 5, " 9.62"},      {0.0, 2, 7, "   0.00"},
        {100.0, 2, 5, "100.00"},     {-41.9580, 2, 7, " -41.96"}, {15.1049, 3, 6, "15.105"},
        {-1234.5, 2, 7, "-1234.50"},
    };
    for (const Case& k : cases) EXPECT_EQ(FixedText(k.value, k.decimals, k.width), k.text);
}

TEST(ChartParts, PaddedNumberRightAlignsAndNeverCuts) {
    EXPECT_EQ(PaddedNumber(7, 3), "  7");
    EXPECT_EQ(PaddedNumber(27, 3), " 27");
    EXPECT_EQ(PaddedNumber(387, 3), "387");
    EXPECT_EQ(PaddedNumber(1000, 3), "1000");
    EXPECT_EQ(PaddedNumber(0, 2), " 0");
}

}  // namespace
}  // namespace tarvex
