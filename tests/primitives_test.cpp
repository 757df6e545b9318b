/*
 * Checks the drawing primitives by painting into small off-screen images and reading single pixels
 * back. A test fills an image with a known ground colour, opens a DeviceContext on it inside an
 * inner block, draws, and reads the pixels after the block has ended, so the context is gone
 * before the image is looked at. The expected numbers follow from the coordinates passed in, so
 * they pin down which edge pixels belong to a line, a panel or a clip. The card label tests at the
 * end also need a ScreenPictures, whose suits have to be loaded before a glyph or an axis is
 * drawn.
 */
#include "shell/primitives.h"

#include <gtest/gtest.h>

#include "shell/colours.h"

namespace tarvex {
namespace {

// A light grey 40 by 40 surface to draw on.
struct Surface {
    // RGB32 stores no transparency, so pixelColor gives opaque colours back and they can be
    // compared with == directly.
    QImage image{40, 40, QImage::Format_RGB32};
    // A new QImage has undefined pixels; without the fill a stray value could pass for a painted
    // one.
    Surface() { image.fill(kLightGrey); }
    QColor At(int x, int y) const { return image.pixelColor(x, y); }
    // The y range [first, last] painted `colour` in column x, or {-1, -1}.
    std::pair<int, int> Column(int x, const QColor& colour) const {
        // first is set at the first match and last at every match, so a gap in between goes
        // unnoticed: pixels painted at 11 and 30 alone would also give {11, 30}.
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (At(x, y) == colour) {
                if (first < 0) first = y;
                last = y;
            }
        }
        return {first, last};
    }
};

// From y 30 up to y 10 the start is painted and the end is not, which leaves 11..30. Column 4
// shows that a width of 1 does not spill sideways.
TEST(Primitives, ALineLeavesOutItsLastPixel) {
    Surface s;
    {
        DeviceContext dc(s.image, QRegion(0, 0, 40, 40));
        DrawLine(dc, 5, 30, 5, 10, PenStyle::Solid, 1, kRed);
    }
    EXPECT_EQ(s.Column(5, kRed), std::make_pair(11, 30));
    EXPECT_EQ(s.Column(4, kRed), std::make_pair(-1, -1));
}

// A width of 3 adds one pixel on every side of the thin line. The bar's thin line would cover
// 11..30, so it becomes 10..31, and columns 9..11. The stub's thin line is the single pixel 30, so
// it becomes 29..31.
TEST(Primitives, WidePensAreCentredOnTheLine) {
    Surface s;
    {
        DeviceContext dc(s.image, QRegion(0, 0, 40, 40));
        DrawLine(dc, 10, 30, 10, 10, PenStyle::Solid, 3, kDarkMagenta);  // a bar from 30 up to 10
        DrawLine(dc, 20, 30, 20, 31, PenStyle::Solid, 3, kDarkMagenta);  // a stub
    }
    for (int x : {9, 10, 11}) EXPECT_EQ(s.Column(x, kDarkMagenta), std::make_pair(10, 31)) << x;
    EXPECT_EQ(s.Column(8, kDarkMagenta).first, -1);
    EXPECT_EQ(s.Column(12, kDarkMagenta).first, -1);
    EXPECT_EQ(s.Column(20, kDarkMagenta), std::make_pair(29, 31));
}

// The dots start on the first pixel: x 2, 4, 6, 8 and 10 are painted, and the end at 12 is left
// out as for a solid line.
TEST(Primitives, DottedLinesPaintEveryOtherPixel) {
    Surface s;
    {
        DeviceContext dc(s.image, QRegion(0, 0, 40, 40));
        DrawLine(dc, 2, 5, 12, 5, PenStyle::Dotted, 1, kMagenta);
    }
    // Runs on to 15, past the end of the line, so a dot painted at 12 or 14 would be caught too.
    for (int x = 0; x < 16; ++x) {
        const bool on = x >= 2 && x < 12 && (x - 2) % 2 == 0;
        EXPECT_EQ(s.At(x, 5) == kMagenta, on) << x;
    }
}

TEST(Primitives, PanelBorderIsCentredOnItsOutlineAndTheInsideIsLightGrey) {
    Surface s;
    // The ground is black here because the panel's inside is light grey; on the usual ground the
    // fill could not be told from untouched pixels.
    s.image.fill(kBlack);
    {
        DeviceContext dc(s.image, QRegion(0, 0, 40, 40));
        DrawPanel(dc, 5, 5, 30, 30, 5, kGreen);
    }
    // Outline through 5 and 29; a width of 5 covers 3..7 and 27..31.
    for (int x : {3, 7, 27, 31}) EXPECT_EQ(s.At(x, 15), kGreen) << x;
    for (int x : {2, 32}) EXPECT_EQ(s.At(x, 15), kBlack) << x;
    // 8 and 26 are the outermost inside pixels, directly next to the border's 7 and 27.
    for (int x : {8, 15, 26}) EXPECT_EQ(s.At(x, 15), kLightGrey) << x;
}

// Right and bottom are exclusive, so 8..9 by 24..29 is one column wide and five pixels high, and
// the outline of width 1 falls together into that single column.
TEST(Primitives, OnePixelPanelIsAMark) {
    Surface s;
    {
        DeviceContext dc(s.image, QRegion(0, 0, 40, 40));
        DrawPanel(dc, 8, 24, 9, 29, 1, kYellow);  // the Patterns mark of one draw
    }
    EXPECT_EQ(s.Column(8, kYellow), std::make_pair(24, 28));
    EXPECT_EQ(s.Column(9, kYellow).first, -1);
}

// The first three points lie on the corner, the right side and the bottom side; (20, 20) is far
// inside, out of reach of a pen 3 wide.
TEST(Primitives, FrameDrawsOnlyTheOutline) {
    Surface s;
    {
        DeviceContext dc(s.image, QRegion(0, 0, 40, 40));
        DrawFrame(dc, 1, 1, 36, 38, 3, kViolet);
    }
    EXPECT_EQ(s.At(1, 1), kViolet);
    EXPECT_EQ(s.At(36, 20), kViolet);
    EXPECT_EQ(s.At(20, 38), kViolet);
    EXPECT_EQ(s.At(20, 20), kLightGrey);
}

// The region is 20 wide and so holds x 0..19. The line is asked to run to 40, and has to stop at
// the clip rather than at its own end.
TEST(Primitives, DrawingStaysInsideTheClip) {
    Surface s;
    {
        DeviceContext dc(s.image, QRegion(0, 0, 20, 40));
        DrawLine(dc, 0, 5, 40, 5, PenStyle::Solid, 1, kBlue);
    }
    EXPECT_EQ(s.At(19, 5), kBlue);
    EXPECT_EQ(s.At(20, 5), kLightGrey);
}

TEST(Primitives, TextHasAnOpaqueBackgroundFromItsTopLeftCorner) {
    Surface s;
    s.image.fill(kBlack);
    {
        DeviceContext dc(s.image, QRegion(0, 0, 40, 40));
        dc.SetTextColor(kRed);
        // Blanks leave no ink, so whatever changes at (4, 6) is the text's background. The black
        // pixels left of it and above it show that the background starts exactly at the given
        // corner.
        dc.TextOut(4, 6, "  ");
    }
    EXPECT_EQ(s.At(4, 6), kLightGrey);
    EXPECT_EQ(s.At(3, 6), kBlack);
    EXPECT_EQ(s.At(4, 5), kBlack);
}

TEST(Primitives, TextDrawnAgainOverItselfIsTheSame) {
    // Smoothed ink that reaches past a text's advance ("T", "J", "f") is covered by its
    // background too, so that a text redrawn in place does not darken at its edges.
    for (const char* text : {"TJ", "fT", "J7", "Tested Card:"}) {
        QImage once(120, 30, QImage::Format_RGB32);
        once.fill(kLightGrey);
        {
            DeviceContext dc(once, QRegion(0, 0, 120, 30));
            dc.SetTextColor(kRed);
            dc.TextOut(5, 5, text);
        }
        // The second pass starts from the finished first one, so a half-covered edge pixel that
        // was blended twice would come out darker and make the two images differ.
        QImage twice = once.copy();
        {
            DeviceContext dc(twice, QRegion(0, 0, 120, 30));
            dc.SetTextColor(kRed);
            dc.TextOut(5, 5, text);
        }
        EXPECT_EQ(once, twice) << text;
    }
}

// The width is a minimum: shorter numbers get blanks in front, and 1000 keeps its four digits at
// width 3 instead of being cut.
TEST(Primitives, PaddedNumbers) {
    EXPECT_EQ(PaddedNumber(7, 3), "  7");
    EXPECT_EQ(PaddedNumber(27, 3), " 27");
    EXPECT_EQ(PaddedNumber(387, 3), "387");
    EXPECT_EQ(PaddedNumber(1000, 3), "1000");
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

// Whether any pixel of `colour` lies in the box.
bool Has(const QImage& image, const QRect& box, const QColor& colour) {
    // QRect's bottom() and right() are the last pixels inside the box, hence <=. The match is
    // exact, so a smoothed pixel of a blended shade does not count.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (image.pixelColor(x, y) == colour) return true;
        }
    }
    return false;
}

// The picture is copied whole, pixel for pixel, with its top left corner at (x, y).
bool PictureAt(const QImage& image, const Picture& picture, int x, int y) {
    // The picture has to fit into the image at (x, y). Its own pixels are counted, which agrees
    // with the image because the suits were loaded at scale 1.0.
    const QImage& p = picture.Image();
    for (int py = 0; py < p.height(); ++py) {
        for (int px = 0; px < p.width(); ++px) {
            if (image.pixelColor(x + px, y + py) != p.pixelColor(px, py)) return false;
        }
    }
    return true;
}

TEST(CardLabels, GlyphLetterColourAndSuitPicture) {
    ScreenPictures pictures;
    pictures.LoadSuits(1.0);
    struct GlyphCase {
        int code;
        int suit;
        QColor colour;
    };
    // Codes run suit by suit, 13 to a suit, in the order clubs, spades, diamonds, hearts. 13, 26
    // and 52 are the last cards of their suits and 27 is the first diamond, so an off-by-one in
    // the division shows up.
    const GlyphCase cases[] = {
        {26, ScreenPictures::kSpade, kBlack},
        {27, ScreenPictures::kDiamond, kRed},
        {13, ScreenPictures::kClub, kBlack},
        {52, ScreenPictures::kHeart, kRed},
    };
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(c.code);
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(kLightGrey);
        {
            DeviceContext dc(image, QRegion(0, 0, 60, 30));
            CardGlyph(dc, pictures, c.code, 5, 4, 12);
        }
        // The addresses are compared: SuitPictureOf has to return the stored handle itself, not an
        // equal copy.
        EXPECT_EQ(&pictures.SuitPictureOf(c.code), &pictures.handles[c.suit]);
        EXPECT_TRUE(PictureAt(image, pictures.handles[c.suit], 17, 7));
        EXPECT_TRUE(Has(image, QRect(5, 4, 10, 14), c.colour));
        const QColor other = c.colour == kRed ? kBlack : kRed;
        // The letter's box ends at x 14 and the suit picture starts at 17, so the colours of the
        // suit cannot disturb this check.
        EXPECT_FALSE(Has(image, QRect(5, 4, 10, 14), other));
    }
    // Code 0 is no card, and its picture tests as false.
    EXPECT_FALSE(pictures.SuitPictureOf(0));
}

TEST(CardLabels, AxisTurnsRedAtTheDiamonds2AndEndsWithTheHeartsAce) {
    ScreenPictures pictures;
    pictures.LoadSuits(1.0);
    QImage image(640, 440, QImage::Format_RGB32);
    image.fill(kLightGrey);
    {
        DeviceContext dc(image, QRegion(0, 0, 640, 440));
        CardAxis(dc, pictures, 5);
    }
    // Cards stand 11 pixels apart, card 1's letter starting at x 51. Card 27's starts at 51 + 26 *
    // 11 = 337, and this box ends at x 335, just before it.
    const QRect letters(40, 363, 296, 13);  // every letter left of x 337
    EXPECT_FALSE(Has(image, letters, kRed));
    EXPECT_TRUE(Has(image, QRect(337, 363, 9, 13), kRed));
    // Card 5's letter starts at 51 + 4 * 11 = 95, and the box of 9 ends before the next card's
    // letter.
    EXPECT_TRUE(Has(image, QRect(95, 363, 9, 13), kYellow));  // the highlighted card 5
    // The suit pictures keep the same step of 11 from x 50: 50 + 26 * 11 = 336 for card 27 and 50
    // + 51 * 11 = 611 for card 52.
    EXPECT_TRUE(PictureAt(image, pictures.SuitPictureOf(1), 50, 378));
    EXPECT_TRUE(PictureAt(image, pictures.SuitPictureOf(27), 336, 378));
    EXPECT_TRUE(PictureAt(image, pictures.SuitPictureOf(52), 611, 378));
}

}  // namespace
}  // namespace tarvex
