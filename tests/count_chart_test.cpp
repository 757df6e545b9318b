/*
 * Checks the bar chart of counts per card: the card columns along its axis, the scaling of counts
 * to pixels and the ticks beside the bars. A chart is made from 52 counts and a geometry, and its
 * lowest count sits on the baseline rather than zero. The scale is a whole number of pixels per
 * count, and the ticks and bar tops are derived from it. Small helper arrays set a few cards apart
 * from a common count so that each result can be worked out by hand.
 */
#include "analyses/count_chart.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "history/card_columns.h"

namespace tarvex {
namespace {

// Every card at `others`, then the listed (card, count) pairs.
CardCounts CountsOf(int others, std::initializer_list<std::pair<int, int>> set = {}) {
    // Indexed by card code, so slot 0 belongs to no card and stays 0. A pair listed later
    // overrides the common count.
    CardCounts counts{};
    for (int c = 1; c <= kDeckSize; ++c) counts[static_cast<std::size_t>(c)] = others;
    for (auto [card, count] : set) counts[static_cast<std::size_t>(card)] = count;
    return counts;
}

// Ticks are stepped upward while their height stays below tickLimit, but kept only below
// tickCutoff. The excluded card is left at its default here; tests that need one set it on a copy.
constexpr CountChartGeometry kFrequencyLike = {
    .baseline = 355, .height = 331, .tickLimit = 350, .tickCutoff = 335};
constexpr CountChartGeometry kConjunctionLike = {
    .baseline = 355, .height = 317, .tickLimit = 360, .tickCutoff = 340};

TEST(CardColumns, LetterSuitAndBarOfTellingCards) {
    struct Case {
        int code;
        int left;  // suit picture
        int letter;
        int bar;
    };
    const Case cases[] = {
        {1, 50, 51, 55},      // Clubs 2
        {26, 325, 326, 330},  // Spades A
        {27, 336, 337, 341},  // Diamonds 2, the first red label
        {52, 611, 612, 616},  // Hearts A
    };
    // Columns are 11 pixels apart, so card 27 starts at 50 + 26 x 11 = 336. The letter and the bar
    // stand 1 and 5 pixels to the right of that.
    for (const Case& k : cases) {
        EXPECT_EQ(CardColumnLeft(k.code), k.left) << k.code;
        EXPECT_EQ(CardLetterX(k.code), k.letter) << k.code;
        EXPECT_EQ(CardColumnX(k.code), k.bar) << k.code;
        // The axis's own formulas: letters at 11 i + 51, suits at 11 i + 50, bars at 44 + 11 c.
        EXPECT_EQ(CardLetterX(k.code), 11 * (k.code - 1) + 51) << k.code;
        EXPECT_EQ(CardColumnLeft(k.code), 11 * (k.code - 1) + 50) << k.code;
        EXPECT_EQ(CardColumnX(k.code), 44 + 11 * k.code) << k.code;
    }
}

TEST(CardColumns, CardAtXIsTheInverseOfTheColumns) {
    struct Case {
        int x;
        int card;
    };
    // Card 1 owns 50..60 and card 52 owns 611..621. An x on either side of the axis gives 0, which
    // is no card code.
    const Case cases[] = {
        {0, 0},    {49, 0},   {50, 1},   {55, 1},   {60, 1},  {61, 2},
        {336, 27}, {610, 51}, {611, 52}, {621, 52}, {622, 0}, {700, 0},
    };
    for (const Case& k : cases) EXPECT_EQ(CardAtX(k.x), k.card) << "x " << k.x;
    for (int c = 1; c <= kDeckSize; ++c) {
        EXPECT_EQ(CardAtX(CardColumnX(c)), c);
        EXPECT_EQ(CardAtX(CardColumnLeft(c)), c);
        // The last pixel of a column still belongs to its card; one further is the next card or,
        // after 52, nothing.
        EXPECT_EQ(CardAtX(CardColumnLeft(c) + kCardColumnWidth - 1), c);
        EXPECT_EQ(CardAtX(CardLetterX(c)), c);
    }
}

TEST(CountChart, BarTopIsTheStubForNoHeight) {
    // Height 0 gives a top one pixel below the baseline, while any real height goes up from it:
    // 355 - 331 = 24.
    EXPECT_EQ(BarTop(355, 0), 356);
    EXPECT_EQ(BarTop(355, 1), 354);
    EXPECT_EQ(BarTop(355, 331), 24);
}

struct ChartCase {
    std::string name;
    CardCounts counts;
    CountChartGeometry geometry;
    int highest;
    int lowest;
    int scale;
    int step;
    std::vector<ChartTick> ticks;  // compared when not empty or when noTicks
    bool noTicks = false;
};

// The scale is the height divided by highest - lowest, rounded down: 331 / 12 = 27 and 317 / 2 =
// 158. Equal counts are treated as a range of 1, and a quotient of 0, as for 331 / 400, becomes 1.
// With a lowest of 3 and a scale of 82, the tick for 4 stands at 355 - 82 = 273.
TEST(CountChart, RangeScaleStepAndTicks) {
    CountChartGeometry tall = kFrequencyLike;
    tall.height = 340;  // one count of 340 pixels: stepped below 350 but cut off at 335
    CountChartGeometry excludeHearts2 = kConjunctionLike;
    excludeHearts2.excludedCard = 40;
    const ChartCase cases[] = {
        {"a spread from 0 to 12", CountsOf(0, {{1, 12}, {2, 6}}), kFrequencyLike, 12, 0, 27, 1, {}},
        {"every count equal paints a one-count range",
         CountsOf(20),
         kFrequencyLike,
         20,
         20,
         331,
         1,
         {{21, 24, true}}},
        {"no card drawn raises the highest to 1",
         CountsOf(0),
         kConjunctionLike,
         1,
         0,
         317,
         1,
         {{1, 38, true}}},
        {"the lowest is the Clubs 2 alone",
         CountsOf(5, {{1, 3}, {52, 7}}),
         kFrequencyLike,
         7,
         3,
         82,
         1,
         {{4, 273, true}, {5, 191, true}, {6, 109, true}, {7, 27, true}}},
        {"a tick stepped over but cut off", CountsOf(0, {{9, 1}}), tall, 1, 0, 340, 1, {}, true},
        {"the excluded card's count takes no part",
         CountsOf(1, {{40, 100}, {3, 3}}),
         excludeHearts2,
         3,
         1,
         158,
         1,
         {{2, 197, true}, {3, 39, true}}},
        {"a scale of 5 labels every fourth count",
         CountsOf(10, {{7, 76}}),
         kFrequencyLike,
         76,
         10,
         5,
         4,
         {}},
        {"a range above the height keeps a scale of 1",
         CountsOf(0, {{7, 400}}),
         kFrequencyLike,
         400,
         0,
         1,
         17,
         {}},
    };
    for (const ChartCase& k : cases) {
        const CountChart chart = CountChartOf(k.counts, k.geometry);
        EXPECT_EQ(chart.highest, k.highest) << k.name;
        EXPECT_EQ(chart.lowest, k.lowest) << k.name;
        EXPECT_EQ(chart.scale, k.scale) << k.name;
        EXPECT_EQ(chart.step, k.step) << k.name;
        // An empty list normally means the ticks are not spelled out for that case; noTicks turns
        // it into a demand that there are none. The rules in the loop below apply either way.
        if (!k.ticks.empty() || k.noTicks) {
            EXPECT_EQ(chart.ticks, k.ticks) << k.name;
        }
        // Every tick stands at the height of its value, below the cut-off, in rising order.
        int previous = chart.lowest;
        for (const ChartTick& t : chart.ticks) {
            // Ticks start one above the lowest count and skip no value. They are bounded by height
            // and not by the highest count, so twenty everywhere still gives a tick for 21.
            EXPECT_EQ(t.value, previous + 1) << k.name;
            previous = t.value;
            EXPECT_EQ(t.y, 355 - (t.value - chart.lowest) * chart.scale) << k.name;
            EXPECT_LT(355 - t.y, k.geometry.tickCutoff) << k.name;
            // Labels go to multiples of the step, counted from zero and not from the lowest count.
            EXPECT_EQ(t.labelled, t.value % chart.step == 0) << k.name;
        }
    }
}

// The range is 76 - 10 = 66 and 331 / 66 gives the scale of 5. The last tick kept has height 330,
// which is the top of the tallest bar.
TEST(CountChart, ScaleOf5StepsTicksUpToTheCutOff) {
    const CountChart chart = CountChartOf(CountsOf(10, {{7, 76}}), kFrequencyLike);
    // Heights 5, 10, ..., 330 are kept; 335, 340 and 345 are stepped over but not drawn.
    ASSERT_EQ(chart.ticks.size(), 66u);
    EXPECT_EQ(chart.ticks.front().value, 11);
    EXPECT_FALSE(chart.ticks.front().labelled);
    EXPECT_TRUE(chart.ticks[1].labelled);  // 12, a multiple of 4
    EXPECT_EQ(chart.ticks.back().value, 76);
    EXPECT_TRUE(chart.ticks.back().labelled);
}

TEST(CountChart, BarTopsFollowTheCountsAndTheExcludedCardHasNone) {
    CountChartGeometry g = kConjunctionLike;
    g.excludedCard = 1;
    // Card 1 has the largest count but is excluded, so the range runs from 2 to 4 and the scale is
    // 317 / 2 = 158.
    const CountChart chart = CountChartOf(CountsOf(2, {{1, 9}, {5, 4}, {6, 3}}), g);
    EXPECT_EQ(chart.lowest, 2);
    EXPECT_EQ(chart.highest, 4);
    EXPECT_EQ(chart.scale, 158);
    // A top of 0 marks a card without a bar, unlike 356, which is the stub of a card at the lowest
    // count.
    EXPECT_EQ(chart.barTop[1], 0);
    EXPECT_EQ(chart.barTop[5], 355 - 2 * 158);
    EXPECT_EQ(chart.barTop[6], 355 - 158);
    EXPECT_EQ(chart.barTop[2], 356);  // at the lowest: the stub
    EXPECT_EQ(chart.barTop[52], 356);
}

TEST(CountChart, CountCardsCountsEveryCardOfEveryDraw) {
    const std::vector<Draw> draws = {{1, 2, 3, 4, 5}, {5, 6, 7, 8, 52}, {52, 1, 20, 30, 40}};
    const CardCounts counts = CountCards(draws);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[5], 2);
    EXPECT_EQ(counts[52], 2);
    EXPECT_EQ(counts[40], 1);
    EXPECT_EQ(counts[9], 0);
    int total = 0;
    for (int c = 1; c <= kDeckSize; ++c) total += counts[static_cast<std::size_t>(c)];
    // Three draws of five cards: the sum shows that nothing was lost or counted twice outside the
    // cards checked one by one.
    EXPECT_EQ(total, 15);
    EXPECT_EQ(CountCards({}), CardCounts{});
}

}  // namespace
}  // namespace tarvex
