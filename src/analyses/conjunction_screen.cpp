/*
 * Shows the conjunction chart and answers clicks and hovering on its card columns. A click only
 * stores a pick in the shared analyzer state and asks for a refresh; Paint then turns the pick
 * into the tested card, writes that back to the state and draws the figures Conjunction returns.
 * The tooltip works out the same card and period for itself, so that it agrees with the chart.
 */
#include "analyses/conjunction_screen.h"

#include <algorithm>

#include "analyses/conjunction.h"
#include "history/card_columns.h"
#include "shell/analyzer_state.h"
#include "shell/colours.h"

namespace tarvex {

namespace {

constexpr int kExitX = 527;
constexpr int kExitY = 395;
constexpr int kExitWidth = 105;
constexpr int kExitHeight = 40;

constexpr int kHeaderGap = 12;  // from the tested card's letter to its suit picture
// The framed panel and the two axes of the card charts.
constexpr ChartRect kPanel{1, 1, 637, 439};
constexpr int kFrameWidth = 3;
constexpr ChartLine kCardAxisLine{38, 357, 630, 357};
constexpr ChartLine kCountAxisLine{40, 5, 40, 356};
constexpr int kAxisWidth = 3;
constexpr int kGuideWidth = 1;
constexpr int kBarWidth = 3;
constexpr int kTickWidth = 1;

void DrawText(DeviceContext& dc, const ChartText& t) { dc.TextOut(t.x, t.y, t.text); }

void DrawChartLine(DeviceContext& dc, const ChartLine& l, PenStyle style, int width,
                   const QColor& colour) {
    DrawLine(dc, l.x1, l.y1, l.x2, l.y2, style, width, colour);
}

// The card the chart is about: a pending pick names it, otherwise the tested card stands.
int ChartCard(const AnalyzerState& state) {
    // The pick holds an x position, not a card; 0 comes back when no pick is pending.
    const int picked = CardOfConjunctionPick(state.conjunctionPick.x);
    return picked != 0 ? picked : state.testedCard;
}

// Period 6 belongs to the skipping table alone; this chart reads only the five window periods.
int ChartPeriod(const AnalyzerState& state) { return std::clamp(state.period, 1, kPeriods); }

QString ToolTipOfCard(const ConjunctionFigures& f, int card, int period) {
    const QString tested = QString::fromStdString(CardName(f.testedCard));
    if (card == f.testedCard) {
        return QString("%1: the tested card, drawn in %2 of the last %3 draws")
            .arg(tested)
            .arg(f.drawn)
            .arg(PeriodLength(period));
    }
    // The two-string arg call fills %1 and both places of %2 at once. Each later call fills the
    // lowest number still left, so the values must follow in the order %3, %4, %5.
    return QString("%1: drawn with %2 in %3 of the last %4 draws (%2 was drawn in %5)")
        .arg(QString::fromStdString(CardName(card)), tested)
        .arg(f.counts[static_cast<std::size_t>(card)])
        .arg(PeriodLength(period))
        .arg(f.drawn);
}

}  // namespace

ConjunctionAnalyzerScreen::ConjunctionAnalyzerScreen(AnalyzerScreen& parent, const ScreenRow& row)
    : AnalyzerScreen(&parent, row) {
    // The state outlives this screen, so a pick left from an earlier visit would otherwise
    // override the tested card at the first paint.
    State().conjunctionPick = {kNoConjunctionPick, 0};
    Pictures().LoadSuits(PictureScale());
    AddPeriodButtons();
    AddButton(cmExit, "Exit", kExitX, kExitY, kExitWidth, kExitHeight);
}

void ConjunctionAnalyzerScreen::Paint(DeviceContext& dc) {
    AnalyzerState& state = State();
    const int period = ChartPeriod(state);
    DrawPanel(dc, kPanel.left, kPanel.top, kPanel.right, kPanel.bottom, kFrameWidth, kRed);
    DrawChartLine(dc, kCardAxisLine, PenStyle::Solid, kAxisWidth, kDarkGreen);
    // A pick stays pending until the next click, so every repaint derives the same card again.
    state.testedCard = ChartCard(state);
    const int card = state.testedCard;
    CardAxis(dc, Pictures(), card);
    DrawChartLine(dc, kCountAxisLine, PenStyle::Solid, kAxisWidth, kDarkGreen);

    // Worked out anew at each paint, so a changed card, period or record needs no stored figures
    // brought up to date.
    const ConjunctionFigures f = Conjunction(state.record->Window(), card, period);
    dc.SetTextColor(kDarkRed);
    DrawText(dc, f.caption);

    CardGlyph(dc, Pictures(), card, kConjunctionLetterX, kConjunctionHeaderY, kHeaderGap);
    dc.SetTextColor(kYellow);
    DrawText(dc, f.drawnText);
    // This colour also serves the times word, the labels of the marks and the baseline label
    // below, so a new colour set in between would change them too.
    dc.SetTextColor(kDarkMagenta);
    dc.TextOut(kConjunctionCardLabelX, kConjunctionHeaderY, "Card:");
    dc.TextOut(kConjunctionDrawnLabelX, kConjunctionHeaderY, "Drawn:");
    DrawText(dc, f.times);

    for (const ScaleMark& mark : f.marks) {
        DrawText(dc, mark.label);
        DrawChartLine(dc, mark.tick, PenStyle::Solid, kTickWidth, kDarkMagenta);
    }
    DrawText(dc, f.baselineLabel);

    for (const CardBar& b : f.bars) {
        DrawChartLine(dc, b.bar, PenStyle::Solid, kBarWidth, kDarkBlue);
        // Drawn after its bar, so the guide lies on top where the two meet at the bar's upper end.
        if (b.guided) DrawChartLine(dc, b.guide, PenStyle::Dotted, kGuideWidth, kMagenta);
    }
}

void ConjunctionAnalyzerScreen::LeftButtonDown(int x, int y) {
    AnalyzerState& state = State();
    // A click outside the columns is stored as well and clears the pending pick. The chart doesn't
    // change by that, because Paint has already copied the picked card into testedCard, so no
    // refresh is needed.
    state.conjunctionPick = {ConjunctionPickTest(x, y), y};
    if (state.conjunctionPick.x != kNoConjunctionPick) RefreshScreen();
}

QString ConjunctionAnalyzerScreen::ToolTipAt(int x, int y) {
    // The columns a click would pick from.
    const int card = ConjunctionPickCard(x, y);
    // Card 0 means that the point is off the pickable columns, and the empty string gives no
    // tooltip there.
    if (card == 0) return {};
    const AnalyzerState& state = State();
    const int period = ChartPeriod(state);
    // ChartCard is asked rather than testedCard read, because a fresh pick reaches testedCard only
    // at the next paint. Unlike Paint, this leaves the state as it is.
    return ToolTipOfCard(Conjunction(state.record->Window(), ChartCard(state), period), card,
                         period);
}

}  // namespace tarvex
