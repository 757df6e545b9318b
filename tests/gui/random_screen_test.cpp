/*
 * Checks the random cards screen: the five cards it holds, the pixels it paints for them, its two
 * buttons, its tips and its picture handles. Each test opens the screen through the fixture's
 * Open(). Cards then come either from a rendering request, which gives a known set, or from a
 * click on the button that draws a new one. ExpectShown compares the painted surface with
 * positions from RandomCardPlaces and pictures the screen itself has loaded, so it tests placing
 * and choice of card, not the artwork.
 */
#include "gui/random/random_screen.h"

#include <QImage>
#include <algorithm>
#include <set>

#include "core/random/random_cards.h"
#include "gui/shell/colours.h"
#include "gui/shell/pictures.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

class RandomScreen : public ScreenTest {
protected:
    // The part of the surface where a picture of `size` stands at (x, y).
    static QImage SurfacePart(AnalyzerScreen& screen, int x, int y, QSize size) {
        screen.PaintPending();
        const QImage& surface = screen.Surface();
        const qreal ratio = surface.devicePixelRatio();
        // Only the position is scaled by the pixel ratio; the size is already in the picture's own
        // pixels. At ratio 2 a picture at (10, 20) is cut from (20, 40) at its unscaled size. The
        // fixed format matters because QImages of different formats compare unequal.
        return surface.copy(QRect(QPoint(x, y) * ratio, size))
            .convertToFormat(QImage::Format_RGB32);
    }

    // Every slot shows the picture of its card, whole and at its own size, in its framed panel.
    static void ExpectShown(AnalyzerScreen& screen, const Draw& cards) {
        const std::array<QColor, kCardsPerDraw> colours = {kRed, kGreen, kBlue, kMagenta, kCyan};
        // The places follow from the expected cards, not from what the screen reports, so slot
        // order is tested too.
        const auto places = RandomCardPlaces(cards);
        for (std::size_t slot = 0; slot < places.size(); ++slot) {
            SCOPED_TRACE(testing::Message() << "slot " << slot + 1 << ", " << places[slot].picture);
            const QImage& picture = screen.Pictures().Card(places[slot].card).Image();
            EXPECT_EQ(
                SurfacePart(screen, places[slot].pictureX, places[slot].pictureY, picture.size()),
                picture.convertToFormat(QImage::Format_RGB32));
            const Box& panel = places[slot].panel;
            // The frame colour goes with the slot, whatever card is in it. Two points near
            // opposite corners must have it, and a point 10 in from the top left must already be
            // panel background.
            EXPECT_EQ(Pixel(screen, panel.left, panel.top), colours[slot]);
            EXPECT_EQ(Pixel(screen, panel.right - 3, panel.bottom - 3), colours[slot]);
            EXPECT_EQ(Pixel(screen, panel.left + 10, panel.top + 10), kLightGrey);
        }
    }

    // Equal neighbours also pass, so this alone does not rule out a repeated card.
    static bool Sorted(const Draw& cards) { return std::is_sorted(cards.begin(), cards.end()); }

    static const Draw& Cards(AnalyzerScreen& screen) {
        // The cast to a reference throws std::bad_cast if another screen is open.
        return dynamic_cast<RandomGeneratorScreen&>(screen).Cards();
    }
    // Puts `cards` on the open screen the way a rendering asks for them.
    static void PutCards(AnalyzerScreen& screen, const Draw& cards) {
        RenderOptions options;
        options.cards = cards;
        screen.PrepareRender(options);
    }
};

TEST_F(RandomScreen, ShowsTheSetInAscendingOrderAndKeepsThatOrder) {
    AnalyzerScreen* screen = Open(cmOpenRandomGenerator);
    ASSERT_NE(screen, nullptr);
    PutCards(*screen, {30, 5, 52, 1, 7});
    EXPECT_EQ(Shared().screenId, kRandomGenerator);
    EXPECT_EQ(screen->windowTitle(), "Random Cards Generator");
    EXPECT_EQ(Pixel(*screen, 1, 1), kMagenta);
    EXPECT_EQ(Cards(*screen), (Draw{1, 5, 7, 30, 52}));
    ExpectShown(*screen, {1, 5, 7, 30, 52});
    // Two different cards do not look alike, so a wrong card in a slot would show.
    EXPECT_NE(screen->Pictures().Card(1).Image(), screen->Pictures().Card(5).Image());
}

TEST_F(RandomScreen, EachNewSetIsFiveDifferentCardsFromTheClock) {
    AnalyzerScreen* screen = Open(cmOpenRandomGenerator);
    ASSERT_NE(screen, nullptr);
    screen->PaintPending();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Starting each round from a known set keeps a click that changes nothing from passing on
        // the previous round's draw.
        PutCards(*screen, {1, 2, 3, 4, 5});
        const std::uint32_t before = TimeOfDaySeed();
        Click(*screen, cmNewRandomCards);
        const std::uint32_t after = TimeOfDaySeed();
        screen->PaintPending();
        const Draw shown = Cards(*screen);
        EXPECT_EQ(DrawError(shown), "");
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 5u);
        EXPECT_TRUE(Sorted(shown));
        // The set drawn from a time of day between the click's start and its end.
        bool fromTheClock = false;
        for (std::uint32_t seed = before; seed <= after && !fromTheClock; ++seed) {
            // The screen holds its set ascending, so the draw for each seed is sorted before
            // comparing. With before 1000 and after 1002, seeds 1000, 1001 and 1002 are tried.
            fromTheClock = SortedRandomCards(GenerateRandomCards(seed)) == shown;
        }
        EXPECT_TRUE(fromTheClock);
        ExpectShown(*screen, shown);
    }
}

TEST_F(RandomScreen, ReopenedItShowsTheSameSet) {
    AnalyzerScreen* screen = Open(cmOpenRandomGenerator);
    ASSERT_NE(screen, nullptr);
    Click(*screen, cmNewRandomCards);
    screen->PaintPending();
    // A copy, because the screen is left before the set is compared.
    const Draw shown = Cards(*screen);
    Click(*screen, cmExit);
    EXPECT_EQ(Shared().screenId, kMainScreen);
    screen = Open(cmOpenRandomGenerator);
    ASSERT_NE(screen, nullptr);
    ExpectShown(*screen, shown);
    EXPECT_EQ(Cards(*screen), shown);
}

TEST_F(RandomScreen, HoldsTheFiftyThreeCardPicturesWhileOpen) {
    // Counted before opening, so handles already held elsewhere do not affect the result.
    const int before = LivePictureHandles();
    AnalyzerScreen* screen = Open(cmOpenRandomGenerator);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(LivePictureHandles(), before + 53);
    EXPECT_FALSE(screen->Pictures().handles[ScreenPictures::kSpade]);
    EXPECT_TRUE(screen->Pictures().Card(53));
    Click(*screen, cmExit);
    Settle();
    EXPECT_EQ(LivePictureHandles(), before);
}

TEST_F(RandomScreen, ButtonsStandWhereTheyShould) {
    AnalyzerScreen* screen = Open(cmOpenRandomGenerator);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Button(cmNewRandomCards), nullptr);
    ASSERT_NE(screen->Button(cmExit), nullptr);
    // The buttons touch: the first starts at 7 and is 410 wide, so Exit starts at 417.
    EXPECT_EQ(screen->Button(cmNewRandomCards)->geometry(), QRect(7, 386, 410, 50));
    EXPECT_EQ(screen->Button(cmNewRandomCards)->text(), "Generate New Random Cards");
    EXPECT_EQ(screen->Button(cmExit)->geometry(), QRect(417, 386, 215, 50));
}

TEST_F(RandomScreen, ACardTellsItsName) {
    AnalyzerScreen* screen = Open(cmOpenRandomGenerator);
    ASSERT_NE(screen, nullptr);
    PutCards(*screen, {52, 14, 27, 13, 1});
    struct Point {
        int x, y;
        const char* tip;
    };
    // Sorted, the set is 1, 13, 14, 27, 52, which fill the slots from left to right. The tips show
    // 13 cards to a suit, from 2 up to A: 1 is Clubs 2, 13 Clubs A, 14 Spades 2. The last three
    // points lie off the cards and must give an empty tip.
    const Point points[] = {
        {95, 100, "Clubs 2"},   {34, 30, "Clubs 2"},      {207, 288, "Clubs A"},
        {319, 100, "Spades 2"}, {431, 288, "Diamonds 2"}, {606, 170, "Hearts A"},
        {10, 10, ""},           {200, 100, ""},           {300, 380, ""},
    };
    for (const Point& p : points) {
        EXPECT_EQ(screen->ToolTipAt(p.x, p.y).toStdString(), p.tip) << p.x << "," << p.y;
    }
}

TEST_F(RandomScreen, ARenderingShowsTheCardsAskedFor) {
    AnalyzerScreen* screen = Open(cmOpenRandomGenerator);
    ASSERT_NE(screen, nullptr);
    // Painting the earlier set first means the later check passes only if PrepareRender leads to a
    // repaint.
    screen->PaintPending();
    RenderOptions options;
    options.cards = {5, 1, 52, 7, 30};
    screen->PrepareRender(options);
    ExpectShown(*screen, {1, 5, 7, 30, 52});
    // Without cards the set stays as it is.
    screen->PrepareRender(RenderOptions{});
    EXPECT_EQ(Cards(*screen), (Draw{1, 5, 7, 30, 52}));
}

}  // namespace
}  // namespace tarvex
