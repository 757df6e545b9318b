#include <QTest>
#include <memory>
#include <vector>

#include "core/analyses/patterns.h"
#include "core/history/calendar.h"
#include "gui/shell/colours.h"
#include "gui/shell/menus.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

// Row 1 of the window holds the Clubs 2..6, row 208 the Hearts A, Diamonds 2, Clubs A, Spades 2
// and Spades A; every draw between holds the Spades 3..7. The Hearts 2 is never drawn.
std::unique_ptr<DrawRecord> KnownRecord() {
    constexpr int kTotal = 300;
    std::vector<Draw> archive(kTotal, Draw{15, 16, 17, 18, 19});
    archive[kTotal - kWindowRows] = {1, 2, 3, 4, 5};
    archive[kTotal - 1] = {52, 27, 13, 14, 26};
    return std::make_unique<DrawRecord>(HistoryFromArchive(std::move(archive)));
}

class PatternsScreenTest : public ScreenTest {
protected:
    // The surface as it stands, without running a pending paint first.
    static QColor Drawn(AnalyzerScreen& screen, int x, int y) {
        return screen.Surface().pixelColor(x, y);
    }
    static void ClickAt(AnalyzerScreen& screen, int x, int y) {
        QTest::mouseClick(&screen.CanvasWidget(), Qt::LeftButton, {}, QPoint(x, y));
    }
    // True when some pixel of the label box at (588, 8) is in the colour.
    static bool LetterIn(AnalyzerScreen& screen, const QColor& colour) {
        for (int x = 588; x < 598; ++x) {
            for (int y = 8; y < 22; ++y) {
                if (Drawn(screen, x, y) == colour) return true;
            }
        }
        return false;
    }
    // The indicated card's suit picture stands at (600, 11).
    static bool SuitShown(AnalyzerScreen& screen, int card) {
        const QImage& suit = screen.Pictures().SuitPictureOf(card).Image();
        for (int x = 0; x < suit.width(); ++x) {
            for (int y = 0; y < suit.height(); ++y) {
                if (Drawn(screen, cmFirstTestedCard - 1 + x, 11 + y) != suit.pixelColor(x, y))
                    return false;
            }
        }
        return true;
    }
};

TEST_F(PatternsScreenTest, OpensAsScreenSixAndExits) {
    Shared().period = 4;
    Shared().testedCard = 17;
    AnalyzerScreen* screen = Open(cmOpenPatterns);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shared().screenId, kPatterns);
    EXPECT_EQ(screen->windowTitle(), "Patterns");
    EXPECT_EQ(Shared().period, 1);
    // The card it finds is the indicated card.
    screen->PaintPending();
    EXPECT_EQ(Shared().testedCard, 17);
    EXPECT_TRUE(SuitShown(*screen, 17));
    EXPECT_NE(FindMenuCommand(screen->Menu(), cmHelpPatterns), nullptr);
    Click(*screen, cmExit);
    EXPECT_EQ(Shared().screenId, kMainScreen);
    EXPECT_EQ(Front(), nullptr);
    EXPECT_EQ(Shared().testedCard, 17);
}

TEST_F(PatternsScreenTest, FixedParts) {
    UseRecord(*KnownRecord());
    AnalyzerScreen* screen = Open(cmOpenPatterns);
    ASSERT_NE(screen, nullptr);
    // The violet frame from (1,1) to (636,438), three pixels wide.
    EXPECT_EQ(Pixel(*screen, 1, 200), kViolet);
    EXPECT_EQ(Pixel(*screen, 636, 200), kViolet);
    EXPECT_EQ(Pixel(*screen, 300, 438), kViolet);
    EXPECT_EQ(Pixel(*screen, 4, 200), kLightGrey);
    // A tick under every column, 350..355.
    for (int x : {8, 11, 629}) {
        EXPECT_EQ(Pixel(*screen, x, 350), kDarkRed) << x;
        EXPECT_EQ(Pixel(*screen, x, 355), kDarkRed) << x;
        EXPECT_EQ(Pixel(*screen, x, 356), kLightGrey) << x;
        EXPECT_EQ(Pixel(*screen, x + 1, 352), kLightGrey) << x;
    }
    // The texts in their colours.
    struct Text {
        int x;
        int width;
        int y;
        QColor colour;
    };
    const Text texts[] = {{7, 80, 366, kDarkBlue},
                          {569, 55, 366, kDarkBlue},
                          {270, 80, 366, kBlue},
                          {480, 80, 8, kDarkRed}};
    for (const Text& t : texts) {
        int found = 0;
        for (int x = t.x; x < t.x + t.width; ++x) {
            for (int y = t.y; y < t.y + 14; ++y) found += Pixel(*screen, x, y) == t.colour;
        }
        EXPECT_GT(found, 20) << t.x << "," << t.y;
    }
}

TEST_F(PatternsScreenTest, MarksOfAKnownDrawAtTheirPixels) {
    UseRecord(*KnownRecord());
    Shared().testedCard = 27;  // Diamonds 2, in the newest draw only
    AnalyzerScreen* screen = Open(cmOpenPatterns);
    ASSERT_NE(screen, nullptr);
    struct Mark {
        int row;
        int card;
        QColor colour;
    };
    const Mark marks[] = {
        {208, 52, kDarkMagenta}, {208, 27, kYellow},      {208, 13, kDarkMagenta},
        {208, 14, kDarkMagenta}, {208, 26, kDarkMagenta}, {1, 1, kDarkMagenta},
        {1, 5, kDarkMagenta},    {2, 15, kDarkMagenta},   {207, 19, kDarkMagenta}};
    for (const Mark& m : marks) {
        SCOPED_TRACE(testing::Message() << "row " << m.row << " card " << m.card);
        const int x = 3 * m.row + 5;
        const int top = 6 * m.card + 24;
        for (int y = top; y < top + 5; ++y) EXPECT_EQ(Pixel(*screen, x, y), m.colour) << y;
        EXPECT_EQ(Pixel(*screen, x, top + 5), kLightGrey);  // the gap below the row
        EXPECT_EQ(Pixel(*screen, x, top - 1), kLightGrey);
        EXPECT_EQ(Pixel(*screen, x + 1, top + 2), kLightGrey);  // one pixel wide
        EXPECT_EQ(Pixel(*screen, x - 1, top + 2), kLightGrey);
    }
    // Cards not in a draw leave its column empty: the Clubs 2 in row 208, the Hearts 2 anywhere.
    EXPECT_EQ(Pixel(*screen, 629, 30), kLightGrey);
    for (int k = 1; k <= kWindowRows; ++k) EXPECT_EQ(Pixel(*screen, 3 * k + 5, 266), kLightGrey);
    EXPECT_TRUE(LetterIn(*screen, kRed));
    EXPECT_TRUE(SuitShown(*screen, 27));
}

TEST_F(PatternsScreenTest, AClickPicksByTheYOfTheBandAlone) {
    UseRecord(*KnownRecord());
    struct Case {
        int x;
        int y;
        int card;  // 0: the pick changes nothing
    };
    const Case cases[] = {
        {300, 29, 0},  {300, 30, 1}, {300, 35, 1},   {300, 36, 2}, {300, 341, 52},
        {300, 342, 0}, {2, 96, 12},  {637, 101, 12}, {300, 5, 0},  {300, 420, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "click at " << k.x << "," << k.y);
        constexpr int kBefore = 20;  // Spades 9
        Shared().testedCard = kBefore;
        AnalyzerScreen* screen = Open(cmOpenPatterns);
        ASSERT_NE(screen, nullptr);
        screen->PaintPending();
        ClickAt(*screen, k.x, k.y);
        const int expected = k.card ? k.card : kBefore;
        EXPECT_EQ(Shared().testedCard, expected);
        // Neither does a later repaint pick anything.
        screen->RefreshScreen();
        Settle();
        screen->PaintPending();
        EXPECT_EQ(Shared().testedCard, expected);
        EXPECT_TRUE(SuitShown(*screen, expected));
        Click(*screen, cmExit);
    }
}

TEST_F(PatternsScreenTest, APickShowsAtOnceOutsidePaint) {
    UseRecord(*KnownRecord());
    Shared().testedCard = 27;
    AnalyzerScreen* screen = Open(cmOpenPatterns);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    ASSERT_EQ(Drawn(*screen, 629, 6 * 27 + 26), kYellow);
    ASSERT_EQ(Drawn(*screen, 629, 6 * 52 + 26), kDarkMagenta);

    // Click the Hearts A's row, far from its marks; read the surface as the command left it.
    ClickAt(*screen, 100, 6 * 52 + 24);
    EXPECT_EQ(Shared().testedCard, 52);
    EXPECT_EQ(Drawn(*screen, 629, 6 * 52 + 26), kYellow);
    EXPECT_EQ(Drawn(*screen, 629, 6 * 27 + 26), kDarkMagenta);  // the old card's mark turned back
    EXPECT_TRUE(SuitShown(*screen, 52));
    EXPECT_TRUE(LetterIn(*screen, kRed));

    // The Clubs A: a black letter over the red one, the club picture over the heart.
    ClickAt(*screen, 400, 6 * 13 + 29);
    EXPECT_EQ(Shared().testedCard, 13);
    EXPECT_EQ(Drawn(*screen, 629, 6 * 13 + 24), kYellow);
    EXPECT_EQ(Drawn(*screen, 629, 6 * 52 + 26), kDarkMagenta);
    EXPECT_TRUE(SuitShown(*screen, 13));
    EXPECT_TRUE(LetterIn(*screen, kBlack));
    EXPECT_FALSE(LetterIn(*screen, kRed));

    // The same row again draws the same picture.
    const QImage before = screen->Surface().copy();
    ClickAt(*screen, 10, 6 * 13 + 25);
    EXPECT_EQ(screen->Surface(), before);
}

TEST_F(PatternsScreenTest, PickingACardNeverDrawnLeavesNoYellowMark) {
    UseRecord(*KnownRecord());
    Shared().testedCard = 27;
    AnalyzerScreen* screen = Open(cmOpenPatterns);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    ClickAt(*screen, 300, 6 * 40 + 26);  // the Hearts 2
    EXPECT_EQ(Shared().testedCard, 40);
    for (int k = 1; k <= kWindowRows; ++k) {
        for (int y = 30; y <= 340; y += 2) ASSERT_NE(Drawn(*screen, 3 * k + 5, y), kYellow);
    }
    EXPECT_TRUE(SuitShown(*screen, 40));
}

TEST_F(PatternsScreenTest, ToolTipNamesTheDrawAndTheCardOfAMark) {
    AnalyzerScreen* screen = Open(cmOpenPatterns);
    ASSERT_NE(screen, nullptr);
    const DrawRecord& record = Shared().Record();
    const int newest = record.WindowRow(208)[0];
    const QString expected =
        QString("Wednesday February 26, 1997: ") + QString::fromStdString(CardName(newest));
    EXPECT_EQ(screen->ToolTipAt(629, 6 * newest + 26), expected);
    EXPECT_EQ(screen->ToolTipAt(630, 6 * newest + 24), expected);  // a pixel beside the mark
    // The first draw of the two years: DrawIndex 179.
    const int oldest = record.WindowRow(1)[0];
    const CalendarDate date = DrawDate(179);
    EXPECT_EQ(screen->ToolTipAt(8, 6 * oldest + 26).toStdString(),
              std::string(date.WeekdayName()) + " " + std::string(MonthNames[date.month]) + " " +
                  std::to_string(date.day) + ", " + std::to_string(date.year) + ": " +
                  CardName(oldest));
    // Nothing where no mark stands, nor outside the grid.
    int absent = 1;
    while (DrawHas(record.WindowRow(208), absent)) ++absent;
    EXPECT_TRUE(screen->ToolTipAt(629, 6 * absent + 26).isEmpty());
    EXPECT_TRUE(screen->ToolTipAt(629, 20).isEmpty());
    EXPECT_TRUE(screen->ToolTipAt(635, 6 * newest + 26).isEmpty());
    EXPECT_TRUE(screen->ToolTipAt(300, 370).isEmpty());
}

}  // namespace
}  // namespace tarvex
