#include "gui/shell/primitives.h"

#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/history/card_columns.h"
#include "core/history/cards.h"
#include "gui/shell/colours.h"
#include "gui/shell/system_font.h"

namespace tarvex {

namespace {

constexpr int kAxisLetterY = 363;
constexpr int kAxisSuitY = 378;
constexpr int kOpaque = 255;
constexpr int kDotStripLength = 1024;  // pixels; even, so that its pieces keep the dots in step
constexpr std::size_t kDotStripsKept = 16;
constexpr std::size_t kTextsKept = 4096;

QString ToQString(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The w by w square a pen of width w paints around pixel (x, y).
QRect PenSquare(int x, int y, int width) {
    const int before = width / 2;
    return QRect(x - before, y - before, width, width);
}

// The pixels a line paints, in the order it walks them: Bresenham from the first point, stopping
// before the second; a dotted pen keeps every other one, beginning with the first.
std::vector<QPoint> LinePixels(int x1, int y1, int x2, int y2, PenStyle style) {
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x2 > x1 ? 1 : -1;
    const int sy = y2 > y1 ? 1 : -1;
    std::vector<QPoint> pixels;
    pixels.reserve(static_cast<std::size_t>(std::max(dx, dy)));
    int error = dx - dy;
    int x = x1;
    int y = y1;
    bool on = true;
    while (x != x2 || y != y2) {
        if (style == PenStyle::Solid || on) pixels.emplace_back(x, y);
        on = !on;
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
    return pixels;
}

// The pen squares around `pixels` as few rectangles, none overlapping: each row's squares joined
// into runs, and rows whose runs are the same one after another joined into one rectangle each.
// `pixels` walk a line, as LinePixels gives them: their rows move one way only, and so do their
// columns, so the squares that reach a row come from one stretch of the walk, already in order.
std::vector<QRect> CoverOf(const std::vector<QPoint>& pixels, int width) {
    struct Run {
        int row;
        int left;
        int right;  // inclusive
    };
    if (width <= 0 || pixels.empty()) return {};
    const std::size_t walked = pixels.size();
    // Taken top row first, and within a row left first.
    const bool upward = pixels.back().y() < pixels.front().y();
    const auto pixel = [&](std::size_t i) -> const QPoint& {
        return pixels[upward ? walked - 1 - i : i];
    };
    const bool leftward = pixel(walked - 1).x() < pixel(0).x();
    const int before = width / 2;
    std::vector<Run> joined;
    joined.reserve(walked + static_cast<std::size_t>(width));
    std::size_t first = 0;  // the stretch pixel(first) .. pixel(last - 1) reaches the row
    std::size_t last = 0;
    const int bottom = pixel(walked - 1).y() - before + width - 1;
    for (int row = pixel(0).y() - before; row <= bottom; ++row) {
        // A square reaches `row` from pixel rows row - width + 1 + before .. row + before.
        while (first < walked && pixel(first).y() < row - width + 1 + before) ++first;
        while (last < walked && pixel(last).y() <= row + before) ++last;
        const std::size_t rowStart = joined.size();
        for (std::size_t k = first; k < last; ++k) {
            const int left = pixel(leftward ? last - 1 - (k - first) : k).x() - before;
            const int right = left + width - 1;
            if (joined.size() > rowStart && left <= joined.back().right + 1) {
                joined.back().right = std::max(joined.back().right, right);
            } else {
                joined.push_back({row, left, right});
            }
        }
    }
    std::vector<QRect> cover;
    std::size_t previous = 0;  // the runs of the row before, joined[previous, rowStart)
    std::size_t previousCount = 0;
    std::size_t open = 0;  // where the rectangles of that row begin in `cover`
    for (std::size_t rowStart = 0; rowStart < joined.size();) {
        std::size_t rowEnd = rowStart;
        while (rowEnd < joined.size() && joined[rowEnd].row == joined[rowStart].row) ++rowEnd;
        const std::size_t count = rowEnd - rowStart;
        bool same = previousCount == count && joined[previous].row + 1 == joined[rowStart].row;
        for (std::size_t i = 0; same && i < count; ++i) {
            same = joined[previous + i].left == joined[rowStart + i].left &&
                   joined[previous + i].right == joined[rowStart + i].right;
        }
        if (same) {
            for (std::size_t i = 0; i < count; ++i) cover[open + i].setBottom(joined[rowStart].row);
        } else {
            open = cover.size();
            for (std::size_t i = rowStart; i < rowEnd; ++i) {
                const Run& run = joined[i];
                cover.emplace_back(QPoint(run.left, run.row), QPoint(run.right, run.row));
            }
        }
        previous = rowStart;
        previousCount = count;
        rowStart = rowEnd;
    }
    return cover;
}

// A row (or a column) of dots at device resolution, every other pixel in the colour and the rest
// transparent, to copy the dots of a guide from in one piece.
const QImage& DotStrip(const QColor& colour, int ratio, bool vertical) {
    struct Strip {
        QRgb colour;
        int ratio;
        bool vertical;
        QImage image;
    };
    thread_local std::vector<Strip> strips;
    for (const Strip& s : strips) {
        if (s.colour == colour.rgb() && s.ratio == ratio && s.vertical == vertical) return s.image;
    }
    if (strips.size() >= kDotStripsKept) strips.clear();
    const int length = kDotStripLength * ratio;
    QImage image(vertical ? QSize(ratio, length) : QSize(length, ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRgb ink = colour.rgb();
    for (int along = 0; along < length; ++along) {
        if ((along / ratio) % 2 != 0) continue;
        for (int across = 0; across < ratio; ++across) {
            if (vertical) {
                image.setPixel(across, along, ink);
            } else {
                image.setPixel(along, across, ink);
            }
        }
    }
    strips.push_back({ink, ratio, vertical, std::move(image)});
    return strips.back().image;
}

// The dots of a width-1 dotted line along a row (or a column) from (left, top), `span` pixels
// from its first dot to its last, copied from a dot strip. Only where the copy is bound to give
// the same pixels as painting each dot: each pixel a whole block of device pixels (a whole ratio,
// no rotation, a whole offset), an opaque colour painted over. False when it drew nothing.
bool DrawDottedStraight(QPainter& p, int left, int top, int span, bool vertical,
                        const QColor& colour) {
    if (colour.alpha() != kOpaque || p.opacity() != 1.0 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return false;
    }
    const QTransform t = p.deviceTransform();
    const int ratio = static_cast<int>(t.m11());
    if (t.type() > QTransform::TxScale || ratio < 1 || t.m11() != ratio || t.m22() != ratio ||
        t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) {
        return false;
    }
    const QImage& strip = DotStrip(colour, ratio, vertical);
    // Pieces of an even length keep the dots in step from one piece to the next.
    for (int done = 0; done < span; done += kDotStripLength) {
        const int piece = std::min(kDotStripLength, span - done);
        if (vertical) {
            p.drawImage(QRect(left, top + done, 1, piece), strip,
                        QRect(0, 0, ratio, piece * ratio));
        } else {
            p.drawImage(QRect(left + done, top, piece, 1), strip,
                        QRect(0, 0, piece * ratio, ratio));
        }
    }
    return true;
}

}  // namespace

DeviceContext::DeviceContext(QImage& surface, const QRegion& clip)
    : m_painter(&surface), m_font(SystemFont()) {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setClipRegion(clip);
    m_painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    m_ascent = metrics.ascent();
    m_height = metrics.height();
    m_ascentF = QFontMetricsF(m_font).ascent();
}

void DeviceContext::TextOut(int x, int y, std::string_view text) {
    const LaidOutText& laidOut = LaidOut(text);
    m_painter.fillRect(laidOut.background.translated(x, y), m_backgroundColour);
    m_painter.setPen(m_textColour);
    // A static text stands by the top of its line: placed there, its baseline falls where a
    // drawn text's falls at the whole-pixel ascent.
    m_painter.drawStaticText(QPointF(x, y + m_ascent - m_ascentF), laidOut.text);
}

const DeviceContext::LaidOutText& DeviceContext::LaidOut(std::string_view text) {
    // The charts write the same few texts on every paint (card letters, numbers, captions); each
    // is measured and shaped once, for every context of the program's one font.
    thread_local std::unordered_map<std::string, LaidOutText> cache;
    const auto found = cache.find(std::string(text));
    if (found != cache.end()) return found->second;
    if (cache.size() >= kTextsKept) cache.clear();
    const QString s = ToQString(text);
    QStaticText laidOut(s);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    laidOut.prepare(QTransform(), m_font);
    // The background covers the text's advance and also any ink that reaches past it (the
    // smoothed edge of a "T" or a "J"), so that drawing a text again over itself is the same.
    const QFontMetrics metrics(m_font);
    const QRect background = QRect(0, 0, metrics.horizontalAdvance(s), m_height)
                                 .united(metrics.boundingRect(s).translated(0, m_ascent));
    return cache.emplace(std::string(text), LaidOutText{std::move(laidOut), background})
        .first->second;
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
    if (style == PenStyle::Dotted && width == 1 && (dx == 0 || dy == 0)) {
        // The dotted guides of the charts: every other pixel of a row or a column.
        const int dots = (std::max(dx, dy) + 1) / 2;
        const int span = 2 * dots - 1;
        const bool vertical = dx == 0;
        const int left = x2 >= x1 ? x1 : x1 - (span - 1);
        const int top = y2 >= y1 ? y1 : y1 - (span - 1);
        if (DrawDottedStraight(p, left, top, span, vertical, colour)) return;
    }
    for (const QRect& r : CoverOf(LinePixels(x1, y1, x2, y2, style), width)) p.fillRect(r, colour);
}

bool SolidLineCovers(const Segment& s, int width, int x, int y) {
    for (const QPoint& pixel : LinePixels(s.x1, s.y1, s.x2, s.y2, PenStyle::Solid)) {
        if (PenSquare(pixel.x(), pixel.y(), width).contains(x, y)) return true;
    }
    return false;
}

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
    const QRect inner = outline.adjusted(after + 1, after + 1, -before - 1, -before - 1);
    if (!inner.isValid()) {
        p.fillRect(outer, colour);
        return;
    }
    // The border as four strips around the inside, so that no pixel is painted twice: a panel is
    // often the whole window.
    p.fillRect(QRect(outer.topLeft(), QPoint(outer.right(), inner.top() - 1)), colour);
    p.fillRect(QRect(QPoint(outer.left(), inner.bottom() + 1), outer.bottomRight()), colour);
    p.fillRect(QRect(QPoint(outer.left(), inner.top()), QPoint(inner.left() - 1, inner.bottom())),
               colour);
    p.fillRect(QRect(QPoint(inner.right() + 1, inner.top()), QPoint(outer.right(), inner.bottom())),
               colour);
    p.fillRect(inner, kLightGrey);
}

void DrawPicture(DeviceContext& dc, int x, int y, const Picture& picture) {
    if (picture) dc.Painter().drawImage(QPoint(x, y), picture.Image());
}

void CardGlyph(DeviceContext& dc, const ScreenPictures& pictures, int code, int x, int y, int gap) {
    if (!IsCard(code)) return;
    dc.SetTextColor(CardColour(code));
    dc.TextOut(x, y, std::string(1, RankLetter(code)));
    DrawPicture(dc, x + gap, y + 3, pictures.SuitPictureOf(code));
}

void CardAxis(DeviceContext& dc, const ScreenPictures& pictures, int highlight) {
    for (int code = 1; code <= kDeckSize; ++code) {
        dc.SetTextColor(code == highlight ? kYellow : CardColour(code));
        dc.TextOut(CardLetterX(code), kAxisLetterY, std::string(1, RankLetter(code)));
        DrawPicture(dc, CardColumnLeft(code), kAxisSuitY, pictures.SuitPictureOf(code));
    }
}

void CardChartFrame(DeviceContext& dc, const ScreenPictures& pictures, int highlight) {
    constexpr Box kPanel{1, 1, 637, 439};
    constexpr Segment kCardAxisLine{38, 357, 630, 357};
    constexpr Segment kCountAxisLine{40, 5, 40, 356};
    constexpr int kFrameWidth = 3;
    constexpr int kAxisWidth = 3;
    DrawPanel(dc, kPanel, kFrameWidth, kRed);
    DrawLine(dc, kCardAxisLine, PenStyle::Solid, kAxisWidth, kDarkGreen);
    CardAxis(dc, pictures, highlight);
    DrawLine(dc, kCountAxisLine, PenStyle::Solid, kAxisWidth, kDarkGreen);
}

void DrawBarChart(DeviceContext& dc, const BarChart& chart, const BarChartInk& ink) {
    constexpr int kTickWidth = 1;
    constexpr int kBarWidth = 3;
    constexpr int kGuideWidth = 1;
    dc.SetTextColor(ink.labels);
    for (const ScaleMark& mark : chart.marks) {
        if (mark.label) dc.TextOut(*mark.label);
        DrawLine(dc, mark.tick, PenStyle::Solid, kTickWidth, ink.ticks);
    }
    dc.TextOut(chart.baselineLabel);
    for (int c = kDeckSize; c >= 1; --c) {
        const std::optional<CardBar>& b = chart.bars[static_cast<std::size_t>(c)];
        if (!b) continue;
        DrawLine(dc, b->bar, PenStyle::Solid, kBarWidth, ink.bars);
        if (b->guide) DrawLine(dc, *b->guide, PenStyle::Dotted, kGuideWidth, kMagenta);
    }
}

}  // namespace tarvex
