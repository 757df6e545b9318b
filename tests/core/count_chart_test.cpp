/*
 * Checks, to the pixel, how a bar chart of 52 card counts is laid out: from the counts to their
 * range, scale and label step, and on to ticks, bars, guides and baseline label. CountsOf builds
 * the counts, CountChartOf lays them out under a geometry, and TicksOf reduces the resulting marks
 * to the form the cases state. Heights are measured upwards from y 355. The geometries differ in
 * height, scale rule, cut-off and tick columns, so expected numbers hold only for the geometry of
 * their case. The column tests cover the horizontal places, and the last test covers the counting
 * of draws.
 */
#include "core/analyses/count_chart.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/analyses/chart_parts.h"
#include "core/history/card_columns.h"

namespace tarvex {
namespace {

// Every card at `others`, then the listed (card, count) pairs.
CardCounts CountsOf(int others, std::initializer_list<std::pair<int, int>> set = {}) {
    // Cards are numbered from 1, so slot 0 keeps the zero it gets here and belongs to no card.
    CardCounts counts{};
    for (int c = 1; c <= kDeckSize; ++c) counts[static_cast<std::size_t>(c)] = others;
    // The pairs are applied in order over the common value, so a card listed twice would keep its
    // last count.
    for (auto [card, count] : set) counts[static_cast<std::size_t>(card)] = count;
    return counts;
}

// With scaleRule left at its default the scale is a whole number of pixels: a range of 12 over 331
// pixels gives 27, not 27.58. The cut-off of 335 lies above the height, so a tick at the full 331
// pixels is still drawn.
constexpr CountChartGeometry kFrequencyLike = {.height = 331,
                                               .tickLimit = 350,
                                               .tickCutoff = 335,
                                               .labelX = 8,
                                               .labelWidth = 3,
                                               .baselineLabelY = 350,
                                               .longTickLeft = 35,
                                               .shortTickLeft = 37,
                                               .tickRight = 39,
                                               .guideLeft = 41};
// Values off the step get no tick at all.
constexpr CountChartGeometry kConjunctionLike = {.height = 317,
                                                 .tickLimit = 360,
                                                 .tickCutoff = 340,
                                                 .labelX = 8,
                                                 .labelWidth = 3,
                                                 .baselineLabelY = 348,
                                                 .longTickLeft = 36,
                                                 .shortTickLeft = 0,
                                                 .tickRight = 40,
                                                 .guideLeft = 44};
// The scale here may be a fraction of a pixel, and heights are truncated only once they are worked
// out, so a bar at the top of the range can still reach the full 331 pixels.
constexpr CountChartGeometry kArchiveLike = {.height = 331,
                                             .scaleRule = ChartScaleRule::kExact,
                                             .tickLimit = 350,
                                             .tickCutoff = 335,
                                             .labelX = 3,
                                             .labelWidth = 4,
                                             .baselineLabelY = 355,
                                             .longTickLeft = 35,
                                             .shortTickLeft = 37,
                                             .tickRight = 39,
                                             .guideLeft = 41};

// A mark as the cases state it: the value, the y of its tick, whether it is written out.
struct Tick {
    int value = 0;
    int y = 0;
    bool labelled = false;
    // Lets EXPECT_EQ compare whole vectors of ticks at once, including their length and order.
    friend bool operator==(const Tick&, const Tick&) = default;
};

// Keeps one y for each mark because ticks are horizontal. The left and right ends are dropped, so
// a test that cares about long and short ticks has to look at the marks themselves.
std::vector<Tick> TicksOf(const CountChart& chart) {
    std::vector<Tick> ticks;
    for (const ScaleMark& m : chart.drawing.marks) {
        ticks.push_back({m.value, m.tick.y1, m.label.has_value()});
    }
    return ticks;
}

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

// Columns are 11 pixels wide and touch, so the 52 of them fill x 50 to 621 and anything outside
// gives 0. The case at 49 matters because (49 - 50) / 11 truncates to 0 in integer division, which
// without a bounds check would look like the first card.
TEST(CardColumns, CardAtXIsTheInverseOfTheColumns) {
    struct Case {
        int x;
        int card;
    };
    const Case cases[] = {
        {0, 0},    {49, 0},   {50, 1},   {55, 1},   {60, 1},  {61, 2},
        {336, 27}, {610, 51}, {611, 52}, {621, 52}, {622, 0}, {700, 0},
    };
    for (const Case& k : cases) EXPECT_EQ(CardAtX(k.x), k.card) << "x " << k.x;
    for (int c = 1; c <= kDeckSize; ++c) {
        EXPECT_EQ(CardAtX(CardColumnX(c)), c);
        EXPECT_EQ(CardAtX(CardColumnLeft(c)), c);
        EXPECT_EQ(CardAtX(CardColumnLeft(c) + kCardColumnWidth - 1), c);
        EXPECT_EQ(CardAtX(CardLetterX(c)), c);
    }
}

// A height of 0 doesn't give y 355 but one pixel below it, so a card at the lowest count still has
// a visible stub. From one pixel up the top is simply the baseline less the height: 355 - 331 =
// 24.
TEST(CountChart, BarTopIsTheStubForNoHeight) {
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
    std::vector<Tick> ticks;  // compared when not empty or when noTicks
    // An empty tick list by itself means that the ticks are not compared. Setting this turns the
    // empty list into an expectation that no tick is drawn.
    bool noTicks = false;
};

// Each case is checked twice: against its literal numbers, and against the rules that tie ticks,
// labels and baseline together. The second check also covers cases that list no ticks.
TEST(CountChart, RangeScaleStepAndTicks) {
    CountChartGeometry tall = kFrequencyLike;
    tall.height = 340;  // one count of 340 pixels: stepped below 350 but cut off at 335
    CountChartGeometry excludeHearts2 = kConjunctionLike;
    excludeHearts2.excludedCard = 40;
    // The scale is the height divided by the range, truncated but at least 1: 331 / 4 = 82, while
    // 331 / 400 would be 0 and becomes 1. An empty range counts as 1, which is why equal counts of
    // 20 get a tick for 21 at 355 - 331 = 24. The steps are the smallest that put labels more than
    // 16 pixels apart: at a scale of 5, 4 counts make 20 pixels where 3 make only 15.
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
        if (!k.ticks.empty() || k.noTicks) {
            EXPECT_EQ(TicksOf(chart), k.ticks) << k.name;
        }
        // Every tick stands at the height of its value, below the cut-off, in rising order; every
        // step-th is long and written out beside it.
        int previous = chart.lowest;
        for (const ScaleMark& m : chart.drawing.marks) {
            EXPECT_GT(m.value, previous) << k.name;
            // Where short ticks exist no value may be skipped. A shortTickLeft of 0 means that
            // unlabelled values have no tick, so there only the rising order can be required.
            if (k.geometry.shortTickLeft != 0) {
                EXPECT_EQ(m.value, previous + 1) << k.name;
            }
            previous = m.value;
            // The cast loses nothing because the geometries in this table have whole scales. A
            // case with an exact scale would need its height multiplied first and truncated
            // afterwards.
            const int y = 355 - (m.value - chart.lowest) * static_cast<int>(chart.scale);
            // Labels fall on multiples of the step itself, not on steps counted from the lowest:
            // with a lowest of 10 and a step of 4 the first label is 12, not 14.
            const bool labelled = m.value % chart.step == 0;
            EXPECT_EQ(m.tick,
                      (Segment{labelled ? k.geometry.longTickLeft : k.geometry.shortTickLeft, y,
                               k.geometry.tickRight, y}))
                << k.name;
            EXPECT_LT(355 - y, k.geometry.tickCutoff) << k.name;
            EXPECT_EQ(m.label.has_value(), labelled) << k.name;
            if (labelled) {
                EXPECT_EQ(*m.label, (PlacedText{k.geometry.labelX, y - 8,
                                                PaddedNumber(m.value, k.geometry.labelWidth)}))
                    << k.name;
            }
        }
        EXPECT_EQ(chart.drawing.baselineLabel,
                  (PlacedText{k.geometry.labelX, k.geometry.baselineLabelY,
                              PaddedNumber(chart.lowest, k.geometry.labelWidth)}))
            << k.name;
    }
}

TEST(CountChart, ScaleOf5StepsTicksUpToTheCutOff) {
    const CountChart chart = CountChartOf(CountsOf(10, {{7, 76}}), kFrequencyLike);
    // Heights 5, 10, ..., 330 are kept; 335, 340 and 345 are stepped over but not drawn.
    const std::vector<Tick> ticks = TicksOf(chart);
    // The range is 66 counts and 331 / 66 truncates to 5. Values 11 to 76 stand 5 to 330 pixels
    // up, and 77 would stand at 335, which the cut-off already excludes.
    ASSERT_EQ(ticks.size(), 66u);
    EXPECT_EQ(ticks.front(), (Tick{11, 350, false}));
    EXPECT_EQ(ticks[1], (Tick{12, 345, true}));  // a multiple of 4
    EXPECT_EQ(ticks.back(), (Tick{76, 25, true}));
}

// Card 1 has the largest count, 9, yet the range must come out as 2 to 4. If it took part, the
// scale would be 317 / 7 = 45 instead of 317 / 2 = 158.
TEST(CountChart, BarTopsFollowTheCountsAndTheExcludedCardHasNone) {
    CountChartGeometry g = kConjunctionLike;
    g.excludedCard = 1;
    const CountChart chart = CountChartOf(CountsOf(2, {{1, 9}, {5, 4}, {6, 3}}), g);
    EXPECT_EQ(chart.lowest, 2);
    EXPECT_EQ(chart.highest, 4);
    EXPECT_EQ(chart.scale, 158);
    EXPECT_FALSE(chart.drawing.bars[1].has_value());
    // Top gives 0 for a card without a bar, which cannot be mistaken for a stub at 356.
    EXPECT_EQ(chart.drawing.Top(1), 0);
    // Card 5 is 2 above the lowest: x is 44 + 55 = 99 and the top is 355 - 2 x 158 = 39. The guide
    // runs from guideLeft to the bar at that same height.
    EXPECT_EQ(chart.drawing.bars[5], (CardBar{{99, 355, 99, 39}, Segment{44, 39, 99, 39}}));
    EXPECT_EQ(chart.drawing.bars[6], (CardBar{{110, 355, 110, 197}, Segment{44, 197, 110, 197}}));
    // At the lowest: the stub, without a guide.
    EXPECT_EQ(chart.drawing.bars[2], (CardBar{{66, 355, 66, 356}, std::nullopt}));
    EXPECT_EQ(chart.drawing.Top(52), 356);
    EXPECT_FALSE(chart.drawing.bars[52]->guide.has_value());
}

TEST(CountChart, AnExactScaleStepsTicksByTheTruncatedRunningHeight) {
    // A range of 22 counts: 331 / 22 = 15.045 pixels a count, a step of 2; the value k above the
    // lowest stands trunc(331 k / 22) pixels up, so 1 at 15, 2 at 30, 11 at 165, 22 at 331.
    const CountChart chart = CountChartOf(CountsOf(25, {{6, 47}}), kArchiveLike);
    // A whole scale of 15 would leave the leader at 22 x 15 = 330 pixels, y 25. The exact one
    // brings it to 331, y 24, as the last check on Top expects.
    EXPECT_DOUBLE_EQ(chart.scale, 331.0 / 22);
    EXPECT_EQ(chart.step, 2);
    const std::vector<Tick> ticks = TicksOf(chart);
    ASSERT_EQ(ticks.size(), 22u);
    EXPECT_EQ(ticks[0], (Tick{26, 355 - 15, true}));
    EXPECT_EQ(ticks[1], (Tick{27, 355 - 30, false}));
    EXPECT_EQ(ticks[10], (Tick{36, 355 - 165, true}));
    EXPECT_EQ(ticks.back(), (Tick{47, 24, false}));
    EXPECT_EQ(*chart.drawing.marks[0].label, (PlacedText{3, 332, "  26"}));
    EXPECT_EQ(chart.drawing.marks[1].tick, (Segment{37, 325, 39, 325}));
    EXPECT_EQ(chart.drawing.baselineLabel, (PlacedText{3, 355, "  25"}));
    EXPECT_EQ(chart.drawing.Top(6), 24);
}

TEST(CountChart, AnExactScaleHasAFloorAndNoBarRisesAboveTheChart) {
    // 331 x 10 < 4000: 0.1 pixel a count. The leader would stand 400 pixels up and stops at 331;
    // a card 5 counts up has no height but still its guide, at the stub.
    const CountChart chart = CountChartOf(CountsOf(0, {{1, 4000}, {2, 5}}), kArchiveLike);
    EXPECT_DOUBLE_EQ(chart.scale, 0.1);
    // 160 counts make just 16 pixels at this scale, so it takes 161 to pass 16.
    EXPECT_EQ(chart.step, 161);
    EXPECT_EQ(chart.drawing.Top(1), 24);
    EXPECT_EQ(chart.drawing.bars[2], (CardBar{{66, 355, 66, 356}, Segment{41, 356, 66, 356}}));
    // Ten counts share each pixel here, so the ticks run right up to 334, the last whole height
    // below the cut-off of 335.
    EXPECT_EQ(chart.drawing.marks.back().tick.y1, 355 - 334);
}

TEST(CountChart, CountCardsCountsEveryCardOfEveryDraw) {
    const std::vector<Draw> draws = {{1, 2, 3, 4, 5}, {5, 6, 7, 8, 52}, {52, 1, 20, 30, 40}};
    const CardCounts counts = CountCards(draws);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[5], 2);
    EXPECT_EQ(counts[52], 2);
    EXPECT_EQ(counts[40], 1);
    EXPECT_EQ(counts[9], 0);
    // Three draws of five cards make 15, so a card counted twice or under a wrong number would
    // show even if the slots checked above were right.
    int total = 0;
    for (int c = 1; c <= kDeckSize; ++c) total += counts[static_cast<std::size_t>(c)];
    EXPECT_EQ(total, 15);
    EXPECT_EQ(CountCards({}), CardCounts{});
}

}  // namespace
}  // namespace tarvex
