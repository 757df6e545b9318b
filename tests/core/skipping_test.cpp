/*
 * Checks the counting of skips, the runs of draws between two appearances of one card, and the
 * figures of the 10 by 10 table that shows them. Synthetic archives place the tested card at
 * chosen indexes, so every expected gap can be worked out by hand. The counting is then compared
 * with a slower, plainly written walk over random archives. The remaining tests take the table's
 * figures and pin texts, pixel positions, lines and the mapping from a point back to a cell.
 */
#include "core/analyses/skipping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/history/draw_history.h"

namespace tarvex {
namespace {

constexpr int kTested = 30;  // Diamonds 5

// An archive of `total` draws holding the tested card at the given DrawIndex values only.
std::vector<Draw> ArchiveWith(int total, const std::set<int>& drawnAt) {
    // The filler draw has no 30 in it, so a tested card appears only where the next line puts it.
    // Indexes in `drawnAt` must lie in 0..total - 1, because they are used unchecked.
    std::vector<Draw> archive(static_cast<std::size_t>(total), Draw{1, 2, 3, 4, 5});
    for (int i : drawnAt) archive[static_cast<std::size_t>(i)] = {1, 2, kTested, 4, 5};
    return archive;
}

// Both ends are included, so IndexRun(0, 999) holds 1,000 indexes; a `first` above `last` gives an
// empty set.
std::set<int> IndexRun(int first, int last) {
    std::set<int> r;
    for (int i = first; i <= last; ++i) r.insert(i);
    return r;
}

// The non-zero counters, gap cell to count.
std::map<int, int> NonZero(const GapCounts& counts) {
    std::map<int, int> cells;
    for (int g = 0; g < kGapCells; ++g) {
        // Cells at zero are left out, so an expected map must name every cell that counted
        // something, and one stray count makes the comparison fail.
        if (counts[static_cast<std::size_t>(g)] != 0)
            cells[g] = counts[static_cast<std::size_t>(g)];
    }
    return cells;
}

// A gap is the number of draws strictly between two appearances. With 387 draws and the card at
// 100 and 101, the opening gap is 100, the middle one 0 and the closing one 387 - 102 = 285; 100
// and 285 both fall in cell 99, giving {0: 1, 99: 2}.
TEST(SkippingGaps, GapsOfTheTellingCases) {
    struct Case {
        std::string name;
        int total;
        std::set<int> drawnAt;
        int period;
        // Lists the non-zero cells only. Cell 99 stands for 99 and everything longer, so several
        // different gaps can add up there.
        std::map<int, int> cells;
    };
    const Case cases[] = {
        {"consecutive draws make a gap of 0", 387, {100, 101}, 6, {{0, 1}, {99, 2}}},
        {"consecutive draws within the period", 387, {200, 201}, 1, {{0, 1}, {99, 2}}},
        {"drawn in the newest draw: no closing gap", 387, {380, 386}, 5, {{5, 1}, {99, 1}}},
        {"drawn in the draw before the newest: a closing gap of 1",
         387,
         {385},
         5,
         {{1, 1}, {99, 1}}},
        {"never drawn: the whole record in the last cell", 387, {}, 6, {{99, 1}}},
        {"never drawn, period 1", 387, {}, 1, {{99, 1}}},
        {"a gap of 98", 387, {0, 99}, 6, {{0, 1}, {98, 1}, {99, 1}}},
        {"a gap of 99", 387, {0, 100}, 6, {{0, 1}, {99, 2}}},
        {"gaps of 150 and 236 share the last cell", 387, {150}, 6, {{99, 2}}},
        // The gap of 7 that ends at 377 began before the newest twelve (375..386).
        {"369, 377 and 378 in the past 6 weeks", 387, {369, 377, 378}, 5, {{0, 1}, {7, 1}, {8, 1}}},
        {"369, 377 and 378 since the first draw",
         387,
         {369, 377, 378},
         6,
         {{0, 1}, {7, 1}, {8, 1}, {99, 1}}},
        {"first drawn in the very first draw", 387, {0}, 6, {{0, 1}, {99, 1}}},
        {"first drawn at DrawIndex 5", 387, {5}, 6, {{5, 1}, {99, 1}}},
        {"a gap that ends before the period is not counted", 387, {300, 310}, 5, {{76, 1}}},
        {"drawn only long before the period: the closing gap from there", 387, {10}, 1, {{99, 1}}},
        {"the gap into the period from a draw long before it", 387, {150, 250}, 1, {{99, 2}}},
        {"a gap of 40 into the past 6 months", 1000, {930, 971}, 3, {{40, 1}, {28, 1}}},
        {"drawn in every one of 1,000 draws", 1000, IndexRun(0, 999), 6, {{0, 1000}}},
        {"drawn in every draw, period 2", 1000, IndexRun(0, 999), 2, {{0, 104}}},
    };
    for (const Case& k : cases) {
        const std::vector<Draw> archive = ArchiveWith(k.total, k.drawnAt);
        EXPECT_EQ(NonZero(SkippingGaps(archive, kTested, k.period)), k.cells) << k.name;
    }
}

// The gaps the plain way: every draw from the first walked, a gap counted when the draw that ends
// it lies in the period.
GapCounts PlainGaps(const std::vector<Draw>& archive, int card, int period) {
    GapCounts counts{};
    const int last = static_cast<int>(archive.size()) - 1;
    // The period covers the newest draws, both ends included: for 387 draws and a period of 12,
    // first is 386 - 12 + 1 = 375. The archive must be at least as long as the period, or first
    // would be negative.
    const int first = period == kAllDrawsPeriod ? 0 : last - PeriodLength(period) + 1;
    int prev = 0;
    for (int i = 0; i <= last; ++i) {
        // The walk starts at draw 0 even for a short period, because a gap that ends inside the
        // period counts with its full length, including the part before it.
        if (!DrawHas(archive[static_cast<std::size_t>(i)], card)) continue;
        if (i >= first) ++counts[static_cast<std::size_t>(std::min(i - prev, kLongGapCell))];
        // Set for appearances before the period too. With the card at 369, 377 and 378, prev is
        // 370 when 377 is reached, which gives the gap of 7.
        prev = i + 1;
    }
    // The closing gap counts in every period, however long ago it began. A card in the newest draw
    // leaves prev at last + 1 and has none; a card never drawn leaves prev at 0, so the whole
    // record is one gap.
    if (prev <= last) ++counts[static_cast<std::size_t>(std::min(last + 1 - prev, kLongGapCell))];
    return counts;
}

TEST(SkippingGaps, EveryCardAndPeriodOfARandomRecordAsThePlainWalkCountsThem) {
    // The fixed seed repeats the same archives from run to run with the same standard library, so
    // a failure can be reproduced.
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> code(1, kDeckSize);
    // The smallest archive is still longer than the longest limited period, 208 draws, so
    // PlainGaps never starts before draw 0.
    for (const int total : {387, 1000, 5000}) {
        std::vector<Draw> archive(static_cast<std::size_t>(total));
        for (Draw& d : archive) {
            for (CardCode& c : d) {
                // The count includes c itself, so a result above 1 means the card is already in
                // this draw and another code is taken.
                do {
                    c = static_cast<CardCode>(code(generator));
                } while (std::count(d.begin(), d.end(), c) > 1);
            }
        }
        for (int card = 1; card <= kDeckSize; ++card) {
            for (int period = 1; period <= kAllDrawsPeriod; ++period) {
                // Whole counter arrays are compared, so a count in a cell that should be empty
                // also fails.
                EXPECT_EQ(SkippingGaps(archive, card, period), PlainGaps(archive, card, period))
                    << total << " draws, card " << card << ", period " << period;
            }
        }
    }
}

TEST(SkippingTable, CellsTextsAndWipes) {
    // The gaps are 0 before the first draw, 98 between draws 0 and 99, and 387 - 100 = 287 at the
    // end, so exactly cells 0, 98 and 99 hold a 1.
    const std::vector<Draw> archive = ArchiveWith(387, {0, 99});
    const SkippingFigures f = SkippingTable(archive, kTested, 6);
    struct Case {
        int gap;
        ChartText text;
        ChartRect wipe;
    };
    // The tens of the gap pick the row and the units the column: x is 147 + 40 x column and y is
    // 70 + 30 x row. Gap 98 lands at 147 + 320 = 467 and 70 + 270 = 340. Counts are padded to
    // three places, and a zero count is an empty text.
    const Case cases[] = {
        {0, {147, 70, "  1"}, {147, 70, 177, 83}},
        {1, {187, 70, ""}, {187, 70, 217, 83}},
        {10, {147, 100, ""}, {147, 100, 177, 113}},
        {98, {467, 340, "  1"}, {467, 340, 497, 353}},
        {99, {507, 340, "  1"}, {507, 340, 537, 353}},
    };
    for (const Case& k : cases) {
        const SkipCell& cell = f.cells[static_cast<std::size_t>(k.gap)];
        EXPECT_EQ(cell.gap, k.gap);
        EXPECT_EQ(cell.text, k.text) << k.gap;
        EXPECT_EQ(cell.wipe, k.wipe) << k.gap;
    }
    // Ties each cell to the counter of its own gap, for all the cells and not just the five listed
    // above.
    for (const SkipCell& cell : f.cells)
        EXPECT_EQ(cell.count, f.counts[static_cast<std::size_t>(cell.gap)]);
}

TEST(SkippingTable, AThousandInARowIsShownWhole) {
    const SkippingFigures f = SkippingTable(ArchiveWith(1000, IndexRun(0, 999)), kTested, 6);
    const SkipCell& cell = f.cells[0];
    EXPECT_EQ(cell.count, 1000);
    EXPECT_EQ(cell.text, (ChartText{147, 70, "1000"}));
    // The wipe reaches one character width past a three-digit count, short of the column line.
    EXPECT_EQ(cell.wipe.right - cell.wipe.left, 30);
    // The wipe ends at 147 + 30 = 177, and the first column line stands at 179.
    EXPECT_LT(cell.wipe.right, 179 - 1);
    EXPECT_EQ(f.drawCount, (ChartText{200, 7, "1000"}));
}

TEST(SkippingTable, CellUnderAPoint) {
    struct Case {
        int x;
        int y;
        int gap;
    };
    // The pairs straddle the edges. Cells start at x 139 and y 63 and are 40 wide and 30 high, so
    // 178 is still column 0 and 179 is column 1. Points in the headings, the row labels or past
    // 538 and 362 give -1.
    const Case cases[] = {
        {138, 80, -1},  {139, 80, 0},   {150, 62, -1},  {150, 63, 0},   {178, 92, 0},
        {179, 92, 1},   {178, 93, 10},  {507, 340, 99}, {538, 362, 99}, {539, 340, -1},
        {507, 363, -1}, {467, 345, 98}, {300, 20, -1},  {50, 200, -1},
    };
    for (const Case& k : cases) EXPECT_EQ(SkipCellAt(k.x, k.y), k.gap) << k.x << "," << k.y;
    // The number area of every cell lies in its own cell.
    for (int r = 0; r < kSkipTableSide; ++r) {
        for (int c = 0; c < kSkipTableSide; ++c) {
            EXPECT_EQ(SkipCellAt(SkipCellTextX(c), SkipCellTextY(r)), 10 * r + c);
        }
    }
}

TEST(SkippingTable, TitlesWithTheirBlanks) {
    struct Case {
        int period;
        const char* title;
        bool drawCount;
    };
    // The blanks are part of the expected text, because the comparison is exact.
    const Case cases[] = {
        {1, "  Past 2 Years - 208 draws        ", false},
        {2, "     Past Year - 104 draws          ", false},
        {3, "  Past 6 Months - 52 draws        ", false},
        {4, "  Past 3 Months - 26 draws        ", false},
        {5, "  Past 6 Weeks - 12 draws         ", false},
        {6, "  Draws since January 2, 1993", true},
    };
    const std::vector<Draw> archive = ArchiveWith(387, {10});
    for (const Case& k : cases) {
        const SkippingFigures f = SkippingTable(archive, kTested, k.period);
        // The ten blanks start at the same point as the draw count, which is shown for period 6
        // alone.
        EXPECT_EQ(f.titleWipe, (ChartText{200, 7, "          "})) << k.period;
        EXPECT_EQ(f.title, (ChartText{240, 7, k.title})) << k.period;
        EXPECT_EQ(f.showsDrawCount, k.drawCount) << k.period;
        if (k.drawCount) {
            EXPECT_EQ(f.drawCount, (ChartText{200, 7, "387"}));
        }
    }
}

TEST(SkippingTable, TestedCardLabel) {
    struct Case {
        int card;
        const char* text;
    };
    // Codes run 2 to A within each suit of 13, so 48 is the ninth card of its suit, a ten, written
    // T. The text carries the rank only; the suit has a position of its own.
    const Case cases[] = {{1, "2 "},  {13, "A "},      {26, "A "},
                          {27, "2 "}, {kTested, "5 "}, {48, "T "}};
    const std::vector<Draw> archive = ArchiveWith(387, {});
    for (const Case& k : cases) {
        const SkippingFigures f = SkippingTable(archive, k.card, 1);
        EXPECT_EQ(f.cardLetter, (ChartText{588, 7, k.text})) << k.card;
        EXPECT_EQ(f.suitX, 600);
        EXPECT_EQ(f.suitY, 10);
    }
}

TEST(SkippingTable, FixedTable) {
    const SkippingFigures f = SkippingTable(ArchiveWith(387, {}), kTested, 1);
    ASSERT_EQ(f.columnHeadings.size(), 10u);
    EXPECT_EQ(f.columnHeadings.front(), (ChartText{156, 40, "0"}));
    EXPECT_EQ(f.columnHeadings.back(), (ChartText{516, 40, "9"}));
    ASSERT_EQ(f.rowLabels.size(), 9u);  // the first row has none
    EXPECT_EQ(f.rowLabels.front(), (ChartText{111, 100, "10"}));
    EXPECT_EQ(f.rowLabels.back(), (ChartText{111, 340, "90"}));
    // Nine horizontal and nine vertical lines alternate, 30 and 40 pixels apart. The last pair is
    // therefore at 93 + 8 x 30 = 333 and 179 + 8 x 40 = 499.
    ASSERT_EQ(f.gridLines.size(), 18u);
    EXPECT_EQ(f.gridLines[0], (ChartLine{102, 93, 536, 93}));
    EXPECT_EQ(f.gridLines[1], (ChartLine{179, 36, 179, 360}));
    EXPECT_EQ(f.gridLines[16], (ChartLine{102, 333, 536, 333}));
    EXPECT_EQ(f.gridLines[17], (ChartLine{499, 36, 499, 360}));
    const std::vector<ChartLine> border = {{98, 32, 539, 32},   {98, 62, 539, 62},
                                           {98, 363, 539, 363}, {98, 35, 98, 363},
                                           {138, 35, 138, 363}, {539, 35, 539, 363}};
    EXPECT_EQ(f.borderLines, border);
}

}  // namespace
}  // namespace tarvex
