/*
 * Checks the geometry of a grid with one column per window row and one line per card, and the
 * figures Patterns builds for it. A column's x is 3 * row + 5 and a line's top is 6 * card + 24;
 * the two pick functions turn a position back into a card or a row and give 0 outside the grid.
 * GridWindow supplies the draws and leaves one card out, so that an empty line can be tested too.
 */
#include "core/analyses/patterns.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(PatternsPick, CardByTheYOfAClick) {
    struct Case {
        int y;
        int card;
    };
    // Lines are six pixels high: (35 - 24) / 6 = 1, while (36 - 24) / 6 = 2. The last valid y is
    // 341, since 342 would give card 53.
    const Case cases[] = {
        {-1, 0}, {29, 0}, {30, 1}, {34, 1},   {35, 1},  // the gap below the Clubs 2 still picks it
        {36, 2}, {41, 2}, {42, 3}, {335, 51}, {336, 52}, {340, 52}, {341, 52}, {342, 0}, {480, 0},
    };
    for (const Case& k : cases) EXPECT_EQ(PatternsCardAtY(k.y), k.card) << "y " << k.y;
    // Every pixel of a row, and the gap below it, gives the row's card.
    for (int c = 1; c <= kDeckSize; ++c) {
        for (int y = PatternsRowTop(c); y <= PatternsRowTop(c) + 5; ++y) {
            EXPECT_EQ(PatternsCardAtY(y), c) << "y " << y;
        }
    }
}

TEST(PatternsGrid, ColumnsAndRows) {
    EXPECT_EQ(PatternsColumnX(1), 8);
    EXPECT_EQ(PatternsColumnX(208), 629);
    EXPECT_EQ(PatternsRowTop(1), 30);
    EXPECT_EQ(PatternsRowTop(52), 336);
}

TEST(PatternsGrid, RowOfTheColumnNearestToX) {
    struct Case {
        int x;
        int row;
    };
    // Columns stand three pixels apart and each takes one pixel on either side, so x 9 belongs to
    // the column at 8 and x 10 to the one at 11. The outer columns get the same margin and no
    // more: 7 and 630 count, 6 and 631 give 0.
    const Case cases[] = {{-5, 0},    {0, 0},     {6, 0},     {7, 1},   {8, 1},
                          {9, 1},     {10, 2},    {11, 2},    {12, 2},  {13, 3},
                          {628, 208}, {629, 208}, {630, 208}, {631, 0}, {639, 0}};
    for (const Case& k : cases) EXPECT_EQ(PatternsRowAtX(k.x), k.row) << "x " << k.x;
    for (int k = 1; k <= kWindowRows; ++k) EXPECT_EQ(PatternsRowAtX(PatternsColumnX(k)), k);
}

// Row k holds five consecutive cards of the 51 below the Hearts A, from card k on (wrapping
// round); the Hearts A is never drawn.
TwoYearWindow GridWindow() {
    TwoYearWindow w;
    for (int k = 1; k <= kWindowRows; ++k) {
        for (int i = 0; i < kCardsPerDraw; ++i) {
            // Row 1 holds 1..5, row 2 holds 2..6, and row 51 wraps to 51, 1, 2, 3, 4.
            int c = (k + i - 1) % 51 + 1;  // 1..51: the Hearts A is never drawn
            w.Row(k)[static_cast<std::size_t>(i)] = static_cast<CardCode>(c);
        }
    }
    return w;
}

TEST(PatternsGrid, MarksOfEveryDrawAndTheIndicatedCard) {
    const TwoYearWindow w = GridWindow();
    constexpr int kIndicated = 3;
    const PatternsFigures f = Patterns(w, kIndicated);
    ASSERT_EQ(f.marks.size(), 1040u);
    int yellow = 0;
    std::size_t i = 0;
    for (int k = 1; k <= kWindowRows; ++k) {
        for (CardCode c : w.Row(k)) {
            // A running index works because marks must come row by row, and within a row in the
            // order of its cards.
            const PatternMark& m = f.marks[i++];
            EXPECT_EQ(m.row, k);
            EXPECT_EQ(m.card, c);
            EXPECT_EQ(m.tested, c == kIndicated);
            const int x = 3 * k + 5;
            const int top = 6 * c + 24;
            EXPECT_EQ(m.rect, (ChartRect{x, top, x + 1, top + 5})) << "row " << k;
            EXPECT_TRUE(f.marked[c][static_cast<std::size_t>(k)]);
            yellow += m.tested;
        }
    }
    int drawnRows = 0;
    for (int k = 1; k <= kWindowRows; ++k) drawnRows += DrawHas(w.Row(k), kIndicated);
    // A row here holds a card at most once, so the highlighted marks equal the rows containing it.
    EXPECT_EQ(yellow, drawnRows);
    // The first index is the card, the second the row.
    EXPECT_FALSE(f.marked[1][2]);  // row 2 holds 2..6
    EXPECT_TRUE(f.marked[6][2]);
    // The first and last marks of the grid.
    EXPECT_EQ(f.marks.front().rect, (ChartRect{8, 30, 9, 35}));
    EXPECT_EQ(f.marks.back().row, 208);
}

TEST(PatternsGrid, ANeverDrawnCardHasAnEmptyRowButIsStillNamed) {
    const PatternsFigures f = Patterns(GridWindow(), 52);
    for (int k = 1; k <= kWindowRows; ++k) EXPECT_FALSE(f.marked[52][static_cast<std::size_t>(k)]);
    for (const PatternMark& m : f.marks) EXPECT_FALSE(m.tested);
    EXPECT_EQ(f.indicatedLetter, (ChartText{588, 8, "A "}));
    EXPECT_EQ(f.suitX, 600);
    EXPECT_EQ(f.suitY, 11);
}

TEST(PatternsGrid, RowsWithoutADrawHaveNoMarks) {
    // A record of 100 draws: rows 1..108 of the window hold no cards.
    TwoYearWindow w = GridWindow();
    for (int k = 1; k <= 108; ++k) w.Row(k) = kNoDraw;
    const PatternsFigures f = Patterns(w, 1);
    EXPECT_EQ(f.marks.size(), 100u * kCardsPerDraw);
    for (const PatternMark& m : f.marks) {
        // Draws keep their own columns: empty rows leave a gap at the left instead of the rest
        // moving up.
        EXPECT_GT(m.row, 108);
        EXPECT_TRUE(IsCard(m.card));
    }
}

TEST(PatternsGrid, TimeAxisAndIndicatedLabels) {
    const PatternsFigures f = Patterns(GridWindow(), 1);
    ASSERT_EQ(f.timeTicks.size(), 208u);
    EXPECT_EQ(f.timeTicks.front(), (ChartLine{8, 350, 8, 356}));
    EXPECT_EQ(f.timeTicks.back(), (ChartLine{629, 350, 629, 356}));
    struct Case {
        int card;
        const char* letter;
    };
    // Letters repeat every 13 codes, starting with the 2: code 48 is (48 - 1) % 13 = 8 places
    // after it, the T.
    const Case cases[] = {{1, "2 "}, {9, "T "}, {13, "A "}, {14, "2 "}, {27, "2 "}, {48, "T "}};
    for (const Case& k : cases) {
        EXPECT_EQ(Patterns(GridWindow(), k.card).indicatedLetter.text, k.letter) << k.card;
    }
}

}  // namespace
}  // namespace tarvex
