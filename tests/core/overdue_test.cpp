#include "core/analyses/overdue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/history/card_columns.h"

namespace tarvex {
namespace {

constexpr int kEveryRow = 1;  // Clubs 2: in every row
constexpr int kNever = 52;    // Hearts A: in no row
constexpr int kWorked = 13;   // Clubs A: 16, 3, 1, 0 and 0 times in the five spans

// Rows 1..104 are span 1, 105..156 span 2, 157..182 span 3, 183..196 span 4, 197..208 span 5.
const std::set<int>& WorkedRows() {
    static const std::set<int> rows = [] {
        std::set<int> r;
        for (int k = 1; k <= 16; ++k) r.insert(6 * k);  // 6..96
        r.insert({110, 130, 150, 170});
        return r;
    }();
    return rows;
}

// The Clubs 2 in every row, the Clubs A in the worked rows, the other companions cycling through
// the cards 2..51 other than the Clubs A.
TwoYearWindow WorkedWindow() {
    TwoYearWindow w;
    int next = 0;
    const auto companion = [&next] {
        int c = next++ % 48 + 2;  // 2..49, then past the Clubs A
        if (c >= kWorked) ++c;
        return static_cast<CardCode>(c);
    };
    for (int k = 1; k <= kWindowRows; ++k) {
        Draw& d = w.Row(k);
        d[0] = kEveryRow;
        int i = 1;
        if (WorkedRows().count(k)) d[static_cast<std::size_t>(i++)] = kWorked;
        while (i < kCardsPerDraw) d[static_cast<std::size_t>(i++)] = companion();
    }
    return w;
}

TEST(Overdue, RatingsOfTheWorkedExampleAndTheEnds) {
    const OverdueFigures f = Overdue(WorkedWindow());
    struct Case {
        std::string name;
        int card;
        std::array<int, kPeriods + 1> spans;  // [1..5]
        double raw;
        int bar;
    };
    // Range 1056/52 = 20.31: scale 16, factor 4.
    const Case cases[] = {
        {"the worked example", kWorked, {0, 16, 3, 1, 0, 0}, 55.0 / 52.0, 4 * 79},
        {"in every row", kEveryRow, {0, 104, 52, 26, 14, 12}, -981.0 / 52.0, 0},
        {"in no row", kNever, {0, 0, 0, 0, 0, 0}, 75.0 / 52.0, 4 * 81},
    };
    for (const Case& k : cases) {
        const auto c = static_cast<std::size_t>(k.card);
        for (int p = 1; p <= kPeriods; ++p) {
            EXPECT_EQ(f.spanCounts[static_cast<std::size_t>(p)][c],
                      k.spans[static_cast<std::size_t>(p)])
                << k.name << ", span " << p;
        }
        EXPECT_NEAR(f.rawRating[c], k.raw, 1e-9) << k.name;
        EXPECT_NEAR(f.rating[c], k.raw + 981.0 / 52.0, 1e-9) << k.name;
        EXPECT_EQ(f.barHeight[c], k.bar) << k.name;
        EXPECT_EQ(f.drawing.Top(k.card), k.bar == 0 ? 356 : 355 - k.bar) << k.name;
        EXPECT_DOUBLE_EQ(f.grade[c], k.bar / 33.0) << k.name;
    }
    EXPECT_NEAR(f.lowest, -981.0 / 52.0, 1e-9);
    EXPECT_NEAR(f.highest, 75.0 / 52.0, 1e-9);
    EXPECT_NEAR(f.shift, f.lowest, 0);
    EXPECT_NEAR(f.range, 1056.0 / 52.0, 1e-9);
    EXPECT_EQ(f.scale, 16);
    EXPECT_DOUBLE_EQ(f.factor, 4.0);
    for (int k = 1; k <= kDeckSize; ++k) {
        const auto c = static_cast<std::size_t>(k);
        EXPECT_GE(f.rating[c], 0) << k;
        EXPECT_EQ(f.barHeight[c] % kOverdueBarStep, 0) << k;
        EXPECT_LE(f.barHeight[c], 328) << k;
    }
}

TEST(Overdue, BarsGuidesAndTheFixedGradeScale) {
    const OverdueFigures f = Overdue(WorkedWindow());
    for (int card = 1; card <= kDeckSize; ++card) {
        const auto c = static_cast<std::size_t>(card);
        ASSERT_TRUE(f.drawing.bars[c].has_value()) << card;
        const CardBar& b = *f.drawing.bars[c];
        const int x = CardColumnX(card);
        const int height = f.barHeight[c];
        const int top = height == 0 ? 356 : 355 - height;
        EXPECT_EQ(b.bar, (ChartLine{x, 355, x, top})) << card;
        EXPECT_EQ(b.guide.has_value(), top < 355) << card;
        if (b.guide) {
            EXPECT_EQ(*b.guide, (ChartLine{45, top - 1, x, top - 1})) << card;
        }
    }
    // Grades 1..10 with a tick each, 0 at the baseline without one.
    const std::vector<ScaleMark>& marks = f.drawing.marks;
    ASSERT_EQ(marks.size(), 10u);
    EXPECT_EQ(f.drawing.baselineLabel, (ChartText{18, 347, " 0"}));
    EXPECT_EQ(marks.front(), (ScaleMark{1, {36, 322, 39, 322}, ChartText{18, 314, " 1"}}));
    EXPECT_EQ(marks[8].label, (ChartText{18, 50, " 9"}));
    EXPECT_EQ(marks.back(), (ScaleMark{10, {36, 25, 39, 25}, ChartText{18, 17, "10"}}));
    // The scale is the same whatever the window holds.
    const OverdueFigures empty = Overdue(TwoYearWindow{});
    EXPECT_EQ(empty.drawing.marks, f.drawing.marks);
    EXPECT_EQ(empty.drawing.baselineLabel, f.drawing.baselineLabel);
}

TEST(Overdue, NoNegativeRatingMeansNoShift) {
    // A window of empty rows: no card counted, every rating 15 x 5/52 above zero, so nothing is
    // shifted and every bar stands above the baseline.
    const OverdueFigures f = Overdue(TwoYearWindow{});
    EXPECT_EQ(f.lowest, 0);
    EXPECT_EQ(f.shift, 0);
    EXPECT_NEAR(f.highest, 75.0 / 52.0, 1e-12);
    EXPECT_EQ(f.scale, 229);  // 331 / 1.4423
    EXPECT_DOUBLE_EQ(f.factor, 57.25);
    for (int k = 1; k <= kDeckSize; ++k) {
        EXPECT_EQ(f.barHeight[static_cast<std::size_t>(k)], 4 * 82) << k;
        EXPECT_TRUE(f.drawing.bars[static_cast<std::size_t>(k)]->guide.has_value()) << k;
    }
}

TEST(Overdue, ScaleOfARange) {
    struct Case {
        double range;
        int scale;
    };
    const Case cases[] = {
        {369.0 / 104.0, 93},                // 331 / 3.5481 = 93.29
        {331.0, 1},          {1000.0, 1},   // a scale of 0 becomes 1
        {0.0, 331},          {1e-12, 331},  // every rating equal: taken as one unit
        {0.5, 662},
    };
    for (const Case& k : cases) EXPECT_EQ(OverdueScale(k.range), k.scale) << k.range;
}

}  // namespace
}  // namespace tarvex
