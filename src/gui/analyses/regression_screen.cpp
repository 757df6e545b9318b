/*
 * Paints the regression of the tested card: a row of texts and a trend line per period, over the
 * lines of the draws that hold the card. Paint, ToolTipAt, Elements and FiguresCsv each compute
 * the figures anew from the shared window and testedCard, so they follow a change of card without
 * any cached state. The hit test for tooltips depends on the order in which Paint lays the lines
 * over one another. The tooltips give unrounded values, while the CSV is taken from the painted
 * texts.
 */
#include "gui/analyses/regression_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/analyses/regression.h"
#include "core/history/calendar.h"
#include "core/history/csv_line.h"
#include "gui/shell/colours.h"

namespace tarvex {

namespace {

constexpr int kBottomTextY = 375;
constexpr int kTitleX = 230;
constexpr int kTwoYearsBackX = 7;
constexpr int kPresentX = 569;
constexpr int kHeaderY = 3;
constexpr int kPeriodColumnX = 10;
constexpr int kTestedCardLabelX = 500;
constexpr int kTestedCardX = 590;
constexpr int kTestedCardGap = 10;

constexpr ChartRect kPanel{1, 1, 637, 439};
constexpr int kFrameWidth = 3;

constexpr int kTickWidth = 2;
constexpr int kDrawingLineWidth = 2;
constexpr int kRegressionLineWidth = 3;

// The rows of figures stand this far apart, one per period.
constexpr int kRowHeight = 15;
// From the period's name to the end of "{9.62%}".
constexpr int kRowLeft = kRegressionNameX;
constexpr int kRowRight = 630;

constexpr int kShareDecimals = 6;
constexpr int kSlopeDecimals = 8;
// The tooltip shows this as 0.096154.
constexpr double kExpectedShare = 5.0 / 52.0;  // a given card among five drawn from 52

const QColor& PeriodColour(int period) {
    // Periods count from 1, so period 1 takes kBlue and period 5 kMagenta. The index is not
    // checked: a period outside 1 to kPeriods would read beyond the array.
    static const QColor* const kColours[kPeriods] = {&kBlue, &kDarkGreen, &kGrey, &kRed, &kMagenta};
    return *kColours[period - 1];
}

QString ToolTipOfRegressionLine(const RegressionPeriod& p, const QString& card) {
    // The sign of the unrounded slope decides, so a slope of 0.000000001 is printed as 0.00000000
    // and still called rising; only an exact zero is flat.
    const char* trend = p.slope > 0   ? "rising: drawn more often lately"
                        : p.slope < 0 ? "falling: drawn less often lately"
                                      : "flat";
    return QString("%1, regression line of %2: factor %3 (slope %4 per draw), %5")
        .arg(QString::fromStdString(p.name), card)
        .arg(QString::fromStdString(p.factor).trimmed())
        .arg(p.slope, 0, 'f', kSlopeDecimals)
        .arg(trend);
}

QString ToolTipOfDrawingLine(const DrawRecord& record, int row, const QString& card) {
    return QString("%1: %2 drawn (row %3 of the 208 newest draws)")
        .arg(QString::fromStdString(DrawDateText(record.ArchiveIndexOfRow(row))), card)
        .arg(row);
}

// The unrounded values behind a period's row of texts.
QString ToolTipOfRow(const RegressionPeriod& p, const QString& card) {
    QString text = QString("%1: %2 drawn in %3 of the last %4 draws (share %5, expected %6)")
                       .arg(QString::fromStdString(p.name), card)
                       .arg(p.drawnCount)
                       .arg(p.length)
                       .arg(p.meanY, 0, 'f', kShareDecimals)
                       .arg(kExpectedShare, 0, 'f', kShareDecimals);
    text += QString("; slope %1 per draw").arg(p.slope, 0, 'f', kSlopeDecimals);
    // A correlation divides by the spread of both variables. When the card is in none or in all of
    // the period's draws, its values do not vary, the spread is zero and there is nothing to
    // print.
    if (p.hasCorrelation) {
        text += QString("; correlation %1").arg(p.correlation, 0, 'f', kShareDecimals);
    } else {
        text += QString("; no correlation, since it was drawn in %1 of them")
                    .arg(p.drawnCount == 0 ? "none" : "all");
    }
    return text;
}

// A text of the row without its padding and its brackets: "{ 0.130%}" becomes "0.130".
std::string Unpadded(std::string_view text, std::string_view open = {},
                     std::string_view close = {}) {
    // The brackets go before the spaces because the padding sits inside them: "{ 0.130%}" first
    // becomes " 0.130". The default empty open and close match any text and remove nothing, which
    // leaves just the trimming.
    if (text.starts_with(open)) text.remove_prefix(open.size());
    if (text.ends_with(close)) text.remove_suffix(close.size());
    const std::size_t first = text.find_first_not_of(' ');
    // A text of nothing but spaces becomes an empty field. Without this test, substr would be
    // called with npos and throw.
    if (first == std::string_view::npos) return {};
    // For " 0.130" the first non-space is at 1 and the last at 5, so the length is 5 - 1 + 1 = 5.
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

QRect RowRect(const RegressionPeriod& p) {
    return QRect(kRowLeft, p.textY, kRowRight - kRowLeft, kRowHeight);
}

// The pixels a line of `width` may cover.
QRect LineRect(const ChartLine& l, int width) {
    // Rounded up, so the box is never too narrow: width 3 reaches 2 pixels to each side, width 2
    // reaches 1.
    const int reach = (width + 1) / 2;
    // The ends are sorted because a line may rise or fall. A QRect built from two points includes
    // both, so a vertical line is one pixel wide before the adjustment and three wide with a reach
    // of 1.
    return QRect(QPoint(std::min(l.x1, l.x2), std::min(l.y1, l.y2)),
                 QPoint(std::max(l.x1, l.x2), std::max(l.y1, l.y2)))
        .adjusted(-reach, -reach, reach, reach);
}

// Over a regression line: its period and factor; over a drawing line: the draw's date.
QString ToolTipOfLines(const RegressionFigures& f, const DrawRecord& record, int x, int y) {
    const QString card = QString::fromStdString(CardName(f.testedCard));
    // The regression lines lie over the drawing lines, a later period's over an earlier one's.
    for (auto p = f.periods.rbegin(); p != f.periods.rend(); ++p) {
        if (SolidLineCovers(p->line, kRegressionLineWidth, x, y)) {
            return ToolTipOfRegressionLine(*p, card);
        }
    }
    // The figures hold one drawing line per draw with the card, but a drawn flag for each window
    // row. The line index therefore moves on drawn rows alone: with the card in rows 3 and 7
    // first, drawingLines[0] belongs to row 3 and drawingLines[1] to row 7.
    std::size_t line = 0;
    for (int k = 1; k <= kWindowRows && line < f.drawingLines.size(); ++k) {
        if (!f.drawn[static_cast<std::size_t>(k)]) continue;
        // The index must advance on a miss too, or later lines would be paired with the wrong
        // dates.
        if (SolidLineCovers(f.drawingLines[line++], kDrawingLineWidth, x, y)) {
            return ToolTipOfDrawingLine(record, k, card);
        }
    }
    return {};
}

}  // namespace

RegressionAnalyzerScreen::RegressionAnalyzerScreen(AnalyzerScreen& parent, const ScreenRow& row,
                                                   AnalyzerState& state)
    : AnalyzerScreen(&parent, row, state) {
    Pictures().LoadSuits(PictureScale());
    AddCardButtons("Card DOWN", cmExit);
}

void RegressionAnalyzerScreen::Paint(DeviceContext& dc) const {
    const AnalyzerState& state = Shared();
    const int card = state.testedCard;
    DrawPanel(dc, kPanel, kFrameWidth, kRed);
    dc.SetTextColor(kDarkRed);
    dc.TextOut(kTitleX, kBottomTextY, "Frequency and Regression Chart");
    CardGlyph(dc, Pictures(), card, kTestedCardX, kHeaderY, kTestedCardGap);
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(kPeriodColumnX, kHeaderY, "Tested Time-Period");
    dc.TextOut(kTwoYearsBackX, kBottomTextY, "<-Two Years Back");
    dc.TextOut(kPresentX, kBottomTextY, "Present->");
    dc.TextOut(kTestedCardLabelX, kHeaderY, "Tested Card:");

    const RegressionFigures f = Regression(state.Record().Window(), card);
    for (const ChartLine& tick : f.timeTicks)
        DrawLine(dc, tick, PenStyle::Solid, kTickWidth, kDarkBlue);
    for (const ChartLine& line : f.drawingLines) {
        DrawLine(dc, line, PenStyle::Solid, kDrawingLineWidth, kDarkMagenta);
    }
    // Painted after the drawing lines and in period order, so a later period's line covers an
    // earlier one's. ToolTipOfLines searches in the reverse order to name the line on top; change
    // both together.
    for (const RegressionPeriod& p : f.periods) {
        const QColor& colour = PeriodColour(p.period);
        const int y = p.textY;
        dc.SetTextColor(colour);
        dc.TextOut(kRegressionNameX, y, p.name);
        dc.TextOut(kRegressionCorLabelX, y, "Cor=");
        dc.TextOut(kRegressionCorrelationX, y, p.correlationText);
        dc.TextOut(kRegressionPercentX, y, p.percent);
        dc.TextOut(kRegressionFactorLabelX, y, "Reg.Factor=");
        dc.TextOut(kRegressionFactorX, y, p.factor);
        dc.TextOut(kRegressionFreqLabelX, y, "Freq=");
        dc.TextOut(kRegressionFrequencyX, y, p.frequency);
        dc.TextOut(kRegressionExpectedX, y, kExpectedFrequencyText);
        DrawLine(dc, p.line, PenStyle::Solid, kRegressionLineWidth, colour);
    }
}

// An empty string means that neither a line nor a row of figures lies under the point.
QString RegressionAnalyzerScreen::ToolTipAt(int x, int y) const {
    const AnalyzerState& state = Shared();
    const RegressionFigures f = Regression(state.Record().Window(), state.testedCard);
    // The lines are drawn over the rows: where one crosses a row, it answers.
    const QString line = ToolTipOfLines(f, state.Record(), x, y);
    if (!line.isEmpty()) return line;
    const QString card = QString::fromStdString(CardName(state.testedCard));
    for (const RegressionPeriod& p : f.periods) {
        if (RowRect(p).contains(x, y)) return ToolTipOfRow(p, card);
    }
    return {};
}

std::vector<ScreenElement> RegressionAnalyzerScreen::Elements() const {
    const AnalyzerState& state = Shared();
    const RegressionFigures f = Regression(state.Record().Window(), state.testedCard);
    const QString card = QString::fromStdString(CardName(f.testedCard));
    std::vector<ScreenElement> elements;
    const auto add = [&elements, &card](QRect rect, ElementKind kind, const QString& tip) {
        ScreenElement e;
        e.rect = rect;
        e.kind = kind;
        e.toolTip = tip;
        e.name = NameStartingWith(card, tip);
        elements.push_back(std::move(e));
    };
    // The rows of figures, then the regression lines, then the draws of the card oldest first.
    for (const RegressionPeriod& p : f.periods)
        add(RowRect(p), ElementKind::kRow, ToolTipOfRow(p, card));
    for (const RegressionPeriod& p : f.periods) {
        // The rectangle bounds the whole line, so for a slanted one it takes in points beside the
        // stroke. ToolTipAt asks SolidLineCovers instead, and can answer differently within the
        // same rectangle.
        add(LineRect(p.line, kRegressionLineWidth), ElementKind::kLine,
            ToolTipOfRegressionLine(p, card));
    }
    // Lines and window rows are paired as in ToolTipOfLines: the index advances on drawn rows
    // alone.
    std::size_t line = 0;
    for (int k = 1; k <= kWindowRows && line < f.drawingLines.size(); ++k) {
        if (!f.drawn[static_cast<std::size_t>(k)]) continue;
        add(LineRect(f.drawingLines[line++], kDrawingLineWidth), ElementKind::kLine,
            ToolTipOfDrawingLine(state.Record(), k, card));
    }
    return elements;
}

QString RegressionAnalyzerScreen::StatusText() const {
    return "Tested card: " + QString::fromStdString(CardName(Shared().testedCard));
}

std::string RegressionAnalyzerScreen::FiguresCsv() const {
    const RegressionFigures f = Regression(Shared().Record().Window(), Shared().testedCard);
    std::string csv = CsvLine({"period", "factor", "correlation", "percent", "frequency"});
    for (const RegressionPeriod& p : f.periods) {
        // These are the texts as painted, rounded and freed of padding and signs: a percent of
        // "{9.62%}" is written as 9.62.
        csv += CsvLine({std::to_string(p.period), Unpadded(p.factor), Unpadded(p.correlationText),
                        Unpadded(p.percent, "{", "%}"), Unpadded(p.frequency, {}, "%")});
    }
    return csv;
}

}  // namespace tarvex
