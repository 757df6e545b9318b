// The figures that the analyses show on the built-in record, as the program carries it compiled in.
// The record is made by tools/make_builtin_record.py to reproduce them; each figure is worked out
// by the program's own figure code.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/analyses/conjunction.h"
#include "core/analyses/count_chart.h"
#include "core/analyses/frequency.h"
#include "core/analyses/overdue.h"
#include "core/analyses/regression.h"
#include "core/archive/frequency_chart.h"
#include "core/history/draw_history.h"
#include "core/history/record_csv.h"

namespace tarvex {
namespace {

// Codes run 2 to ace within a suit, 13 to a suit: clubs from 1, spades from 14, diamonds from 27,
// hearts from 40. The diamond queen is 27 + 10 = 37.
constexpr int kClubs2 = 1, kClubs7 = 6, kClubs8 = 7, kClubsA = 13;
constexpr int kSpadesJ = 23, kSpadesQ = 24;
constexpr int kDiamonds4 = 29, kDiamonds6 = 31, kDiamonds8 = 33, kDiamondsT = 35, kDiamondsQ = 37;
constexpr int kHearts2 = 40, kHearts3 = 41, kHearts7 = 45;

// Built on first use and kept until the program ends, so the tests may hold references to its
// window. It is const, so no test can alter the figures of another.
const DrawRecord& Builtin() {
    static const DrawRecord record(BuiltinHistory());
    return record;
}

// The cards 1..52 (or from `first`) whose count is `value`, in code order.
std::vector<int> CardsAt(const CardCounts& counts, int value, int first = 1) {
    std::vector<int> cards;
    // Slot 0 stands for no card. Starting there would list a card 0 whenever the wanted count is
    // 0, as it is for the lowest count of periods 4 and 5.
    for (int c = first; c <= kDeckSize; ++c) {
        if (counts[static_cast<std::size_t>(c)] == value) cards.push_back(c);
    }
    return cards;
}

// --- the record as a whole ----------------------------------------------------------------------

TEST(BuiltinRecordFigures, EveryDrawIsFiveDifferentCardsAndEveryCardIsDrawn25To47Times) {
    const DrawRecord& record = Builtin();
    // Stops the test at once on another length, since the bounds of 25 and 47 below hold for these
    // 387 draws only.
    ASSERT_EQ(record.TotalDraws(), 387);
    for (int i = 0; i < record.TotalDraws(); ++i) {
        EXPECT_EQ(DrawError(record.ArchiveDraw(i)), "") << "DrawIndex " << i;
    }
    const CardCounts counts = CountCards(record.History().archive);
    EXPECT_EQ(counts[0], 0);
    for (int c = 1; c <= kDeckSize; ++c) {
        EXPECT_GE(counts[static_cast<std::size_t>(c)], 25) << CardName(c);
        EXPECT_LE(counts[static_cast<std::size_t>(c)], 47) << CardName(c);
    }
}

// --- the frequency chart over the archive
// ---------------------------------------------------------

TEST(BuiltinRecordFigures, ArchiveChartHighestAndLowestCards) {
    // The picked draw is itself counted: 386 takes in all 387 draws, and 51 takes in the first 52.
    struct Case {
        int last;  // the picked DrawIndex
        int hi;
        std::vector<int> hiCards;
        int lo;
        std::vector<int> loCards;
    };
    const Case cases[] = {
        {386, 47, {kClubs7, kDiamonds4}, 25, {kDiamonds6}},
        {51, 10, {kClubsA}, 1, {kDiamondsT}},
    };
    for (const Case& k : cases) {
        const FrequencyChartFigures chart = FrequencyChart(Builtin(), k.last);
        EXPECT_EQ(chart.highest, k.hi) << k.last;
        EXPECT_EQ(CardsAt(chart.counts, chart.highest), k.hiCards) << k.last;
        EXPECT_EQ(chart.lowest, k.lo) << k.last;
        EXPECT_EQ(CardsAt(chart.counts, chart.lowest), k.loCards) << k.last;
    }
    // Over the whole record the step is 2: labels on 26, 28, ..., 46.
    EXPECT_EQ(FrequencyChart(Builtin(), 386).step, 2);
}

// --- the frequency analyzer -------------------------------------------------------------------

TEST(BuiltinRecordFigures, FrequencyAnalyzerHighestLowestScaleAndStep) {
    // The number of cards at an extreme is checked even where the names are left empty. In period
    // 4, for example, six cards were not drawn at all.
    struct Case {
        int period;
        int highest;
        std::size_t cardsAtHighest;
        std::vector<int> namedAtHighest;  // empty where the figure names no card
        int lowest;
        std::size_t cardsAtLowest;
        std::vector<int> namedAtLowest;
        int scale;
        int step;
    };
    // The scales agree with 331 / (highest - lowest), truncated: period 1 gives 331 / 17 = 19 and
    // period 5 gives 331 / 3 = 110.
    const Case cases[] = {
        {1, 27, 1, {kHearts2}, 10, 1, {kDiamonds6}, 19, 1},
        {2, 16, 1, {kClubs8}, 4, 1, {kHearts3}, 27, 1},
        {3, 9, 1, {kSpadesQ}, 1, 1, {kHearts3}, 41, 1},
        {4, 7, 1, {kClubs8}, 0, 6, {}, 47, 1},
        {5, 3, 3, {}, 0, 13, {}, 110, 1},
    };
    const TwoYearWindow& window = Builtin().Window();
    for (const Case& k : cases) {
        const FrequencyFigures f = Frequencies(window, k.period);
        const std::vector<int> high = CardsAt(f.counts, f.highest);
        const std::vector<int> low = CardsAt(f.counts, f.lowest);
        EXPECT_EQ(f.highest, k.highest) << k.period;
        EXPECT_EQ(high.size(), k.cardsAtHighest) << k.period;
        if (!k.namedAtHighest.empty()) {
            EXPECT_EQ(high, k.namedAtHighest) << k.period;
        }
        EXPECT_EQ(f.lowest, k.lowest) << k.period;
        EXPECT_EQ(low.size(), k.cardsAtLowest) << k.period;
        if (!k.namedAtLowest.empty()) {
            EXPECT_EQ(low, k.namedAtLowest) << k.period;
        }
        EXPECT_EQ(f.scale, k.scale) << k.period;
        EXPECT_EQ(f.step, k.step) << k.period;
    }
    // Over 208 draws the ticks run from 11 to 27, the top one and the Hearts 2's bar at y 32.
    const FrequencyFigures f = Frequencies(window, 1);
    // front() and back() on an empty list are undefined, so the test has to stop here rather than
    // carry on.
    ASSERT_FALSE(f.drawing.marks.empty());
    // The lowest count is 10, so the marks begin one count above it.
    EXPECT_EQ(f.drawing.marks.front().value, 11);
    EXPECT_EQ(f.drawing.marks.back().value, 27);
    EXPECT_EQ(f.drawing.marks.back().tick.y1, 32);
    EXPECT_EQ(f.drawing.Top(kHearts2), 32);
}

// --- the regression analyzer ------------------------------------------------------------------

TEST(BuiltinRecordFigures, RegressionOfClubs2AndHearts7) {
    // The four texts are compared with their padding: the leading blanks are part of what is
    // expected.
    struct Case {
        int card;
        int period;
        const char* factor;
        const char* correlation;
        const char* percent;
        const char* frequency;
        int leftX, leftY, rightX, rightY;
    };
    // The right end stays at x 629 and climbs 34 pixels per period, from y 297 to 161. The left x
    // follows the first row of the period as 3 * row + 6: row 1 gives 9 and row 197 gives 597.
    const Case cases[] = {
        {kClubs2, 1, "  -0.18", " -0.0361", "{ 0.130%}", " 9.62%", 9, 288, 629, 297},
        {kClubs2, 2, "  -0.24", " -0.0256", "{ 0.066%}", " 8.65%", 321, 257, 629, 263},
        {kClubs2, 3, "   1.79", "  0.1010", "{ 1.020%}", " 7.69%", 477, 255, 629, 229},
        {kClubs2, 4, "   2.39", "  0.0562", "{ 0.316%}", "11.54%", 555, 212, 629, 195},
        {kClubs2, 5, " -41.96", " -0.3887", "{15.105%}", "16.67%", 597, 26, 629, 161},
        {kHearts7, 4, "   0.00", "  --.---", "{--.---%}", " 0.00%", 555, 195, 629, 195},
        {kHearts7, 5, "   0.00", "  --.---", "{--.---%}", " 0.00%", 597, 161, 629, 161},
    };
    const TwoYearWindow& window = Builtin().Window();
    for (const Case& k : cases) {
        const RegressionPeriod row = RegressionOfPeriod(window, k.card, k.period);
        const std::string where = CardName(k.card) + ", period " + std::to_string(k.period);
        EXPECT_EQ(row.factor, k.factor) << where;
        EXPECT_EQ(row.correlationText, k.correlation) << where;
        EXPECT_EQ(row.percent, k.percent) << where;
        EXPECT_EQ(row.frequency, k.frequency) << where;
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(row.line, (ChartLine{k.leftX, k.leftY, k.rightX, k.rightY})) << where;
    }
    // The newest twelve draws: 270 e is -17.31, truncated to -17, and 270 a is 118.64, to 118.
    const RegressionPeriod last = RegressionOfPeriod(window, kClubs2, 5);
    // Truncation goes toward zero, so -17.31 becomes -17 and not -18. With the right end at y 161,
    // the left end is 161 - 17 - 118 = 26, as in the table.
    EXPECT_EQ(last.ye, -17);
    EXPECT_EQ(last.ya, 118);
    // The Hearts 7 is in none of the newest 26 draws.
    for (int row = PeriodStartRow(4); row <= kWindowRows; ++row) {
        // This is why the table has dashes for the Hearts 7: a series of zeros has no spread, and
        // the correlation would divide by it. Period 5 lies within these rows, so the one loop
        // covers both cases.
        EXPECT_FALSE(DrawHas(window.Row(row), kHearts7)) << "row " << row;
    }
}

// --- the conjunction analyzer -----------------------------------------------------------------

TEST(BuiltinRecordFigures, ConjunctionOfClubs2) {
    // The drawn counts tie in with the regression percentages: 20 of 208 draws is 9.62%, and 2 of
    // 12 is 16.67%.
    struct Case {
        int period;
        int drawn;
        int highest;
        std::vector<int> highestCards;
        int scale;
        std::vector<std::pair<int, int>> labels;
    };
    // With a lowest count of 0 the scale is 317 / highest, truncated, and the label for value v
    // stands at y 347 - v * scale. In period 1 that is 317 / 6 = 52, so value 1 is at 295 and
    // value 6 at 35.
    const Case cases[] = {
        {1,
         20,
         6,
         {kDiamonds8, kDiamondsQ},
         52,
         {{1, 295}, {2, 243}, {3, 191}, {4, 139}, {5, 87}, {6, 35}}},
        {2, 9, 4, {kDiamondsQ}, 79, {{1, 268}, {2, 189}, {3, 110}, {4, 31}}},
        {3, 4, 2, {kSpadesJ, kDiamondsQ}, 158, {{1, 189}, {2, 31}}},
        {4, 3, 2, {kSpadesJ, kDiamondsQ}, 158, {{1, 189}, {2, 31}}},
        {5, 2, 2, {kDiamondsQ}, 158, {{1, 189}, {2, 31}}},
    };
    const TwoYearWindow& window = Builtin().Window();
    for (const Case& k : cases) {
        const ConjunctionFigures f = Conjunction(window, kClubs2, k.period);
        std::vector<std::pair<int, int>> labels;
        for (const ScaleMark& m : f.drawing.marks) {
            // Reading an empty optional is undefined, so this must come before the label is used.
            // It also requires a label on every mark in these periods.
            ASSERT_TRUE(m.label.has_value()) << k.period;
            labels.emplace_back(m.value, m.label->y);
        }
        EXPECT_EQ(f.drawn, k.drawn) << k.period;
        EXPECT_EQ(f.highest, k.highest) << k.period;
        // Starting at code 2 leaves out the Clubs 2, the tested card. In period 5 it was drawn 2
        // times, equal to the highest shared count, so its own count must not pass for a
        // partner's.
        EXPECT_EQ(CardsAt(f.counts, f.highest, 2), k.highestCards) << k.period;
        EXPECT_EQ(f.lowest, 0) << k.period;
        EXPECT_EQ(f.scale, k.scale) << k.period;
        EXPECT_EQ(labels, k.labels) << k.period;
    }
}

// --- the overdue chart ------------------------------------------------------------------------

TEST(BuiltinRecordFigures, OverdueRatingsScaleAndBars) {
    const OverdueFigures chart = Overdue(Builtin().Window());
    EXPECT_NEAR(chart.lowest, -259.0 / 104.0, 1e-9);
    EXPECT_NEAR(chart.highest, 55.0 / 52.0, 1e-9);
    // The ratings span 55/52 + 259/104 = 3.548, and 331 / 3.548 truncates to 93. A quarter of that
    // is the factor 23.25.
    EXPECT_EQ(chart.scale, 93);
    EXPECT_DOUBLE_EQ(chart.factor, 23.25);
    for (int k = 1; k <= kDeckSize; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Exact comparison works because the extreme is one of these same ratings, not a
        // recomputed value. Cards that tie with it are checked too.
        if (chart.rawRating[i] == chart.highest) {
            // The most overdue card was drawn 16, 3, 1, 0 and 0 times in the five spans.
            std::array<int, kPeriods + 1> spans{};
            for (int p = 1; p <= kPeriods; ++p) {
                // The counts are stored by span first and card second, so one card's five counts
                // have to be gathered. Slot 0 stays 0.
                spans[static_cast<std::size_t>(p)] =
                    chart.spanCounts[static_cast<std::size_t>(p)][i];
            }
            // These counts give the highest rating: 75/52 - (16/104 + 2 * 3/52 + 3 * 1/26) =
            // 55/52.
            EXPECT_EQ(spans, (std::array<int, kPeriods + 1>{0, 16, 3, 1, 0, 0})) << CardName(k);
            // 3.548 * 23.25 = 82.5 truncates to 82, and 4 * 82 = 328. Bar heights are thus
            // multiples of 4.
            EXPECT_EQ(chart.barHeight[i], 328) << CardName(k);
            EXPECT_EQ(chart.drawing.Top(k), 27) << CardName(k);
        }
        if (chart.rawRating[i] == chart.lowest) {
            EXPECT_EQ(chart.barHeight[i], 0) << CardName(k);
            // A bar of 328 has its top at 355 - 328 = 27, but an empty one is expected at 356, one
            // pixel below what that sum would give.
            EXPECT_EQ(chart.drawing.Top(k), 356) << CardName(k);
        }
        EXPECT_LE(chart.barHeight[i], 328) << CardName(k);
        EXPECT_GE(chart.barHeight[i], 0) << CardName(k);
    }
    // Makes sure some card reaches the full height, which the loop alone would not show if no
    // rating equalled the highest. Slot 0 is skipped.
    EXPECT_EQ(*std::max_element(chart.barHeight.begin() + 1, chart.barHeight.end()), 328);
}

}  // namespace
}  // namespace tarvex
