#include <QFontMetrics>
#include <memory>
#include <set>
#include <vector>

#include "core/analyses/skipping.h"
#include "gui/shell/colours.h"
#include "gui/shell/menus.h"
#include "gui/shell/system_font.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

constexpr int kTested = 30;  // Diamonds 5

// A record of `total` draws holding the tested card at the given DrawIndex values only.
std::unique_ptr<DrawRecord> RecordWith(int total, const std::set<int>& drawnAt,
                                       CardCode card = kTested) {
    std::vector<Draw> archive(static_cast<std::size_t>(total), Draw{1, 2, 3, 4, 5});
    for (int i : drawnAt) archive[static_cast<std::size_t>(i)] = {1, 2, card, 4, 5};
    return std::make_unique<DrawRecord>(HistoryFromArchive(std::move(archive)));
}

class SkippingScreenTest : public ScreenTest {
protected:
    // The surface as it stands, without running a pending paint first.
    static QColor Drawn(AnalyzerScreen& screen, int x, int y) {
        return screen.Surface().pixelColor(x, y);
    }
    // Pixels of the colour in the box from (left, top), right and bottom open.
    static int Count(AnalyzerScreen& screen, int left, int top, int right, int bottom,
                     const QColor& colour) {
        int n = 0;
        for (int x = left; x < right; ++x) {
            for (int y = top; y < bottom; ++y) n += Drawn(screen, x, y) == colour;
        }
        return n;
    }
    // Pixels not light grey in the number area of gap cell g, from its text's top left to the
    // thick border of the last column: the count, or whatever an older count left.
    static int CellInk(AnalyzerScreen& screen, int gap) {
        const int x = SkipCellTextX(gap % kSkipTableSide);
        const int y = SkipCellTextY(gap / kSkipTableSide);
        return 30 * 16 - Count(screen, x, y, x + 30, y + 16, kLightGrey);
    }
    static void Choose(AnalyzerScreen& screen, int command) {
        QAction* item = FindMenuCommand(screen.Menu(), command);
        ASSERT_NE(item, nullptr) << command;
        item->trigger();
    }
};

TEST_F(SkippingScreenTest, OpensAsScreenNineOnPeriodOneAndExits) {
    Shared().period = 6;
    Shared().testedCard = 44;
    AnalyzerScreen* screen = Open(cmOpenSkippingTable);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shared().screenId, kSkippingTable);
    EXPECT_EQ(screen->windowTitle(), "Skipping Habit Table");
    EXPECT_EQ(Shared().period, 1);
    EXPECT_EQ(Shared().testedCard, 44);
    const int items[] = {cmFirstTestedCard, cmLastTestedCard, cmFirstPeriod, cmLastPeriod,
                         cmHelpSkippingTable};
    for (int command : items) {
        EXPECT_NE(FindMenuCommand(screen->Menu(), command), nullptr) << command;
    }
    struct ButtonPlace {
        int id;
        const char* caption;
        QRect geometry;
    };
    const ButtonPlace buttons[] = {{cmCardDown, "Card DN", {7, 395, 208, 40}},
                                   {cmCardUp, "Card UP", {215, 395, 208, 40}},
                                   {cmExit, "Exit", {423, 395, 209, 40}}};
    for (const ButtonPlace& b : buttons) {
        QPushButton* button = screen->Button(b.id);
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->geometry(), b.geometry);
    }
    // "Since January 2, 1993" stays on this screen: the next analysis opens on period 1.
    Choose(*screen, 106);
    EXPECT_EQ(Shared().period, 6);
    Click(*screen, cmExit);
    EXPECT_EQ(Shared().screenId, kMainScreen);
    EXPECT_EQ(Front(), nullptr);
    EXPECT_EQ(Shared().testedCard, 44);
    ASSERT_NE(Open(cmOpenFrequencyAnalyzer), nullptr);
    EXPECT_EQ(Shared().period, 1);
}

TEST_F(SkippingScreenTest, FixedTable) {
    AnalyzerScreen* screen = Open(cmOpenSkippingTable);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    EXPECT_EQ(Drawn(*screen, 1, 200), kRed);  // the frame
    EXPECT_EQ(Drawn(*screen, 636, 200), kRed);
    EXPECT_EQ(Drawn(*screen, 4, 200), kLightGrey);
    // The thick border: five pixels centred on its lines.
    for (int y : {30, 34, 60, 64, 361, 365}) EXPECT_EQ(Drawn(*screen, 300, y), kRed) << y;
    for (int x : {96, 100, 136, 140, 537, 541}) EXPECT_EQ(Drawn(*screen, x, 200), kRed) << x;
    EXPECT_EQ(Drawn(*screen, 300, 35), kLightGrey);
    // The blue grid, two pixels wide, leaning up and left.
    EXPECT_EQ(Drawn(*screen, 300, 92), kBlue);
    EXPECT_EQ(Drawn(*screen, 300, 93), kBlue);
    EXPECT_EQ(Drawn(*screen, 300, 94), kLightGrey);
    EXPECT_EQ(Drawn(*screen, 178, 200), kBlue);
    EXPECT_EQ(Drawn(*screen, 179, 200), kBlue);
    EXPECT_EQ(Drawn(*screen, 180, 200), kLightGrey);
    // Headings and labels in black; the first row has no label.
    EXPECT_GT(Count(*screen, 156, 40, 164, 54, kBlack), 5);    // "0"
    EXPECT_GT(Count(*screen, 516, 40, 524, 54, kBlack), 5);    // "9"
    EXPECT_GT(Count(*screen, 111, 100, 126, 114, kBlack), 5);  // "10"
    EXPECT_GT(Count(*screen, 111, 340, 126, 354, kBlack), 5);  // "90"
    EXPECT_EQ(Count(*screen, 104, 66, 134, 90, kBlack), 0);
    EXPECT_GT(Count(*screen, 500, 7, 580, 21, kDarkBlue), 20);  // "Tested Card:"
}

TEST_F(SkippingScreenTest, PastSixWeeksAndSinceTheFirstDraw) {
    // The card's last three draws at DrawIndex 369, 377 and 378 of 387.
    UseRecord(*RecordWith(387, {369, 377, 378}));
    Shared().testedCard = kTested;
    AnalyzerScreen* screen = Open(cmOpenSkippingTable);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();

    struct Step {
        int command;
        std::set<int> filled;  // the cells that show a count
        bool drawCount;
    };
    const Step steps[] = {
        {105, {0, 7, 8}, false},     // the gap of 7 ends at 377, though it began before 375
        {106, {0, 7, 8, 99}, true},  // and the first draw ends a gap of 369
        {105, {0, 7, 8}, false},
        {101, {0, 7, 8, 99}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        Choose(*screen, s.command);
        EXPECT_EQ(Shared().period, s.command - 100);
        for (int g = 0; g < kGapCells; ++g) {
            EXPECT_EQ(CellInk(*screen, g) > 0, s.filled.count(g) == 1) << "cell " << g;
        }
        // "387" in yellow before the title, wiped again on a shorter period.
        EXPECT_EQ(Count(*screen, 200, 7, 240, 21, kYellow) > 0, s.drawCount);
        EXPECT_GT(Count(*screen, 240, 7, 440, 21, kBlue), 20);
    }
}

TEST_F(SkippingScreenTest, ACardOrPeriodChangeShowsAtOnceOutsidePaint) {
    constexpr CardCode kDiamonds2 = 27;
    UseRecord(*RecordWith(387, {369, 377, 378}, kDiamonds2));
    Shared().testedCard = kDiamonds2 - 1;  // the Spades A, never drawn
    AnalyzerScreen* screen = Open(cmOpenSkippingTable);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    ASSERT_EQ(CellInk(*screen, 7), 0);
    ASSERT_GT(Count(*screen, 588, 7, 598, 21, kBlack), 0);

    // "Card UP": the Diamonds 2's counts are on the surface when the click returns.
    QTest::mouseClick(screen->Button(cmCardUp), Qt::LeftButton);
    EXPECT_EQ(Shared().testedCard, kDiamonds2);
    EXPECT_GT(CellInk(*screen, 7), 0);
    EXPECT_GT(CellInk(*screen, 99), 0);
    EXPECT_GT(Count(*screen, 588, 7, 598, 21, kRed), 0);
    EXPECT_EQ(Count(*screen, 588, 7, 598, 21, kBlack), 0);

    // A shorter period, then "Card DN" back to the Spades A: only its closing gap stays.
    Choose(*screen, 105);
    EXPECT_EQ(CellInk(*screen, 99), 0);
    EXPECT_GT(CellInk(*screen, 8), 0);
    QTest::mouseClick(screen->Button(cmCardDown), Qt::LeftButton);
    EXPECT_EQ(Shared().testedCard, kDiamonds2 - 1);
    for (int g = 0; g < kLongGapCell; ++g) EXPECT_EQ(CellInk(*screen, g), 0) << g;
    EXPECT_GT(CellInk(*screen, 99), 0);
    EXPECT_EQ(Count(*screen, 588, 7, 598, 21, kRed), 0);
    EXPECT_GT(Count(*screen, 588, 7, 598, 21, kBlack), 0);

    // The menu's Diamonds "2".
    Choose(*screen, cmFirstTestedCard - 1 + kDiamonds2);
    EXPECT_EQ(Shared().testedCard, kDiamonds2);
    EXPECT_GT(CellInk(*screen, 7), 0);
}

TEST_F(SkippingScreenTest, RedrawsLeaveWhatAFreshPaintDraws) {
    // Every change redraws in place over the older table; what stands then is what a screen
    // opened on the same card and period paints.
    Shared().testedCard = 51;
    AnalyzerScreen* screen = Open(cmOpenSkippingTable);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    for (int command : {106, 102, 104, 106}) Choose(*screen, command);
    Click(*screen, cmCardUp);    // the Hearts A
    Click(*screen, cmCardUp);    // wraps to the Clubs 2
    Click(*screen, cmCardDown);  // back to the Hearts A
    Choose(*screen, 101);
    ASSERT_EQ(Shared().testedCard, 52);
    const QImage redrawn = screen->Surface().copy();
    Click(*screen, cmExit);

    AnalyzerScreen* fresh = Open(cmOpenSkippingTable);
    ASSERT_NE(fresh, nullptr);
    fresh->PaintPending();
    EXPECT_EQ(fresh->Surface(), redrawn);
}

TEST_F(SkippingScreenTest, AFourDigitCountIsWipedWhole) {
    // The card drawn in each of 1,000 draws: 1000 gaps of 0 since the first draw.
    std::set<int> every;
    for (int i = 0; i < 1000; ++i) every.insert(i);
    UseRecord(*RecordWith(1000, every));
    Shared().testedCard = kTested;
    AnalyzerScreen* screen = Open(cmOpenSkippingTable);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();

    const QFontMetrics metrics(SystemFont());
    const int x = SkipCellTextX(0);
    const int y = SkipCellTextY(0);
    const int threeDigits = x + metrics.horizontalAdvance("208");
    const int fourDigits = x + metrics.horizontalAdvance("1000");
    ASSERT_LT(fourDigits, 178);  // the count stays clear of the column line

    Choose(*screen, 106);
    EXPECT_GT(Count(*screen, threeDigits, y, fourDigits, y + 16, kDarkMagenta), 0);
    EXPECT_GT(Count(*screen, 200, 7, 240, 21, kYellow), 0);  // "1000" draws

    Choose(*screen, 101);  // 208 gaps of 0 in the last 208 draws
    EXPECT_GT(Count(*screen, x, y, threeDigits, y + 16, kDarkMagenta), 0);
    EXPECT_EQ(Count(*screen, threeDigits, y, 178, y + 16, kDarkMagenta), 0);
    EXPECT_EQ(Count(*screen, 200, 7, 240, 21, kYellow), 0);
}

TEST_F(SkippingScreenTest, ToolTipGivesTheGapAndItsCount) {
    UseRecord(*RecordWith(387, {369, 377, 378}));
    Shared().testedCard = kTested;
    AnalyzerScreen* screen = Open(cmOpenSkippingTable);
    ASSERT_NE(screen, nullptr);
    Choose(*screen, 105);
    struct Case {
        int x;
        int y;
        const char* text;
    };
    const Case cases[] = {
        {150, 75, "gap 0: 1 time"},
        {430, 75, "gap 7: 1 time"},
        {470, 80, "gap 8: 1 time"},
        {230, 80, "gap 2: 0 times"},
        {520, 345, "gap 99 and more: 0 times"},
        {300, 20, ""},
        {120, 200, ""},
        {600, 200, ""},
    };
    for (const Case& k : cases) EXPECT_EQ(screen->ToolTipAt(k.x, k.y), k.text) << k.x << "," << k.y;
    Choose(*screen, 106);
    EXPECT_EQ(screen->ToolTipAt(520, 345), "gap 99 and more: 1 time");

    // Four draws of the card: three gaps of 3 and the closing gap.
    UseRecord(*RecordWith(387, {3, 7, 11, 15}));
    screen->Command(cmRedrawSkipTable);
    EXPECT_EQ(screen->ToolTipAt(280, 70), "gap 3: 4 times");
}

}  // namespace
}  // namespace tarvex
