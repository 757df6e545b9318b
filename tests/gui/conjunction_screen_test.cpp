#include "gui/analyses/conjunction_screen.h"

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/analyses/chart_parts.h"
#include "core/analyses/conjunction.h"
#include "core/history/card_columns.h"
#include "gui/shell/colours.h"
#include "gui/shell/menus.h"
#include "screen_fixture.h"
#include "surface_text.h"

namespace tarvex {
namespace {

using ConjunctionScreen = ScreenTest;

int PickX(AnalyzerScreen& screen) {
    return dynamic_cast<ConjunctionAnalyzerScreen&>(screen).PickX();
}

void ClickAt(AnalyzerScreen& screen, int x, int y) {
    QTest::mouseClick(&screen.CanvasWidget(), Qt::LeftButton, {}, QPoint(x, y));
}

// True when the surface was repainted where the chart stands since `mark` was put there.
bool Repainted(AnalyzerScreen& screen) { return SurfacePixel(screen, 300, 200) != kCyan; }
void Mark(AnalyzerScreen& screen) {
    screen.PaintPending();
    const_cast<QImage&>(screen.Surface()).setPixelColor(300, 200, kCyan);
}

TEST_F(ConjunctionScreen, OpensWithPeriodOneAndNoPickAndExits) {
    Shared().period = 3;
    Shared().testedCard = 20;
    AnalyzerScreen* screen = Open(cmOpenConjunctionAnalyzer);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shared().screenId, kConjunctionAnalyzer);
    EXPECT_EQ(Shared().period, 1);
    EXPECT_EQ(PickX(*screen), kNoPick);
    EXPECT_EQ(screen->windowTitle(), "Conjunction Analyzer");
    // The card chosen last stays: the pick of an earlier visit is gone.
    EXPECT_EQ(TextDifference(*screen, CardLetterX(20), 363, "8", kYellow), "");
    EXPECT_EQ(Shared().testedCard, 20);

    // Only "Help" in the menu, with its one item.
    EXPECT_NE(FindMenuCommand(screen->Menu(), cmHelpConjunctionAnalyzer), nullptr);
    EXPECT_EQ(FindMenuCommand(screen->Menu(), cmFirstTestedCard), nullptr);
    const char* captions[] = {"208 Draws", "104 Draws", "52 Draws", "26 Draws", "12 Draws"};
    for (int i = 0; i < kPeriods; ++i) {
        QPushButton* b = screen->Button(cmPeriodButton208 + i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), captions[i]);
        EXPECT_EQ(b->geometry(), QRect(7 + 104 * i, 395, 104, 40));
    }
    ASSERT_NE(screen->Button(cmExit), nullptr);
    EXPECT_EQ(screen->Button(cmExit)->geometry(), QRect(527, 395, 105, 40));

    Click(*screen, cmExit);
    EXPECT_EQ(Shared().screenId, kMainScreen);
    EXPECT_EQ(Front(), nullptr);
}

TEST_F(ConjunctionScreen, ScaleLabelsOfTheClubs2InEveryPeriod) {
    AnalyzerScreen* screen = Open(cmOpenConjunctionAnalyzer);
    ASSERT_NE(screen, nullptr);
    struct Case {
        int period;
        const char* caption;
        const char* drawn;
        std::vector<std::pair<int, int>> labels;  // value at y
        std::vector<int> highest;                 // the cards whose bars reach the top label
    };
    const Case cases[] = {
        {1,
         "Past 2 Years - 208 Draws",
         " 20",
         {{1, 295}, {2, 243}, {3, 191}, {4, 139}, {5, 87}, {6, 35}},
         {33, 37}},
        {2, "Past Year - 104 Draws", "  9", {{1, 268}, {2, 189}, {3, 110}, {4, 31}}, {37}},
        {3, "Past 6 Months - 52 Draws", "  4", {{1, 189}, {2, 31}}, {23, 37}},
        {4, "Past 3 Months - 26 Draws", "  3", {{1, 189}, {2, 31}}, {23, 37}},
        {5, "Past 6 Weeks - 12 Draws", "  2", {{1, 189}, {2, 31}}, {37}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.period);
        Click(*screen, cmPeriodButton208 - 1 + k.period);
        ASSERT_EQ(Shared().period, k.period);
        EXPECT_EQ(Shared().testedCard, 1);
        EXPECT_EQ(TextDifference(*screen, 230, 5, k.caption, kDarkRed), "");
        EXPECT_EQ(TextDifference(*screen, 558, 5, k.drawn, kYellow), "");
        EXPECT_EQ(TextDifference(*screen, 590, 5, "Times", kDarkMagenta), "");
        EXPECT_EQ(TextDifference(*screen, 420, 5, "Card:", kDarkMagenta), "");
        EXPECT_EQ(TextDifference(*screen, 510, 5, "Drawn:", kDarkMagenta), "");
        EXPECT_EQ(TextDifference(*screen, 465, 5, "2", kBlack), "");
        EXPECT_EQ(TextDifference(*screen, 8, 348, "  0", kDarkMagenta), "");
        for (auto [value, y] : k.labels) {
            EXPECT_EQ(TextDifference(*screen, 8, y, PaddedNumber(value, 3), kDarkMagenta), "");
            EXPECT_EQ(Pixel(*screen, 36, y + 8), kDarkMagenta) << value;  // its tick
        }
        // The tallest bars reach the top label's level, dark blue, with a guide from x 44.
        const int top = k.labels.back().second + 8;
        for (int card : k.highest) {
            const int x = CardColumnX(card);
            EXPECT_EQ(Pixel(*screen, x, top), kDarkBlue) << card;
            EXPECT_EQ(Pixel(*screen, x, top - 1), kLightGrey) << card;
            EXPECT_EQ(Pixel(*screen, 44, top), kMagenta) << card;
        }
        // The tested card's column: a yellow letter and no bar.
        EXPECT_EQ(TextDifference(*screen, CardLetterX(1), 363, "2", kYellow), "");
        EXPECT_EQ(Pixel(*screen, CardColumnX(1), 355), kLightGrey);
        EXPECT_EQ(Pixel(*screen, 40, 200), kDarkGreen);
        EXPECT_EQ(Pixel(*screen, 600, 357), kDarkGreen);
    }
}

TEST_F(ConjunctionScreen, ClicksOverACardColumnPickItOthersDoNothing) {
    AnalyzerScreen* screen = Open(cmOpenConjunctionAnalyzer);
    ASSERT_NE(screen, nullptr);
    Shared().testedCard = 30;
    screen->RefreshScreen();
    struct Case {
        int x;
        int y;
        int card;  // 0: no pick
    };
    const Case cases[] = {
        {49, 200, 0}, {622, 200, 0}, {300, 30, 0},   {300, 393, 0},
        {60, 200, 1}, {61, 200, 2},  {621, 392, 52}, {50, 31, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y));
        Shared().testedCard = 30;
        Mark(*screen);
        ClickAt(*screen, k.x, k.y);
        if (k.card == 0) {
            EXPECT_EQ(PickX(*screen), kNoPick);
            EXPECT_FALSE(Repainted(*screen));
            EXPECT_EQ(Shared().testedCard, 30);
        } else {
            EXPECT_EQ(PickX(*screen), k.x);
            EXPECT_TRUE(Repainted(*screen));
            EXPECT_EQ(Shared().testedCard, k.card);
            const std::string letter(1, RankLetter(k.card));
            EXPECT_EQ(TextDifference(*screen, CardLetterX(k.card), 363, letter, kYellow), "");
            EXPECT_EQ(TextDifference(*screen, 465, 5, letter, CardColour(k.card)), "");
        }
    }

    // A pending pick outlives other repaints: a period button derives the same card again, and
    // a miss afterwards clears the pick but keeps the card.
    ClickAt(*screen, 61, 200);
    screen->PaintPending();
    Shared().testedCard = 40;
    Click(*screen, cmPeriodButton52);
    EXPECT_EQ(Pixel(*screen, 1, 1), kRed);
    EXPECT_EQ(Shared().testedCard, 2);
    ClickAt(*screen, 20, 200);
    EXPECT_EQ(PickX(*screen), kNoPick);
    Click(*screen, cmPeriodButton208);
    EXPECT_EQ(Pixel(*screen, 1, 1), kRed);
    EXPECT_EQ(Shared().testedCard, 2);
}

TEST_F(ConjunctionScreen, EveryOtherCardEquallyOftenStillPaints) {
    // 51 draws, each of the tested card and four of the others in turn: every other card is its
    // companion exactly four times, so the counts have no range.
    constexpr int kTested = 20;
    std::vector<int> others;
    for (int c = 1; c <= kDeckSize; ++c) {
        if (c != kTested) others.push_back(c);
    }
    std::vector<Draw> archive;
    std::size_t next = 0;
    for (int d = 0; d < 51; ++d) {
        Draw draw{kTested, 0, 0, 0, 0};
        for (std::size_t i = 1; i < draw.size(); ++i) {
            draw[i] = static_cast<CardCode>(others[next++ % others.size()]);
        }
        archive.push_back(draw);
    }
    UseRecord(DrawRecord(HistoryFromArchive(archive)));
    Shared().testedCard = kTested;
    AnalyzerScreen* screen = Open(cmOpenConjunctionAnalyzer);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextDifference(*screen, 558, 5, " 51", kYellow), "");
    // One count over the full height: the label 5 at y 30 with its tick at y 38, the baseline 4.
    EXPECT_EQ(TextDifference(*screen, 8, 30, "  5", kDarkMagenta), "");
    EXPECT_EQ(Pixel(*screen, 36, 38), kDarkMagenta);
    EXPECT_EQ(TextDifference(*screen, 8, 348, "  4", kDarkMagenta), "");
    // Every bar a stub at the baseline, over the card axis, without a guide; the tested card has
    // none.
    for (int c = 1; c <= kDeckSize; ++c) {
        const int x = CardColumnX(c);
        EXPECT_EQ(Pixel(*screen, x, 356), c == kTested ? kDarkGreen : kDarkBlue) << c;
        EXPECT_EQ(Pixel(*screen, x, 353), kLightGrey) << c;
    }
    for (int x = 44; x < 630; ++x) EXPECT_NE(Pixel(*screen, x, 356 - 1), kMagenta) << x;
    // Over the short period nothing of the 51 draws is left out: the newest 12 hold it 12 times.
    Click(*screen, cmPeriodButton12);
    EXPECT_EQ(TextDifference(*screen, 558, 5, " 12", kYellow), "");
    EXPECT_EQ(Pixel(*screen, 1, 1), kRed);
}

TEST_F(ConjunctionScreen, ToolTipOfABar) {
    AnalyzerScreen* screen = Open(cmOpenConjunctionAnalyzer);
    ASSERT_NE(screen, nullptr);
    const ConjunctionFigures f = Conjunction(Shared().Record().Window(), 1, 1);
    const int hearts2 = 40;
    const QString hearts2Tip = screen->ToolTipAt(CardColumnX(hearts2), 200);
    EXPECT_TRUE(hearts2Tip.startsWith(
        QString("Hearts 2: drawn with Clubs 2 in %1 of the last 208 draws (Clubs 2 was "
                "drawn in 20)\nexpected 1.6 by chance; ")
            .arg(f.counts[hearts2])))
        << hearts2Tip.toStdString();
    EXPECT_EQ(screen->ToolTipAt(CardColumnX(1), 300),
              "Clubs 2: the tested card, drawn in 20 of the last 208 draws\nexpected 20.0 by "
              "chance; this count is as expected");
    // Diamonds 8, one of the two highest, with 6 of 20 where chance gives 20 times 4/51.
    EXPECT_EQ(screen->ToolTipAt(CardColumnLeft(33), 40),
              "Diamonds 8: drawn with Clubs 2 in 6 of the last 208 draws (Clubs 2 was drawn in "
              "20)\nexpected 1.6 by chance; for one card chosen beforehand, a count this far off "
              "comes once in 291 periods; chance alone gives about 0.2 of 51 cards a count this "
              "far off");
    EXPECT_EQ(screen->ToolTipAt(49, 200), "");
    EXPECT_EQ(screen->ToolTipAt(300, 30), "");
    EXPECT_EQ(screen->ToolTipAt(300, 393), "");
    // Asking changes nothing.
    EXPECT_EQ(Shared().testedCard, 1);
    EXPECT_EQ(PickX(*screen), kNoPick);
}

}  // namespace
}  // namespace tarvex
