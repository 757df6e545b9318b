// Pictures painted once when the program is built, at the scales screens most often have, so that
// a start does not paint them again: the title picture is in the main window's first frame, and
// painting it took a good part of the time to that frame. Any other picture or scale is painted
// when it is first asked for, by the same code, so both ways give the same pixels.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <string_view>

namespace tarvex {

// The name under which the picture `name` painted at `scale` is kept: "BITMAP_1@1.5". The scale is
// written as QString::number writes it, so the build and the program name a scale alike.
QString PaintedAheadName(std::string_view name, qreal scale);

// A painted picture as the build keeps it (its size, its pixel format, its pixels), and back. Only
// 32-bit pictures are kept; bytes that are not a whole picture give a null image.
QByteArray PaintedAheadBytes(const QImage& image);
QImage PaintedAheadImage(const QByteArray& bytes, qreal scale);

// The picture `name` at `scale` as the build painted it, from the program's resources; a null image
// where the build painted none.
QImage PaintedAhead(std::string_view name, qreal scale);

}  // namespace tarvex
