// Reads a text off a screen's surface: the text is drawn the way the screens draw it onto a blank
// surface of the same size, and the pixels of its box are compared.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <string>
#include <string_view>

#include "gui/shell/analyzer_screen.h"
#include "gui/shell/colours.h"
#include "gui/shell/primitives.h"
#include "gui/shell/system_font.h"

namespace tarvex {

// The rightmost x in `area` with a pixel of `colour` once pending paints have run, or -1.
inline int RightmostOf(AnalyzerScreen& window, const QColor& colour, const QRect& area) {
    window.PaintPending();
    for (int x = area.right(); x >= area.left(); --x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (window.Surface().pixelColor(x, y) == colour) return x;
        }
    }
    return -1;
}

// How far a text in the program's font reaches from its left end.
inline int Advance(std::string_view text) {
    return QFontMetrics(SystemFont())
        .horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// The colour of client pixel (x, y) once pending paints have run.
inline QColor SurfacePixel(AnalyzerScreen& screen, int x, int y) {
    screen.PaintPending();
    const QImage& surface = screen.Surface();
    const qreal ratio = surface.devicePixelRatio();
    return surface.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

// Empty when the surface shows exactly `text` in `colour` with its top left corner at (x, y),
// otherwise where it differs first.
inline std::string TextDifference(AnalyzerScreen& screen, int x, int y, std::string_view text,
                                  const QColor& colour) {
    screen.PaintPending();
    const QImage& surface = screen.Surface();
    QImage expected(surface.size(), surface.format());
    expected.setDevicePixelRatio(surface.devicePixelRatio());
    expected.fill(kLightGrey);
    const QFontMetrics metrics(SystemFont());
    const QString s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    const QRect box(x, y, metrics.horizontalAdvance(s), metrics.height());
    {
        DeviceContext dc(expected, QRegion(box));
        dc.SetTextColor(colour);
        dc.TextOut(x, y, text);
    }
    const qreal ratio = surface.devicePixelRatio();
    const QRect pixels =
        QRectF(QPointF(box.topLeft()) * ratio, QSizeF(box.size()) * ratio).toAlignedRect();
    for (int py = pixels.top(); py <= pixels.bottom(); ++py) {
        for (int px = pixels.left(); px <= pixels.right(); ++px) {
            if (surface.pixel(px, py) != expected.pixel(px, py)) {
                return "\"" + std::string(text) + "\" at (" + std::to_string(x) + "," +
                       std::to_string(y) + ") differs at pixel (" + std::to_string(px) + "," +
                       std::to_string(py) + ")";
            }
        }
    }
    return {};
}

}  // namespace tarvex
