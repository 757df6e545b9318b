/*
 * Paints lines, panels, text, bar charts and card labels into images in memory and reads the
 * pixels back. The first tests pin single pixels: which ends are left out, how a wide pen lies
 * about its line, what the clip keeps. The last ones paint each case twice, once with a plain
 * reference painter and once with the real primitive, and want equal images at several device
 * pixel ratios. Each test lets its DeviceContext go out of scope before it looks at the image.
 */
#include "gui/shell/primitives.h"

#include <gtest/gtest.h>

#include "gui/shell/colours.h"

namespace tarvex {
namespace {

// A light grey 40 by 40 surface to draw on.
struct Surface {
    QImage image{40, 40, QImage::Format_RGB32};
    Surface() { image.fill(kLightGrey); }
    QColor At(int x, int y) const { return image.pixelColor(x, y); }
    // The y range [first, last] painted `colour` in column x, or {-1, -1}.
    std::pair<int, int> Column(int x, const QColor& colour) const {
        // Only the outermost hits are kept, so a column with gaps gives the same pair as an
        // unbroken one.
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

TEST(Primitives, ALineLeavesOutItsLastPixel) {
    Surface s;
    {
        DeviceContext dc(s.image, QRegion(0, 0, 40, 40));
        DrawLine(dc, 5, 30, 5, 10, PenStyle::Solid, 1, kRed);
    }
    // The line is drawn upwards from 30 to 10, so the pixel left out is 10, where the drawing
    // ends, and not the lower end.
    EXPECT_EQ(s.Column(5, kRed), std::make_pair(11, 30));
    EXPECT_EQ(s.Column(4, kRed), std::make_pair(-1, -1));
}

TEST(Primitives, WidePensAreCentredOnTheLine) {
    Surface s;
    {
        DeviceContext dc(s.image, QRegion(0, 0, 40, 40));
        DrawLine(dc, 10, 30, 10, 10, PenStyle::Solid, 3, kDarkMagenta);  // a bar from 30 up to 10
        DrawLine(dc, 20, 30, 20, 31, PenStyle::Solid, 3, kDarkMagenta);  // a stub
    }
    // The pen is a 3 by 3 square on each point. The last point painted is 11, and its square
    // reaches up to 10; the first is 30 and reaches down to 31.
    for (int x : {9, 10, 11}) EXPECT_EQ(s.Column(x, kDarkMagenta), std::make_pair(10, 31)) << x;
    EXPECT_EQ(s.Column(8, kDarkMagenta).first, -1);
    EXPECT_EQ(s.Column(12, kDarkMagenta).first, -1);
    // The stub has one painted point, 30, since 31 is its end and left out. Its square covers 29
    // to 31, so even the shortest bar can be seen.
    EXPECT_EQ(s.Column(20, kDarkMagenta), std::make_pair(29, 31));
}

TEST(Primitives, DottedLinesPaintEveryOtherPixel) {
    Surface s;
    {
        DeviceContext dc(s.image, QRegion(0, 0, 40, 40));
        DrawLine(dc, 2, 5, 12, 5, PenStyle::Dotted, 1, kMagenta);
    }
    for (int x = 0; x < 16; ++x) {
        // Dots are counted from the starting point, giving 2, 4, 6, 8 and 10. The end, 12, would
        // be the next dot but is left out.
        const bool on = x >= 2 && x < 12 && (x - 2) % 2 == 0;
        EXPECT_EQ(s.At(x, 5) == kMagenta, on) << x;
    }
}

TEST(Primitives, PanelBorderIsCentredOnItsOutlineAndTheInsideIsLightGrey) {
    Surface s;
    // On black, light grey inside the panel can only have been painted by DrawPanel; on the usual
    // light grey surface it would prove nothing.
    s.image.fill(kBlack);
    {
        DeviceContext dc(s.image, QRegion(0, 0, 40, 40));
        DrawPanel(dc, 5, 5, 30, 30, 5, kGreen);
    }
    // Outline through 5 and 29; a width of 5 covers 3..7 and 27..31.
    for (int x : {3, 7, 27, 31}) EXPECT_EQ(s.At(x, 15), kGreen) << x;
    for (int x : {2, 32}) EXPECT_EQ(s.At(x, 15), kBlack) << x;
    for (int x : {8, 15, 26}) EXPECT_EQ(s.At(x, 15), kLightGrey) << x;
}

TEST(Primitives, OnePixelPanelIsAMark) {
    Surface s;
    {
        DeviceContext dc(s.image, QRegion(0, 0, 40, 40));
        DrawPanel(dc, 8, 24, 9, 29, 1, kYellow);  // the Patterns mark of one draw
    }
    // Right and bottom are exclusive: 8 to 9 is the single column 8, and 24 to 29 the five rows 24
    // to 28.
    EXPECT_EQ(s.Column(8, kYellow), std::make_pair(24, 28));
    EXPECT_EQ(s.Column(9, kYellow).first, -1);
}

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

TEST(Primitives, DrawingStaysInsideTheClip) {
    Surface s;
    {
        DeviceContext dc(s.image, QRegion(0, 0, 20, 40));
        DrawLine(dc, 0, 5, 40, 5, PenStyle::Solid, 1, kBlue);
    }
    // The clip is 20 wide, so x 19 is the last column that may change although the line runs on to
    // 40.
    EXPECT_EQ(s.At(19, 5), kBlue);
    EXPECT_EQ(s.At(20, 5), kLightGrey);
}

TEST(Primitives, TextHasAnOpaqueBackgroundFromItsTopLeftCorner) {
    Surface s;
    s.image.fill(kBlack);
    {
        DeviceContext dc(s.image, QRegion(0, 0, 40, 40));
        dc.SetTextColor(kRed);
        // Spaces have no ink, so what is found at (4, 6) is the background alone. No background
        // colour is set here: light grey is what the context starts with.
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
        // copy() makes an image with pixels of its own, so the second painting leaves the first to
        // compare with.
        QImage twice = once.copy();
        {
            DeviceContext dc(twice, QRegion(0, 0, 120, 30));
            dc.SetTextColor(kRed);
            dc.TextOut(5, 5, text);
        }
        EXPECT_EQ(once, twice) << text;
    }
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

// Whether any pixel of `colour` lies in the box.
bool Has(const QImage& image, const QRect& box, const QColor& colour) {
    // QRect's bottom() and right() are the last row and column inside the box, hence <= in both
    // loops.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (image.pixelColor(x, y) == colour) return true;
        }
    }
    return false;
}

// The picture is copied whole, pixel for pixel, with its top left corner at (x, y).
bool PictureAt(const QImage& image, const Picture& picture, int x, int y) {
    const QImage& p = picture.Image();
    for (int py = 0; py < p.height(); ++py) {
        for (int px = 0; px < p.width(); ++px) {
            // Coordinates are image pixels, so this fits surfaces at ratio 1 with pictures loaded
            // at scale 1, as the tests below have them.
            if (image.pixelColor(x + px, y + py) != p.pixelColor(px, py)) return false;
        }
    }
    return true;
}

TEST(BarCharts, MarksThenBaselineLabelThenBarsFromTheRightEachOverTheGuidesToItsRight) {
    QImage image(90, 60, QImage::Format_RGB32);
    image.fill(kLightGrey);
    BarChart chart;
    // One mark without a label and one with, so that the missing text is exercised as well as the
    // present one.
    chart.marks = {{7, {2, 20, 6, 20}, std::nullopt}, {8, {2, 10, 6, 10}, PlacedText{8, 2, "8"}}};
    chart.baselineLabel = {8, 40, "6"};
    // Card 2's guide runs through the column of card 1, whose taller bar is painted after it.
    chart.bars[1] = CardBar{{55, 50, 55, 20}, Segment{41, 20, 55, 20}};
    chart.bars[2] = CardBar{{66, 50, 66, 30}, Segment{41, 30, 66, 30}};
    chart.bars[4] = CardBar{{88, 50, 88, 51}, std::nullopt};  // a stub; card 3 has no bar
    {
        DeviceContext dc(image, QRegion(0, 0, 90, 60));
        // Labels, ticks and bars each get a colour of their own, so a pixel tells which part
        // painted it last. The guides' magenta is not passed in; it comes from DrawBarChart.
        DrawBarChart(dc, chart, {.labels = kDarkBlue, .ticks = kBlue, .bars = kDarkRed});
    }
    const auto count = [&](const QRect& r, const QColor& c) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) n += image.pixelColor(x, y) == c;
        }
        return n;
    };
    EXPECT_EQ(image.pixelColor(2, 20), kBlue);
    EXPECT_EQ(image.pixelColor(5, 10), kBlue);
    EXPECT_EQ(image.pixelColor(6, 10), kLightGrey);  // a tick leaves out its last pixel
    EXPECT_GT(count(QRect(8, 2, 10, 14), kDarkBlue), 0);
    // The rows checked, 16 to 23, lie beside the tick at y 20, where a label for that mark would
    // stand.
    EXPECT_EQ(count(QRect(8, 16, 10, 8), kDarkBlue), 0);  // the unlabelled mark has no text
    EXPECT_GT(count(QRect(8, 40, 10, 14), kDarkBlue), 0);
    // Row 30 is where card 2's guide crosses card 1's bar, and dark red there shows that the bar
    // was painted later. Rows 21 and 49 are near the bar's two ends.
    for (int y : {21, 30, 49}) EXPECT_EQ(image.pixelColor(55, y), kDarkRed) << y;
    EXPECT_EQ(image.pixelColor(41, 30), kMagenta);
    EXPECT_EQ(image.pixelColor(53, 30), kMagenta);  // up to card 1's bar, which covers it
    EXPECT_EQ(image.pixelColor(66, 30), kDarkRed);
    EXPECT_EQ(image.pixelColor(66, 28), kLightGrey);
    // Bars stand 11 pixels apart, so card 3's would be centred on x 77. The box covers x 72 to 82,
    // which is the whole of its column.
    EXPECT_EQ(count(QRect(72, 0, 11, 60), kDarkRed), 0);
    EXPECT_EQ(count(QRect(72, 0, 11, 60), kMagenta), 0);
    EXPECT_EQ(image.pixelColor(88, 50), kDarkRed);
}

TEST(CardLabels, GlyphLetterColourAndSuitPicture) {
    ScreenPictures pictures;
    pictures.LoadSuits(1.0);
    struct GlyphCase {
        int code;
        int suit;
        QColor colour;
    };
    // These codes lie at the ends of the suits' runs, where a limit wrong by one would pick the
    // neighbouring suit: 13 is the last club, 26 the last spade, 27 the first diamond and 52 the
    // last heart.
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
        // The addresses are compared: SuitPictureOf hands out a reference to the loaded picture
        // itself, not a copy.
        EXPECT_EQ(&pictures.SuitPictureOf(c.code), &pictures.handles[c.suit]);
        // The picture stands 12 pixels right of the letter, the last argument given to CardGlyph,
        // and 3 below its top: 5 + 12 = 17 and 4 + 3 = 7.
        EXPECT_TRUE(PictureAt(image, pictures.handles[c.suit], 17, 7));
        EXPECT_TRUE(Has(image, QRect(5, 4, 10, 14), c.colour));
        const QColor other = c.colour == kRed ? kBlack : kRed;
        EXPECT_FALSE(Has(image, QRect(5, 4, 10, 14), other));
    }
    // Code 0 is no card, and the picture given for it tests false, so a caller can ask before
    // drawing.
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
    // The box ends at x 335, just short of the Diamonds 2's letter. Letters stand at 51 + 11 *
    // (card - 1), which gives 95 for card 5 and 337 for card 27.
    const QRect letters(40, 363, 296, 13);  // every letter left of x 337
    EXPECT_FALSE(Has(image, letters, kRed));
    EXPECT_TRUE(Has(image, QRect(337, 363, 9, 13), kRed));
    EXPECT_TRUE(Has(image, QRect(95, 363, 9, 13), kYellow));  // the highlighted card 5
    EXPECT_TRUE(PictureAt(image, pictures.SuitPictureOf(1), 50, 378));
    EXPECT_TRUE(PictureAt(image, pictures.SuitPictureOf(27), 336, 378));
    // The pictures follow the same step from x 50: 50 + 26 * 11 = 336 for card 27 and 50 + 51 * 11
    // = 611 for card 52.
    EXPECT_TRUE(PictureAt(image, pictures.SuitPictureOf(52), 611, 378));
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

// The pixel rules painted the plain way, one pen square per pixel and the text measured and
// shaped on every call: what the primitives must paint exactly, however they do it.
void PixelByPixelLine(DeviceContext& dc, int x1, int y1, int x2, int y2, PenStyle style, int width,
                      const QColor& colour) {
    // Bresenham's line: the larger of dx and dy sets the number of steps, and error decides when
    // the other axis moves along.
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x2 > x1 ? 1 : -1;
    const int sy = y2 > y1 ? 1 : -1;
    int error = dx - dy;
    int x = x1;
    int y = y1;
    bool on = true;
    // The end is tested before anything is painted, so the last point is left out, and a line
    // whose two ends are equal paints nothing.
    while (x != x2 || y != y2) {
        if (style == PenStyle::Solid || on) {
            // The halving rounds down: a width of 3 covers x - 1 to x + 1, while a width of 2
            // covers x - 1 and x, leaning to the left and up.
            dc.Painter().fillRect(QRect(x - width / 2, y - width / 2, width, width), colour);
        }
        // The flip comes once a step, whichever way the step goes, so a diagonal's dots are
        // counted in points and not by length.
        on = !on;
        // Both tests below must see the error as it was before either changed it. From (2, 2) to
        // (40, 40) it is 0, which lies between -38 and 38, so x and y both move and the error is 0
        // again.
        const int twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            x += sx;
        }
        if (twice < dx) {
            error += dx;
            y += sy;
        }
    }
}

// Reference for TextOut, with (x, y) as the top left corner of the text. It measures with the
// painter's own font on each call and keeps nothing between calls.
void ShapedEveryTimeText(DeviceContext& dc, int x, int y, const QString& text, const QColor& colour,
                         const QColor& background) {
    QPainter& p = dc.Painter();
    const QFontMetrics metrics(p.font());
    const QPoint baseline(x, y + metrics.ascent());
    // The background is the advance box joined with the ink's bounding box, because ink may reach
    // past the advance. boundingRect is measured from the baseline's start, so it is moved there
    // before joining. The fill has to come before the ink.
    p.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height())
                   .united(metrics.boundingRect(text).translated(baseline)),
               background);
    p.setPen(colour);
    p.drawText(baseline, text);
}

// A panel as its border's full square in the colour with the inside painted light grey over it.
void OverpaintedPanel(DeviceContext& dc, int left, int top, int right, int bottom, int width,
                      const QColor& colour) {
    // Right and bottom are exclusive, so the outline runs through right - 1 and bottom - 1.
    const QRect outline(QPoint(left, top), QPoint(right - 1, bottom - 1));
    // An even width cannot be centred, and the odd pixel goes to the left and top: a width of 4
    // has 2 before the outline and 1 after, a width of 5 has 2 on either side.
    const int before = width / 2;
    const int after = (width - 1) / 2;
    dc.Painter().fillRect(outline.adjusted(-before, -before, after, after), colour);
    // For a panel from 5 to 30 with a width of 5 the outline is 5 to 29, the square painted above
    // 3 to 31, and the inside 8 to 26.
    const QRect inner = outline.adjusted(after + 1, after + 1, -before - 1, -before - 1);
    // A wide border can leave no inside: 10 to 14 with a width of 5 would give an inside from 13
    // to 10. That rectangle is not valid, and the panel stays all border.
    if (inner.isValid()) dc.Painter().fillRect(inner, kLightGrey);
}

// 48 times each ratio used below is whole, 60 at 1.25 and 72 at 1.5, so no surface is cut off at a
// part of a pixel.
constexpr int kSide = 48;

// A light grey square surface at `ratio` device pixels per pixel.
QImage SurfaceAt(qreal ratio) {
    // The size is in device pixels. Once the ratio is set, painting takes logical coordinates, 0
    // to 47 at every ratio.
    QImage image(QSize(kSide, kSide) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kLightGrey);
    return image;
}

struct LineCase {
    const char* what;
    int x1, y1, x2, y2;
};

// Even and odd lengths matter to dotted lines: 4 to 40 has 36 points and ends on a gap, 4 to 39
// has 35 and ends on a dot. The long lines start far outside the surface, and the dots must still
// be counted from there: from y -1601, row 0 is the 1601st step and a gap, so row 1 has the first
// dot seen.
const LineCase kLines[] = {
    {"horizontal, even length", 4, 10, 40, 10},
    {"horizontal, odd length", 4, 11, 39, 11},
    {"horizontal, reversed", 40, 12, 5, 12},
    {"horizontal, reversed, even length", 41, 13, 5, 13},
    {"vertical", 20, 3, 20, 44},
    {"vertical, reversed", 21, 44, 21, 2},
    {"vertical, reversed, odd length", 22, 44, 22, 3},
    {"one step", 30, 30, 31, 30},
    {"two steps up", 30, 30, 30, 28},
    {"diagonal down right", 2, 2, 40, 40},
    {"diagonal up left", 40, 40, 2, 2},
    {"diagonal down left", 40, 3, 3, 40},
    {"diagonal up right", 3, 40, 40, 3},
    {"shallow", 3, 5, 44, 19},
    {"shallow, reversed", 44, 19, 3, 5},
    {"steep", 5, 3, 17, 44},
    {"steep, reversed", 17, 44, 5, 3},
    {"steep up right", 9, 45, 14, 1},
    {"nearly flat", 2, 20, 45, 23},
    {"nearly flat, up left", 45, 23, 2, 20},
    {"nearly upright, down left", 24, 1, 21, 46},
    {"two pixels", 10, 10, 12, 11},
    {"half out of the surface", -20, 20, 20, 30},
    {"longer than a dot strip", -1500, 24, 30, 24},
    {"longer than a dot strip, reversed", 30, 25, -1499, 25},
    {"down a long column", 33, -1601, 33, 40},
};

TEST(PrimitivesAsPixels, LinesPaintTheSamePixelsAsOneSquarePerPixel) {
    // At 1.5 and 1.25 a logical pixel's edges can fall inside a device pixel, so joining squares
    // into one longer fill could round differently from filling them one by one.
    for (const qreal ratio : {1.0, 2.0, 3.0, 1.5, 1.25}) {
        for (const PenStyle style : {PenStyle::Solid, PenStyle::Dotted}) {
            for (int width = 1; width <= 6; ++width) {
                for (const LineCase& c : kLines) {
                    SCOPED_TRACE(testing::Message()
                                 << c.what << ", ratio " << ratio << ", width " << width << ", "
                                 << (style == PenStyle::Solid ? "solid" : "dotted"));
                    QImage expected = SurfaceAt(ratio);
                    QImage actual = SurfaceAt(ratio);
                    {
                        DeviceContext dc(expected, QRegion(0, 0, kSide, kSide));
                        PixelByPixelLine(dc, c.x1, c.y1, c.x2, c.y2, style, width, kMagenta);
                    }
                    {
                        DeviceContext dc(actual, QRegion(0, 0, kSide, kSide));
                        DrawLine(dc, c.x1, c.y1, c.x2, c.y2, style, width, kMagenta);
                    }
                    EXPECT_TRUE(actual == expected);
                    // The line did paint: the comparison is not between two empty surfaces.
                    EXPECT_FALSE(actual == SurfaceAt(ratio));
                }
            }
        }
    }
}

TEST(PrimitivesAsPixels, DottedGuidesKeepToAClipOfManyPieces) {
    // Two bands with a gap, as a paint of two invalid areas clips.
    const QRegion clip = QRegion(0, 0, kSide, 9) + QRegion(0, 20, 17, 12) + QRegion(25, 20, 9, 28);
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        QImage expected = SurfaceAt(ratio);
        QImage actual = SurfaceAt(ratio);
        for (QImage* image : {&expected, &actual}) {
            DeviceContext dc(*image, clip);
            for (int i = 0; i < 8; ++i) {
                using Line =
                    void (*)(DeviceContext&, int, int, int, int, PenStyle, int, const QColor&);
                // The image's address chooses the painter, so both images get the same calls in
                // the same order. The order shows where the red lines cross the dark blue ones,
                // since the later one covers.
                const Line draw = image == &expected ? Line(PixelByPixelLine) : Line(DrawLine);
                // The rows are 4, 10, 16 and so on to 46. Row 4 lies in the upper band, 10 and 16
                // in the gap where nothing may appear, and the rest in the lower pieces.
                draw(dc, 1, 4 + 6 * i, 46, 4 + 6 * i, PenStyle::Dotted, 1, kDarkBlue);
                // The columns are drawn upwards, so their dots are counted from the bottom, y 46,
                // even where the clip hides the start.
                draw(dc, 3 + 6 * i, 46, 3 + 6 * i, 1, PenStyle::Dotted, 1, kRed);
            }
        }
        EXPECT_TRUE(actual == expected);
    }
}

TEST(PrimitivesAsPixels, PanelsPaintTheSamePixelsAsOverpaintingTheInside) {
    struct PanelCase {
        int left, top, right, bottom;
    };
    const PanelCase panels[] = {
        {5, 5, 40, 30},    // roomy
        {1, 1, 47, 47},    // the whole surface, as a window's frame
        {8, 24, 9, 29},    // one pixel wide: a mark
        {10, 10, 14, 13},  // so small that a wide border fills it
        {-6, 20, 30, 60},  // partly outside
    };
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        // Even widths are included because their borders lie off centre, one pixel further out
        // than in at the left and top.
        for (int width = 1; width <= 5; ++width) {
            for (const PanelCase& c : panels) {
                SCOPED_TRACE(testing::Message()
                             << "panel " << c.left << "," << c.top << " " << c.right << ","
                             << c.bottom << ", width " << width << ", ratio " << ratio);
                QImage expected = SurfaceAt(ratio);
                // Black shows whether the inside was painted at all; on light grey a DrawPanel
                // that left it alone would still match.
                expected.fill(kBlack);
                // The copy is taken after the ratio and the fill are set and carries both over.
                QImage actual = expected.copy();
                {
                    DeviceContext dc(expected, QRegion(0, 0, kSide, kSide));
                    OverpaintedPanel(dc, c.left, c.top, c.right, c.bottom, width, kRed);
                }
                {
                    DeviceContext dc(actual, QRegion(0, 0, kSide, kSide));
                    DrawPanel(dc, c.left, c.top, c.right, c.bottom, width, kRed);
                }
                EXPECT_TRUE(actual == expected);
            }
        }
    }
}

TEST(PrimitivesAsPixels, TextPaintsTheSamePixelsAsShapingItEveryTime) {
    // Leading spaces, a lone space and the empty string test the background without much ink or
    // any, and "j" and "W" have ink that may pass their advance.
    const char* const texts[] = {"A", "10", "  7", "387", "Past 2 Years (208 Draws)",
                                 "W", "Q",  "j",   " ",   ""};
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        for (const char* text : texts) {
            SCOPED_TRACE(testing::Message() << '"' << text << "\", ratio " << ratio);
            QImage expected(QSize(200, 30) * ratio, QImage::Format_RGB32);
            expected.setDevicePixelRatio(ratio);
            expected.fill(kBlack);
            QImage actual = expected.copy();
            QImage first = expected.copy();
            {
                DeviceContext dc(expected, QRegion(0, 0, 200, 30));
                // Light grey is passed outright because the reference has no default, while
                // TextOut below uses the context's own background.
                ShapedEveryTimeText(dc, 3, 5, QString::fromLatin1(text), kDarkRed, kLightGrey);
            }
            // The second time from what the first one kept.
            for (QImage* image : {&first, &actual}) {
                DeviceContext dc(*image, QRegion(0, 0, 200, 30));
                dc.SetTextColor(kDarkRed);
                dc.TextOut(3, 5, text);
            }
            // Checked apart from the second image, so that a failure tells whether the first
            // painting is wrong or only the repeated one.
            EXPECT_TRUE(first == expected);
            EXPECT_TRUE(actual == expected);
        }
    }
}

}  // namespace
}  // namespace tarvex
