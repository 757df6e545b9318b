// The pictures the build paints ahead: each is the picture the program would paint at that scale,
// pixel for pixel, and a damaged copy is refused rather than shown.
#include "gui/shell/painted_ahead.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QImage>
#include <QSet>
#include <QString>
#include <string>

#include "gui/shell/picture_art.h"

namespace tarvex {
namespace {

TEST(PaintedAhead, EachKeptPictureIsThePaintingAtItsScale) {
    QSet<QString> kept;
    for (QDirIterator it(":/painted"); it.hasNext();) {
        it.next();
        const QString entry = it.fileName();
        const qsizetype at = entry.indexOf('@');
        // An entry without '@' gives -1 and one that starts with it gives 0, so both stop the test
        // before a name is cut from them.
        ASSERT_GT(at, 0) << entry.toStdString();
        const std::string name = entry.left(at).toStdString();
        bool ok = false;
        const double scale = entry.mid(at + 1).toDouble(&ok);
        ASSERT_TRUE(ok) << entry.toStdString();
        const QImage painted = RenderPicture(name, scale);
        const QImage keptImage = PaintedAhead(name, scale);
        ASSERT_FALSE(keptImage.isNull()) << entry.toStdString();
        EXPECT_EQ(keptImage.format(), painted.format()) << entry.toStdString();
        // QImage's == compares size, format and pixels but not the device pixel ratio, so the
        // ratio needs its own check.
        EXPECT_EQ(keptImage.devicePixelRatio(), painted.devicePixelRatio()) << entry.toStdString();
        EXPECT_TRUE(keptImage == painted) << entry.toStdString() << " differs from its painting";
        kept.insert(entry);
    }
    // The main window's title at the scales screens most often have.
    for (const char* entry : {"BITMAP_1@1", "BITMAP_1@1.5", "BITMAP_1@2"}) {
        // Without these three names an empty directory would pass, since the loop above would have
        // nothing to compare.
        EXPECT_TRUE(kept.contains(entry)) << entry << " is not painted ahead";
    }
}

TEST(PaintedAhead, AScaleOrPictureNotPaintedAheadIsNotFound) {
    EXPECT_TRUE(PaintedAhead("BITMAP_1", 1.1).isNull());
    // C1 is a picture the program can paint, so a null here means only that it is not kept at this
    // scale.
    EXPECT_TRUE(PaintedAhead("C1", 1).isNull());
    EXPECT_TRUE(PaintedAhead("NO_SUCH_PICTURE", 1).isNull());
}

TEST(PaintedAhead, BytesThatAreNoWholePictureGiveNone) {
    const QImage picture = RenderPicture("SPADE", 2);
    const QByteArray bytes = PaintedAheadBytes(picture);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(PaintedAheadImage(bytes, 2) == picture);

    QByteArray wrongMagic = bytes;
    wrongMagic[0] = 'X';
    QByteArray wrongFormat = bytes;
    wrongFormat[12] = char(0);  // Format_Invalid
    QByteArray tooWide = bytes;
    // The header's width changes while the pixel bytes stay as they were, so the two no longer
    // agree.
    tooWide[4] = char(tooWide[4] + 1);
    const struct {
        const char* what;
        QByteArray bytes;
    } kBad[] = {
        {"empty", {}},
        {"header only", bytes.left(16)},
        {"a pixel short", bytes.left(bytes.size() - 4)},
        {"a byte too many", bytes + 'x'},
        {"wrong magic", wrongMagic},
        {"invalid format", wrongFormat},
        {"width not matching the pixels", tooWide},
    };
    // Every entry but the empty one is the good bytes with a single change, so each refusal can be
    // laid to that change.
    for (const auto& bad : kBad) EXPECT_TRUE(PaintedAheadImage(bad.bytes, 2).isNull()) << bad.what;
    // Only 32-bit pictures are kept.
    EXPECT_TRUE(PaintedAheadBytes(picture.convertToFormat(QImage::Format_Grayscale8)).isEmpty());
}

}  // namespace
}  // namespace tarvex
