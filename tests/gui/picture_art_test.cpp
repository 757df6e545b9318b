// The painted pictures: their sizes at one and two device pixels per pixel, and the colours that
// make each one what it is.
#include "gui/shell/picture_art.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tarvex {
namespace {

// Six named pictures and C1 to C53 make 59: codes 1 to 52 are the card faces and 53 is the back.
std::vector<std::string> AllNames() {
    std::vector<std::string> names{"BITMAP_1", "KX", "CLUB", "SPADE", "DIAMOND", "HEART"};
    for (int code = 1; code <= 53; ++code) names.push_back("C" + std::to_string(code));
    return names;
}

// Meant for names out of AllNames only: a name it does not know falls through to the suit
// pictures' 11 by 11.
QSize ExpectedSize(const std::string& name) {
    if (name == "BITMAP_1") return {257, 146};
    if (name == "KX") return {32, 32};
    // CLUB begins with C as well; its four letters keep it from being taken for a card, whose name
    // has three characters at most.
    if (name[0] == 'C' && name.size() <= 3) return {71, 96};
    return {11, 11};
}

bool IsLightGrey(QColor c) { return c.red() == 192 && c.green() == 192 && c.blue() == 192; }
// The ink tests take a range so that smoothed edges count too. They cannot overlap: red ink needs
// a red of 150 or more and black ink one of 60 or less, and light grey, with 192 in each channel,
// is neither.
bool IsRedInk(QColor c) { return c.red() >= 150 && c.green() <= 90 && c.blue() <= 90; }
bool IsBlackInk(QColor c) { return c.red() <= 60 && c.green() <= 60 && c.blue() <= 60; }
bool IsBlue(QColor c) {
    // Blue must lead both other channels by 50, so that no grey and no white counts as blue,
    // however bright.
    return c.blue() >= 100 && c.blue() >= c.red() + 50 && c.blue() >= c.green() + 50;
}

// Counts device pixels: at scale 2 the same shape gives about four times the number, so callers
// set their limits from the image's own size.
int CountPixels(const QImage& image, const std::function<bool(QColor)>& test) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += test(image.pixelColor(x, y));
    }
    return n;
}

TEST(PictureArt, EveryPictureHasItsSizeAtScaleOneAndTwo) {
    for (const std::string& name : AllNames()) {
        SCOPED_TRACE(name);
        const QSize logical = ExpectedSize(name);
        EXPECT_EQ(PictureSize(name), logical);
        const QImage one = RenderPicture(name, 1.0);
        ASSERT_FALSE(one.isNull());
        EXPECT_EQ(one.size(), logical);
        const QImage two = RenderPicture(name, 2.0);
        ASSERT_FALSE(two.isNull());
        EXPECT_EQ(two.size(), logical * 2);
        EXPECT_DOUBLE_EQ(two.devicePixelRatio(), 2.0);
        // The image holds twice the pixels each way, yet its size in logical pixels must be
        // unchanged: a card is 142 by 192 device pixels and still 71 by 96 to a painter.
        EXPECT_EQ(two.deviceIndependentSize().toSize(), logical);
    }
}

// The names are near misses: C0 and C54 lie just outside 1 to 53, C01 has a leading zero, "KX " a
// trailing space, and c1 and club differ in case only.
TEST(PictureArt, UnknownNamesGiveNothing) {
    for (const char* name :
         {"", "C", "C0", "C54", "C01", "C1x", "c1", "club", "BITMAP_2", "KX ", "C-1", "C100"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(PictureSize(name).isEmpty());
        EXPECT_TRUE(RenderPicture(name).isNull());
    }
}

TEST(PictureArt, SuitPicturesAreInkOnLightGrey) {
    struct Case {
        const char* name;
        bool red;
    };
    for (const Case& c :
         {Case{"CLUB", false}, Case{"SPADE", false}, Case{"DIAMOND", true}, Case{"HEART", true}}) {
        for (qreal scale : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(scale));
            const QImage image = RenderPicture(c.name, scale);
            const int w = image.width() - 1;
            const int h = image.height() - 1;
            for (QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)}) {
                EXPECT_TRUE(IsLightGrey(image.pixelColor(corner)));
            }
            // The symbol fills a good part of the picture, in its suit's colour only.
            const int red = CountPixels(image, IsRedInk);
            const int black = CountPixels(image, IsBlackInk);
            // At scale 1 this is 121 / 4 = 30 pixels, at scale 2 it is 484 / 4 = 121.
            const int quarter = image.width() * image.height() / 4;
            EXPECT_GT(c.red ? red : black, quarter);
            // Smoothing does not upset the zero: red blended with light grey keeps a high red
            // value, and black blended with it stays a grey, with no channel standing out.
            EXPECT_EQ(c.red ? black : red, 0);
        }
    }
}

// At their own size the suit pictures are plain pixel shapes, ink on grey with nothing blended, and
// keep their outer columns free so that a row of them 11 pixels apart does not run together.
TEST(PictureArt, SuitPicturesAtTheirOwnSizeAreCleanPixels) {
    struct Case {
        const char* name;
        QColor ink;
    };
    for (const Case& c : {Case{"CLUB", Qt::black}, Case{"SPADE", Qt::black},
                          Case{"DIAMOND", QColor(255, 0, 0)}, Case{"HEART", QColor(255, 0, 0)}}) {
        SCOPED_TRACE(c.name);
        const QImage image = RenderPicture(c.name, 1.0);
        // The ink is compared exactly here, not by range, so a single blended pixel fails the
        // test.
        EXPECT_EQ(CountPixels(image, [&](QColor p) { return p != c.ink && !IsLightGrey(p); }), 0);
        for (int y = 0; y < image.height(); ++y) {
            EXPECT_TRUE(IsLightGrey(image.pixelColor(0, y))) << "left column, row " << y;
            EXPECT_TRUE(IsLightGrey(image.pixelColor(10, y))) << "right column, row " << y;
        }
    }
}

TEST(PictureArt, CardFacesAreWhiteWithTheirSuitsInk) {
    for (int code = 1; code <= 52; ++code) {
        SCOPED_TRACE(code);
        const QImage face = RenderPicture("C" + std::to_string(code));
        // Codes run suit by suit, clubs 1 to 13 and spades 14 to 26, then diamonds from 27 and
        // hearts from 40.
        const bool red = code > 26;
        // White along the inside of the edge, light grey outside the rounded corners.
        EXPECT_EQ(face.pixelColor(35, 2), QColor(Qt::white));
        EXPECT_EQ(face.pixelColor(2, 48), QColor(Qt::white));
        EXPECT_EQ(face.pixelColor(68, 48), QColor(Qt::white));
        EXPECT_TRUE(IsLightGrey(face.pixelColor(0, 0)));
        EXPECT_TRUE(IsLightGrey(face.pixelColor(70, 95)));
        const int redInk = CountPixels(face, IsRedInk);
        if (red) {
            EXPECT_GT(redInk, 60);
        } else {
            // This holds for the black court cards too: their figures may have no pixel that
            // counts as red ink.
            EXPECT_EQ(redInk, 0);
        }
    }
}

// At its own size a number card's pips and corner suits are whole pixels of the card's ink on
// white, with no smear of grey: smeared this small, a club reads as a spade.
TEST(PictureArt, NumberCardSuitsAtTheirOwnSizeAreCleanPixels) {
    constexpr int kRanksWithPips = 9;  // 2..10
    // A QRect made from two points includes both of them, so this covers x 14 to 57 and y 8 to 88,
    // and the loops below run up to and including right() and bottom().
    const QRect pipArea(QPoint(14, 8), QPoint(57, 88));
    const QRect cornerSuit(QPoint(3, 17), QPoint(11, 25));
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < kRanksWithPips; ++rank) {
            // Rank 0 is the two and the ace comes last in its suit, so suit 3 and rank 8 give 3 *
            // 13 + 8 + 1 = 48, the ten of hearts. Jacks to aces are left out.
            const int code = suit * 13 + rank + 1;
            SCOPED_TRACE("C" + std::to_string(code));
            const QImage face = RenderPicture("C" + std::to_string(code), 1.0);
            std::set<QRgb> inks;
            int inked = 0;
            for (const QRect& area : {pipArea, cornerSuit}) {
                for (int y = area.top(); y <= area.bottom(); ++y) {
                    for (int x = area.left(); x <= area.right(); ++x) {
                        const QColor pixel = face.pixelColor(x, y);
                        if (pixel == QColor(Qt::white)) continue;
                        inks.insert(pixel.rgb());
                        ++inked;
                    }
                }
            }
            // One set serves both areas, so the corner suit must have the very same colour as the
            // pips. An empty face fails here as well, with a size of 0.
            EXPECT_EQ(inks.size(), 1u) << "colours besides white: " << inks.size();
            // The limit grows by 20 pixels a pip: more than 40 for a two, more than 200 for a ten.
            EXPECT_GT(inked, (rank + 2) * 20) << "too little ink for " << rank + 2 << " pips";
        }
    }
}

TEST(PictureArt, TheFiftyTwoFacesDiffer) {
    std::set<QByteArray> seen;
    for (int code = 1; code <= 52; ++code) {
        const QImage face = RenderPicture("C" + std::to_string(code));
        // QByteArray copies the pixels, so the set's entries outlive the face they came from.
        const QByteArray bytes(reinterpret_cast<const char*>(face.constBits()),
                               static_cast<int>(face.sizeInBytes()));
        // insert reports false in second when an equal entry is already there, which names the
        // later card of an equal pair.
        EXPECT_TRUE(seen.insert(bytes).second) << "C" << code << " repeats an earlier face";
    }
}

TEST(PictureArt, TheBackIsMostlyBlue) {
    for (qreal scale : {1.0, 2.0}) {
        const QImage back = RenderPicture("C53", scale);
        const int blue = CountPixels(back, IsBlue);
        // Six tenths of the picture: more than 4089 of 6816 pixels at scale 1, and more than 16358
        // of 27264 at scale 2.
        EXPECT_GT(blue, back.width() * back.height() * 6 / 10) << "at scale " << scale;
        EXPECT_EQ(CountPixels(back, IsRedInk), 0);
    }
}

}  // namespace
}  // namespace tarvex
