// Drawing in the screens' 640 by 440 client coordinates. The pixel rules live here, once:
// - a line covers the pixels from its first point up to, but not including, its second point; a
//   pen of width w paints a w by w square around each of them (offsets -w/2 .. (w-1)/2, so odd
//   widths are centred and an even width leans one pixel up and left);
// - a dotted pen paints every other pixel, beginning with the first;
// - a rectangle's outline runs through (left, top) and (right - 1, bottom - 1); its border is
//   centred on the outline by the same offsets, and a panel is filled light grey inside it;
// - text is placed by its top left corner, on an opaque background of the context's colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QStaticText>
#include <string_view>

#include "core/history/bar_chart.h"
#include "core/history/layout.h"
#include "gui/shell/colours.h"
#include "gui/shell/pictures.h"

namespace tarvex {

enum class PenStyle { Solid = 0, Dotted = 2 };

// A painter on a window's surface, with the text background opaque light grey and the system
// font selected. Painting outside paint goes through one of these too.
class DeviceContext {
public:
    DeviceContext(QImage& surface, const QRegion& clip);

    QPainter& Painter() { return m_painter; }
    void SetTextColor(const QColor& colour) { m_textColour = colour; }
    void SetBackgroundColor(const QColor& colour) { m_backgroundColour = colour; }

    // The text with its top left corner at (x, y), background filled behind it.
    void TextOut(int x, int y, std::string_view text);
    void TextOut(const PlacedText& t) { TextOut(t.x, t.y, t.text); }

private:
    struct LaidOutText {
        QStaticText text;
        QRect background;  // from the text's top left corner
    };
    const LaidOutText& LaidOut(std::string_view text);

    QPainter m_painter;
    QFont m_font;
    int m_ascent = 0;
    int m_height = 0;
    qreal m_ascentF = 0;
    QColor m_textColour{0, 0, 0};
    QColor m_backgroundColour = kLightGrey;
};

void DrawLine(DeviceContext& dc, int x1, int y1, int x2, int y2, PenStyle style, int width,
              const QColor& colour);
void DrawPanel(DeviceContext& dc, int left, int top, int right, int bottom, int width,
               const QColor& colour);
void DrawFrame(DeviceContext& dc, int left, int top, int right, int bottom, int width,
               const QColor& colour);
void DrawPicture(DeviceContext& dc, int x, int y, const Picture& picture);

// The same, for the geometry a figure hands its screen.
inline void DrawLine(DeviceContext& dc, const Segment& s, PenStyle style, int width,
                     const QColor& colour) {
    DrawLine(dc, s.x1, s.y1, s.x2, s.y2, style, width, colour);
}
inline void DrawPanel(DeviceContext& dc, const Box& b, int width, const QColor& colour) {
    DrawPanel(dc, b.left, b.top, b.right, b.bottom, width, colour);
}
inline void DrawFrame(DeviceContext& dc, const Box& b, int width, const QColor& colour) {
    DrawFrame(dc, b.left, b.top, b.right, b.bottom, width, colour);
}

// Whether a solid line of `width` that DrawLine draws along `s` covers pixel (x, y): what answers
// a pointer over the line.
bool SolidLineCovers(const Segment& s, int width, int x, int y);

// The rank letter in the card's colour at (x, y), its suit picture at (x + gap, y + 3).
void CardGlyph(DeviceContext& dc, const ScreenPictures& pictures, int code, int x, int y, int gap);

// The 52 labels under a card chart: letters at (11i + 51, 363), suits at (11i + 50, 378).
// `highlight`, when 1..52, is drawn in yellow.
void CardAxis(DeviceContext& dc, const ScreenPictures& pictures, int highlight = 0);

// The frame every card chart stands in: the red panel (1,1)-(637,439), the card axis line at
// y 357 with the card row under it (`highlight` as in CardAxis), and the count axis at x 40.
void CardChartFrame(DeviceContext& dc, const ScreenPictures& pictures, int highlight = 0);

// The colours of one bar chart: its scale's numbers, its ticks and its bars. Guides are dotted
// magenta on every chart.
struct BarChartInk {
    QColor labels;
    QColor ticks;
    QColor bars;
};

// What a card chart's figure gives inside its frame: the scale's marks bottom up (each label, then
// its tick, 1 wide), the baseline's label, then the bars (3 wide) from card 52 down to 1, each
// with its guide (1 wide).
void DrawBarChart(DeviceContext& dc, const BarChart& chart, const BarChartInk& ink);

}  // namespace tarvex
