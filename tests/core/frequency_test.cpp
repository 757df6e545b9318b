#include "core/analyses/frequency.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// A window whose rows cycle through the deck, cards 5r+1..5r+5 (mod 52) in row r.
TwoYearWindow CyclingWindow() {
    TwoYearWindow w;
    int next = 0;
    for (int row = 1; row <= kWindowRows; ++row) {
        for (CardCode& c : w.Row(row)) c = static_cast<CardCode>(next++ % kDeckSize + 1);
    }
    return w;
}

TEST(Frequencies, CountsOnlyTheRowsOfThePeriod) {
    const TwoYearWindow w = CyclingWindow();
    for (int p = 1; p <= kPeriods; ++p) {
        const FrequencyFigures f = Frequencies(w, p);
        int total = 0;
        for (int c = 1; c <= kDeckSize; ++c) total += f.counts[c];
        EXPECT_EQ(total, 5 * PeriodLength(p)) << p;
    }
    // 208 rows of 5 cycle the deck exactly 20 times: every count equal.
    const FrequencyFigures all = Frequencies(w, 1);
    EXPECT_EQ(all.highest, 20);
    EXPECT_EQ(all.lowest, 20);
    EXPECT_EQ(all.scale, kFrequencyChartHeight);  // an empty range still paints
    for (int c = 1; c <= kDeckSize; ++c) EXPECT_EQ(all.drawing.Top(c), 356);
}

TEST(Frequencies, ScaleStepTicksAndBarTops) {
    // Card 1 drawn in every row of the last 12, card 2 in 6 of them, everything else filled in
    // from a spread that leaves some cards undrawn.
    TwoYearWindow w;
    for (int row = 1; row <= kWindowRows; ++row) {
        const int b = (row * 3) % 40;
        w.Row(row) = {1, static_cast<CardCode>(row % 2 == 0 ? 2 : 3), static_cast<CardCode>(b + 4),
                      static_cast<CardCode>(b + 5), static_cast<CardCode>(b + 6)};
    }
    const FrequencyFigures f = Frequencies(w, 5);
    EXPECT_EQ(f.counts[1], 12);
    EXPECT_EQ(f.counts[2], 6);
    EXPECT_EQ(f.highest, 12);
    EXPECT_EQ(f.lowest, 0);
    EXPECT_EQ(f.scale, 331 / 12);  // 27
    EXPECT_EQ(f.step, 1);
    EXPECT_EQ(f.drawing.Top(1), 355 - 12 * 27);
    EXPECT_EQ(f.drawing.Top(2), 355 - 6 * 27);
    EXPECT_EQ(f.drawing.Top(52), 356);  // never drawn: the stub below the baseline
    EXPECT_FALSE(f.drawing.bars[52]->guide.has_value());
    EXPECT_EQ(f.drawing.bars[1]->guide, (Segment{41, 31, 55, 31}));
    const std::vector<ScaleMark>& marks = f.drawing.marks;
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.front(), (ScaleMark{1, {35, 328, 39, 328}, PlacedText{8, 320, "  1"}}));
    EXPECT_EQ(marks.back().value, 12);  // 12 x 27 = 324 < 335
    EXPECT_EQ(marks.back().tick.y1, f.drawing.Top(1));
    EXPECT_EQ(f.drawing.baselineLabel, (PlacedText{8, 350, "  0"}));
}

TEST(Frequencies, SmallScalesLabelOnlyMultiplesOfTheStep) {
    // 208 rows: card 1 in all of them, the rest cycling; the range then exceeds 66 counts.
    TwoYearWindow w;
    int next = 0;
    for (int row = 1; row <= kWindowRows; ++row) {
        w.Row(row)[0] = 1;
        for (int i = 1; i < kCardsPerDraw; ++i)
            w.Row(row)[i] = static_cast<CardCode>(next++ % 51 + 2);
    }
    const FrequencyFigures f = Frequencies(w, 1);
    EXPECT_EQ(f.highest, 208);
    EXPECT_EQ(f.lowest, 16);
    EXPECT_EQ(f.scale, 1);  // 331 / 192 truncated
    EXPECT_EQ(f.step, 17);
    for (const ScaleMark& m : f.drawing.marks) {
        const bool labelled = m.value % 17 == 0;
        EXPECT_EQ(m.label.has_value(), labelled) << m.value;
        EXPECT_EQ(m.tick.x1, labelled ? 35 : 37) << m.value;
        EXPECT_LT(355 - m.tick.y1, 335);
    }
    // Heights 1..334; 335..349 are stepped over but not drawn.
    EXPECT_EQ(f.drawing.marks.size(), 334u);
}

}  // namespace
}  // namespace tarvex
