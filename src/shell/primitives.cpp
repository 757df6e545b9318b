/*
 * Paints text, lines, boxes and card symbols pixel by pixel on a QImage, through one QPainter held
 * by the device context. Lines are built from filled squares rather than Qt strokes, and a line
 * leaves out its end point, so segments can be chained without painting a joint twice. Text colour
 * is state of the context: the card functions set it before each letter and leave it changed, so a
 * caller sets its own colour before writing again.
 */
#include "shell/primitives.h"

#include <cstdlib>
#include <string>

#include "history/card_columns.h"
#include "history/cards.h"
#include "shell/colours.h"
#include "shell/system_font.h"

namespace tarvex {

namespace {

constexpr int kAxisLetterY = 363;
constexpr int kAxisSuitY = 378;

QString ToQString(std::string_view text) {
    // The size is passed because a string_view need not end in a null. Each byte becomes one
    // character, so UTF-8 text outside ASCII would come out as several wrong ones.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The w by w square a pen of width w paints around pixel (x, y).
QRect PenSquare(int x, int y, int width) {
    // An even width leans left and up: at x = 10, width 2 covers 9 to 10 and width 3 covers 9 to
    // 11.
    const int before = width / 2;
    return QRect(x - before, y - before, width, width);
}

}  // namespace

DeviceContext::DeviceContext(QImage& surface, const QRegion& clip)
    : m_painter(&surface), m_font(SystemFont()) {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setClipRegion(clip);
    // The painter must use the same font that TextOut measures with, or the background box would
    // not fit the text.
    m_painter.setFont(m_font);
}

void DeviceContext::TextOut(int x, int y, std::string_view text) {
    const QString s = ToQString(text);
    const QFontMetrics metrics(m_font);
    // The background covers the text's advance and also any ink that reaches past it (the
    // smoothed edge of a "T" or a "J"), so that drawing a text again over itself is the same.
    const QPoint baseline(x, y + metrics.ascent());
    const QRect box = QRect(x, y, metrics.horizontalAdvance(s), metrics.height())
                          .united(metrics.boundingRect(s).translated(baseline));
    m_painter.fillRect(box, m_backgroundColour);
    m_painter.setPen(m_textColour);
    m_painter.drawText(baseline, s);
}

void DrawLine(DeviceContext& dc, int x1, int y1, int x2, int y2, PenStyle style, int width,
              const QColor& colour) {
    QPainter& p = dc.Painter();
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    if (dx == 0 && dy == 0) return;
    if (style == PenStyle::Solid && (dx == 0 || dy == 0)) {
        // Straight lines in one rectangle: the common case on every chart.
        const int lastX = x2 == x1 ? x1 : x2 - (x2 > x1 ? 1 : -1);
        const int lastY = y2 == y1 ? y1 : y2 - (y2 > y1 ? 1 : -1);
        p.fillRect(PenSquare(std::min(x1, lastX), std::min(y1, lastY), width)
                       .united(PenSquare(std::max(x1, lastX), std::max(y1, lastY), width)),
                   colour);
        return;
    }
    // Bresenham from the first point, stopping before the second.
    const int sx = x2 > x1 ? 1 : -1;
    const int sy = y2 > y1 ? 1 : -1;
    int error = dx - dy;
    int x = x1;
    int y = y1;
    bool on = true;
    while (x != x2 || y != y2) {
        if (style == PenStyle::Solid || on) p.fillRect(PenSquare(x, y, width), colour);
        on = !on;
        // Both tests below use this one value, taken before either changes the error, so a step
        // can move in x and y together. From (0,0) to (4,2) the loop paints (0,0), (1,0), (2,1)
        // and (3,1). Any style but Solid paints every other one of these, starting with the first.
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

// Going round in one direction lets each side supply the corner the side before it left out.
// Column `right` and row `bottom` are painted, whereas DrawPanel ends one pixel earlier.
void DrawFrame(DeviceContext& dc, int left, int top, int right, int bottom, int width,
               const QColor& colour) {
    DrawLine(dc, left, top, right, top, PenStyle::Solid, width, colour);
    DrawLine(dc, right, top, right, bottom, PenStyle::Solid, width, colour);
    DrawLine(dc, right, bottom, left, bottom, PenStyle::Solid, width, colour);
    DrawLine(dc, left, bottom, left, top, PenStyle::Solid, width, colour);
}

void DrawPanel(DeviceContext& dc, int left, int top, int right, int bottom, int width,
               const QColor& colour) {
    QPainter& p = dc.Painter();
    const QRect outline(QPoint(left, top), QPoint(right - 1, bottom - 1));
    const int before = width / 2;
    const int after = (width - 1) / 2;
    const QRect outer = outline.adjusted(-before, -before, after, after);
    // The fill begins where the border band ends. With left 10, right 20 and width 3, the outer
    // box spans 9 to 20 and the inner one 12 to 17. A panel too small for an interior is all
    // border.
    const QRect inner = outline.adjusted(after + 1, after + 1, -before - 1, -before - 1);
    p.fillRect(outer, colour);
    if (inner.isValid()) p.fillRect(inner, kLightGrey);
}

void DrawPicture(DeviceContext& dc, int x, int y, const Picture& picture) {
    if (picture) dc.Painter().drawImage(QPoint(x, y), picture.Image());
}

void CardGlyph(DeviceContext& dc, const ScreenPictures& pictures, int code, int x, int y, int gap) {
    if (!IsCard(code)) return;
    dc.SetTextColor(CardColour(code));
    dc.TextOut(x, y, std::string(1, RankLetter(code)));
    // Drawn after the letter, whose background box could otherwise cover part of the picture when
    // `gap` is small.
    DrawPicture(dc, x + gap, y + 3, pictures.SuitPictureOf(code));
}

void CardAxis(DeviceContext& dc, const ScreenPictures& pictures, int highlight) {
    for (int code = 1; code <= kDeckSize; ++code) {
        // The highlight changes the letter only, not the suit picture; a value outside 1 to
        // kDeckSize highlights nothing.
        dc.SetTextColor(code == highlight ? kYellow : CardColour(code));
        dc.TextOut(CardLetterX(code), kAxisLetterY, std::string(1, RankLetter(code)));
        DrawPicture(dc, CardColumnLeft(code), kAxisSuitY, pictures.SuitPictureOf(code));
    }
}

std::string PaddedNumber(int value, int width) {
    std::string text = std::to_string(value);
    // Compared as int, so a negative width adds no padding. A minus sign counts: -5 in width 3
    // gets one space, and 1234 in width 3 stays whole.
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

}  // namespace tarvex
