#include "core/analyses/conjunction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/history/card_columns.h"

namespace tarvex {
namespace {

constexpr int kTested = 20;  // Spades 8

// The 51 cards other than the tested one, in code order.
std::vector<int> OtherCards() {
    std::vector<int> others;
    for (int c = 1; c <= kDeckSize; ++c) {
        if (c != kTested) others.push_back(c);
    }
    return others;
}

// A window without the tested card, except that the newest `holding` rows each hold it together
// with the next four of the other 51 cards in turn.
TwoYearWindow WindowHolding(int holding) {
    const std::vector<int> others = OtherCards();
    TwoYearWindow w;
    std::size_t next = 0;
    for (int k = 1; k <= kWindowRows; ++k) {
        if (k <= kWindowRows - holding) {
            w.Row(k) = {1, 2, 3, 4, 5};
            continue;
        }
        Draw& d = w.Row(k);
        d[0] = kTested;
        for (int i = 1; i < kCardsPerDraw; ++i) {
            d[static_cast<std::size_t>(i)] = static_cast<CardCode>(others[next++ % others.size()]);
        }
    }
    return w;
}

TEST(ConjunctionPick, ClicksOverTheCardColumnsOfTheChart) {
    struct Case {
        int x;
        int y;
        int pickX;
        int card;
    };
    const Case cases[] = {
        {49, 200, kNoPick, 0}, {50, 200, 50, 1},    {60, 200, 60, 1},       {61, 200, 61, 2},
        {611, 200, 611, 52},   {621, 200, 621, 52}, {622, 200, kNoPick, 0}, {300, 30, kNoPick, 0},
        {300, 31, 300, 23},    {300, 392, 300, 23}, {300, 393, kNoPick, 0}, {-5, -5, kNoPick, 0},
    };
    for (const Case& k : cases) {
        const std::string where = "(" + std::to_string(k.x) + ", " + std::to_string(k.y) + ")";
        EXPECT_EQ(ConjunctionPickTest(k.x, k.y), k.pickX) << where;
        EXPECT_EQ(ConjunctionPickCard(k.x, k.y), k.card) << where;
    }
    // A stored pick keeps giving its card; no pick gives none.
    EXPECT_EQ(CardOfConjunctionPick(kNoPick), 0);
    for (int c = 1; c <= kDeckSize; ++c) {
        EXPECT_EQ(CardOfConjunctionPick(ConjunctionPickTest(CardColumnX(c), 200)), c);
    }
}

TEST(Conjunction, CountsOnlyTheDrawsOfThePeriodThatHoldTheCard) {
    const TwoYearWindow w = WindowHolding(30);
    struct Case {
        int period;
        int drawn;
    };
    const Case cases[] = {{1, 30}, {2, 30}, {3, 30}, {4, 26}, {5, 12}};
    for (const Case& k : cases) {
        const ConjunctionFigures f = Conjunction(w, kTested, k.period);
        EXPECT_EQ(f.drawn, k.drawn) << k.period;
        EXPECT_EQ(f.counts[kTested], 0) << k.period;
        int total = 0;
        for (int c = 1; c <= kDeckSize; ++c) total += f.counts[static_cast<std::size_t>(c)];
        EXPECT_EQ(total, 4 * k.drawn) << k.period;
    }
}

TEST(Conjunction, CaptionsAndTheHeaderOfTheTestedCard) {
    const char* captions[] = {"Past 2 Years - 208 Draws", "Past Year - 104 Draws",
                              "Past 6 Months - 52 Draws", "Past 3 Months - 26 Draws",
                              "Past 6 Weeks - 12 Draws"};
    struct Case {
        int holding;
        int period;
        const char* drawn;
        const char* times;
    };
    const Case cases[] = {{0, 1, "  0", "Times"},
                          {1, 5, "  1", "Time"},
                          {2, 5, "  2", "Times"},
                          {51, 1, " 51", "Times"},
                          {12, 2, " 12", "Times"}};
    for (const Case& k : cases) {
        const ConjunctionFigures f = Conjunction(WindowHolding(k.holding), kTested, k.period);
        EXPECT_EQ(f.caption, (ChartText{230, 5, captions[k.period - 1]})) << k.holding;
        EXPECT_EQ(f.drawnText, (ChartText{558, 5, k.drawn})) << k.holding;
        EXPECT_EQ(f.times, (ChartText{590, 5, k.times})) << k.holding;
    }
}

// What each case expects of the chart.
struct ChartCase {
    std::string name;
    int holding;
    int highest;
    int lowest;
    int scale;
    std::vector<ScaleMark> marks;
    const char* baseline;
    int companionTop;  // the bar top of the cards drawn with it most often
};

TEST(Conjunction, ScaleMarksAndBars) {
    const ChartCase cases[] = {
        {"not drawn: every count 0, the highest raised to 1",
         0,
         1,
         0,
         317,
         {{1, {36, 38, 40, 38}, PlacedText{8, 30, "  1"}}},
         "  0",
         356},
        {"drawn once: its four companions reach the top",
         1,
         1,
         0,
         317,
         {{1, {36, 38, 40, 38}, PlacedText{8, 30, "  1"}}},
         "  0",
         38},
        // 51 draws of four companions each: every other card exactly four times. The empty range
        // is drawn as one count over the full height, every bar a stub at the baseline.
        {"every other card equally often",
         51,
         4,
         4,
         317,
         {{5, {36, 38, 40, 38}, PlacedText{8, 30, "  5"}}},
         "  4",
         356},
        // 60 draws: the first 36 of the others five times, the rest four.
        {"a range of one count above a lowest of four",
         60,
         5,
         4,
         317,
         {{5, {36, 38, 40, 38}, PlacedText{8, 30, "  5"}}},
         "  4",
         38},
        {"two draws: the scale of two counts",
         2,
         1,
         0,
         317,
         {{1, {36, 38, 40, 38}, PlacedText{8, 30, "  1"}}},
         "  0",
         38},
    };
    for (const ChartCase& k : cases) {
        const ConjunctionFigures f = Conjunction(WindowHolding(k.holding), kTested, 1);
        EXPECT_EQ(f.highest, k.highest) << k.name;
        EXPECT_EQ(f.lowest, k.lowest) << k.name;
        EXPECT_EQ(f.scale, k.scale) << k.name;
        EXPECT_EQ(f.drawing.marks, k.marks) << k.name;
        EXPECT_EQ(f.drawing.baselineLabel, (ChartText{8, 348, k.baseline})) << k.name;
        // 51 bars, each in its column; none for the tested card.
        EXPECT_FALSE(f.drawing.bars[kTested].has_value()) << k.name;
        for (int card = 1; card <= kDeckSize; ++card) {
            if (card == kTested) continue;
            ASSERT_TRUE(f.drawing.bars[static_cast<std::size_t>(card)].has_value()) << k.name;
            const CardBar& b = *f.drawing.bars[static_cast<std::size_t>(card)];
            const int x = CardColumnX(card);
            const int count = f.counts[static_cast<std::size_t>(card)];
            const int top = count == k.lowest ? 356 : 355 - (count - k.lowest) * k.scale;
            EXPECT_EQ(b.bar, (ChartLine{x, 355, x, top})) << k.name << ", card " << card;
            EXPECT_EQ(b.guide.has_value(), count != k.lowest) << k.name << ", card " << card;
            if (b.guide) {
                EXPECT_EQ(*b.guide, (ChartLine{44, top, x, top})) << k.name;
            }
            if (count == k.highest && k.highest != k.lowest) {
                EXPECT_EQ(top, k.companionTop) << k.name;
            }
        }
        if (k.companionTop == 356) {
            for (const auto& b : f.drawing.bars) EXPECT_FALSE(b && b->guide) << k.name;
        }
    }
}

TEST(Conjunction, SmallScalesMarkOnlyMultiplesOfTheStep) {
    // The tested card always with the Clubs 2, the three other companions cycling through the
    // remaining 50 cards: 208 against 12 or 13, a scale of 1 and a step of 17.
    TwoYearWindow w;
    int next = 0;
    for (int k = 1; k <= kWindowRows; ++k) {
        Draw& d = w.Row(k);
        d[0] = kTested;
        d[1] = 1;
        for (int i = 2; i < kCardsPerDraw; ++i) {
            int c = next++ % 50 + 2;
            if (c >= kTested) ++c;
            d[static_cast<std::size_t>(i)] = static_cast<CardCode>(c);
        }
    }
    const ConjunctionFigures f = Conjunction(w, kTested, 1);
    EXPECT_EQ(f.drawn, 208);
    EXPECT_EQ(f.highest, 208);
    EXPECT_EQ(f.lowest, 12);
    EXPECT_EQ(f.scale, 1);
    EXPECT_EQ(f.step, 17);
    // Heights 5..339 (values 17..351 off the lowest of 12) carry marks at 17, 34, ..., 340: the
    // value 17 stands 5 pixels up, 340 at 328; 357 would stand at 345, beyond the cut-off. The
    // values between them get neither text nor tick.
    const std::vector<ScaleMark>& marks = f.drawing.marks;
    ASSERT_EQ(marks.size(), 20u);
    EXPECT_EQ(marks.front().value, 17);
    EXPECT_EQ(marks.front().tick, (ChartLine{36, 350, 40, 350}));
    EXPECT_EQ(marks.back().value, 340);
    for (const ScaleMark& m : marks) {
        EXPECT_EQ(m.value % 17, 0);
        EXPECT_LT(355 - m.tick.y1, 340);
        EXPECT_EQ(m.label, (ChartText{8, m.tick.y1 - 8, PaddedNumber(m.value, 3)}));
    }
}

}  // namespace
}  // namespace tarvex
