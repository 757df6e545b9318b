// The icon files of the hicolor theme: one PNG at each size, painted at that size, showing the
// whole icon "KX" as the window icon shows it.
#include <gtest/gtest.h>

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdlib>
#include <set>

#include "gui/shell/picture_art.h"

namespace tarvex {
namespace {

constexpr int kLogicalSize = 32;
constexpr int kLargestSize = 256;
constexpr int kOpaque = 128;                 // alpha from which a pixel counts as painted
constexpr double kLeastPaintedShare = 0.25;  // two cards cover well over a quarter of the square
constexpr double kMostPaintedShare = 0.95;   // and leave the corners free
// card white, outline, heart red, spade black, and the clear background: the pixel-laid 16 pixel
// icon has just these; the larger ones add antialiased edges
constexpr int kLeastColours = 5;
constexpr double kExtentTolerance = 1.5 / 16;  // pixels of the smallest icon, as a share of a side

QString IconPath(int size) {
    return QString("%1/%2x%2/apps/tarvex.png").arg(TARVEX_ICON_DIR).arg(size);
}

bool Painted(QRgb pixel) { return qAlpha(pixel) >= kOpaque; }

// The smallest rectangle holding every painted pixel.
QRect PaintedExtent(const QImage& image) {
    QRect extent;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Painted(image.pixel(x, y))) extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

double PaintedShare(const QImage& image) {
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) painted += Painted(image.pixel(x, y));
    }
    return double(painted) / (image.width() * image.height());
}

int ColourCount(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

// Each edge of the painted extent, as a share of the side, matches the largest icon's: a picture
// painted at the wrong scale comes out cropped or shrunk into a corner.
void ExpectSameExtent(const QImage& image, const QImage& reference) {
    const QRect a = PaintedExtent(image);
    const QRect b = PaintedExtent(reference);
    ASSERT_FALSE(a.isEmpty());
    const double s = image.width();
    const double r = reference.width();
    EXPECT_NEAR(a.left() / s, b.left() / r, kExtentTolerance);
    EXPECT_NEAR(a.top() / s, b.top() / r, kExtentTolerance);
    EXPECT_NEAR((a.right() + 1) / s, (b.right() + 1) / r, kExtentTolerance);
    EXPECT_NEAR((a.bottom() + 1) / s, (b.bottom() + 1) / r, kExtentTolerance);
}

QImage Rendered(int size) {
    QImage image =
        RenderPicture("KX", qreal(size) / kLogicalSize).convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

class IconFile : public testing::TestWithParam<int> {};

TEST_P(IconFile, IsTheIconPaintedAtItsSize) {
    const int size = GetParam();
    ASSERT_TRUE(QFileInfo::exists(IconPath(size))) << qPrintable(IconPath(size));
    const QImage file = QImage(IconPath(size)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(file.isNull()) << "not a readable PNG: " << qPrintable(IconPath(size));
    ASSERT_EQ(file.width(), size);
    ASSERT_EQ(file.height(), size);

    EXPECT_GE(PaintedShare(file), kLeastPaintedShare);
    EXPECT_LE(PaintedShare(file), kMostPaintedShare);
    EXPECT_GE(ColourCount(file), kLeastColours);
    // The file is today's painting, not a stale one or another picture.
    EXPECT_EQ(file, Rendered(size));

    const QImage largest = QImage(IconPath(kLargestSize)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(largest.isNull());
    ExpectSameExtent(file, largest);
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, IconFile, testing::Values(16, 32, 48, 64, 128, 256),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "px";
                         });

// Below its logical size the icon is still painted whole, scaled down, not cut off at the corner.
TEST(IconPainting, BelowLogicalSizeIsScaledNotCropped) {
    const QImage small = Rendered(kLogicalSize / 2);
    ASSERT_EQ(small.width(), kLogicalSize / 2);
    ExpectSameExtent(small, Rendered(kLogicalSize * 2));
}

}  // namespace
}  // namespace tarvex
