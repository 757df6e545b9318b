// At a screen scale of 2 and 3 the program draws at that many device pixels per pixel: lines are
// solid blocks of whole device pixels, where they stand at scale 1 times the scale.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "core/history/card_columns.h"
#include "gui/shell/colours.h"

namespace tarvex {
namespace {

// screen 1 rendered by the program at `scale`
QImage RenderedAt(int scale) {
    QTemporaryDir dir;
    const QString file = dir.filePath("screen1.png");
    QProcess tarvex;
    tarvex.start(TARVEX_PROGRAM, {"--render", "1", file, "--scale", QString::number(scale)});
    EXPECT_TRUE(tarvex.waitForFinished(60000));
    EXPECT_EQ(tarvex.exitCode(), 0) << tarvex.readAllStandardError().toStdString();
    return QImage(file);
}

// Every device pixel of the logical pixel (x, y) has `colour`.
void ExpectBlock(const QImage& image, int scale, int x, int y, const QColor& colour) {
    for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
            EXPECT_EQ(image.pixelColor(x * scale + dx, y * scale + dy), colour)
                << "(" << x << "," << y << ") device +" << dx << "+" << dy << " at " << scale;
        }
    }
}

TEST(Scale, ScreenOneDrawsInWholeDevicePixels) {
    for (int scale : {2, 3}) {
        const QImage image = RenderedAt(scale);
        ASSERT_EQ(image.size(), QSize(640, 440) * scale);
        ExpectBlock(image, scale, 1, 1, kRed);            // the frame
        ExpectBlock(image, scale, 4, 4, kLightGrey);      // inside it
        ExpectBlock(image, scale, 600, 357, kDarkGreen);  // the card axis
        // The Hearts 2, drawn 27 times in the newest 208 draws: its bar's top at y 32.
        const int hearts2 = CardColumnX(40);
        ExpectBlock(image, scale, hearts2, 32, kDarkMagenta);
        ExpectBlock(image, scale, hearts2, 31, kLightGrey);
    }
}

}  // namespace
}  // namespace tarvex
