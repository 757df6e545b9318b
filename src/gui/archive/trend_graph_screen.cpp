/*
 * Turns the record, the picked draw and the tested card into a line of points over a grid, and
 * offers those points as pointer elements and CSV rows. TrendGraph does the arithmetic; Paint,
 * Elements and FiguresCsv each call it with the same three shared values and hold no result
 * between calls. A change of card or pick therefore shows as soon as they run again.
 */
#include "gui/archive/trend_graph_screen.h"

#include "core/archive/trend_graph.h"
#include "core/history/calendar.h"
#include "core/history/csv_line.h"
#include "gui/shell/colours.h"

namespace tarvex {

namespace {

constexpr int kBorderWidth = 3;
constexpr int kZeroLineWidth = 1;
constexpr int kGridWidth = 1;
constexpr int kTrendLineWidth = 4;

// Where a pointer reads the line: over its columns, anywhere in the chart area.
constexpr int kPointerTop = 3;
// Both ends count, which is why Elements adds 1: rows 3 to 394 make a height of 392.
constexpr int kPointerBottom = 394;
// The keyboard's mark rings a point this far round it.
constexpr int kPointMark = 4;

}  // namespace

TrendGraphScreen::TrendGraphScreen(AnalyzerScreen& parent, const ScreenRow& row,
                                   AnalyzerState& state)
    : AnalyzerScreen(&parent, row, state) {
    Pictures().LoadSuits(PictureScale());
    AddCardButtons("Card DN", cmExitToDateSelection);
}

void TrendGraphScreen::Paint(DeviceContext& dc) const {
    const AnalyzerState& state = Shared();
    const TrendGraphFigures g =
        TrendGraph(state.Record(), state.pickedDraw.calendarCursor, state.testedCard);

    DrawPanel(dc, 1, 1, 637, 439, kBorderWidth, kRed);
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(500, 5, "Tested Card:");
    dc.TextOut(94, 5, "From:");
    dc.TextOut(111, 20, "To:");
    dc.SetTextColor(kDarkMagenta);
    dc.TextOut(g.countText);
    dc.TextOut(g.fromText);
    dc.TextOut(g.toText);
    CardGlyph(dc, Pictures(), g.testedCard, g.glyphX, g.glyphY, g.glyphGap);

    dc.SetTextColor(kBlue);
    const Segment& zero = g.zeroLine;
    // The zero line and the grid go down before the trend line, so the thick red line stays
    // unbroken where they cross.
    DrawLine(dc, zero, PenStyle::Solid, kZeroLineWidth, kBlue);
    dc.TextOut(g.zeroLabel);
    for (const TrendGridLine& grid : g.grid) {
        const Segment& s = grid.line;
        DrawLine(dc, s, PenStyle::Dotted, kGridWidth, kYellow);
        dc.TextOut(grid.label);
    }

    // Each segment runs from the end of the one before, and the first from the start position,
    // which is not itself in `points`. So n points give n segments, and an empty list draws
    // nothing.
    int x = g.startX;
    int y = g.startY;
    for (const TrendPoint& p : g.points) {
        DrawLine(dc, x, y, p.x, p.y, PenStyle::Solid, kTrendLineWidth, kRed);
        x = p.x;
        y = p.y;
    }
}

std::vector<ScreenElement> TrendGraphScreen::Elements() const {
    const AnalyzerState& state = Shared();
    const TrendGraphFigures g =
        TrendGraph(state.Record(), state.pickedDraw.calendarCursor, state.testedCard);
    const QString card = QString::fromStdString(CardName(g.testedCard));
    std::vector<ScreenElement> elements;
    for (const TrendPoint& p : g.points) {
        // The point answers over its own column of pixels, anywhere in the chart area.
        ScreenElement e;
        e.rect = QRect(p.x, kPointerTop, 1, kPointerBottom - kPointerTop + 1);
        e.kind = ElementKind::kPoint;
        // The mark is a square centred on the point: for a point at (100, 200) it starts at (96,
        // 196) and is 9 wide and 9 high, covering 96 to 104 across.
        e.mark = QRect(p.x - kPointMark, p.y - kPointMark, 2 * kPointMark + 1, 2 * kPointMark + 1);
        // Only a level above zero needs its sign put in front, as a negative number brings its
        // own: 1.5 reads "+1.50", -1.5 reads "-1.50" and 0 reads "0.00".
        e.toolTip = QString("%1: %2 %3; level %4%5")
                        .arg(QString::fromStdString(DrawDateText(p.drawIndex)))
                        .arg(card)
                        .arg(p.drawn ? "drawn" : "not drawn")
                        .arg(p.gridLevel > 0 ? "+" : "")
                        .arg(p.gridLevel, 0, 'f', 2);
        e.name = NameStartingWith(card, e.toolTip);
        elements.push_back(std::move(e));
    }
    return elements;
}

QString TrendGraphScreen::StatusText() const {
    return "Tested card: " + QString::fromStdString(CardName(Shared().testedCard));
}

std::string TrendGraphScreen::FiguresCsv() const {
    const AnalyzerState& state = Shared();
    const TrendGraphFigures g =
        TrendGraph(state.Record(), state.pickedDraw.calendarCursor, state.testedCard);
    std::string csv = CsvLine({"index", "drawn", "row"});
    for (const TrendPoint& p : g.points) {
        // The `row` column is the point's y on the canvas, the value the line is drawn to, not its
        // grid level.
        csv += CsvLine({std::to_string(p.drawIndex), p.drawn ? "1" : "0", std::to_string(p.y)});
    }
    return csv;
}

}  // namespace tarvex
