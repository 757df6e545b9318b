/*
 * Paints one bar per card against an axis of counts for the period chosen in the shared state, and
 * gives a card's count and chance when the pointer is over its column. Paint and ToolTipAt each
 * work out the figures again from the current window and period, so no stored figures can go
 * stale. Tick and bar rows arrive already measured from kChartBaseline.
 */
#include "analyses/frequency_screen.h"

#include <algorithm>

#include "analyses/chance.h"
#include "analyses/frequency.h"
#include "history/card_columns.h"
#include "shell/colours.h"

namespace tarvex {

namespace {

// Indexed by period - 1, so the captions must stay in the order of periods 1 to 5.
constexpr const char* kPeriodCaptions[] = {
    "Past 2 Years (208 Draws)", "Past Year (104 Draws)",   "Past 6 Months (52 Draws)",
    "Past 3 Months (26 Draws)", "Past 6 Weeks (12 Draws)",
};

constexpr int kExitX = 527;
constexpr int kExitY = 395;
constexpr int kExitWidth = 105;
constexpr int kExitHeight = 40;

// A card's column answers from the top of the count axis down to the foot of its suit picture.
constexpr int kColumnTop = 5;
constexpr int kColumnBottom = 388;

constexpr int kCaptionX = 450;
constexpr int kCaptionY = 5;
constexpr int kLabelX = 8;
constexpr int kLabelAboveTick = 8;  // a label's top stands this far above its tick
constexpr int kBaselineLabelY = 350;
constexpr int kNumberWidth = 3;
constexpr int kLongTickLeft = 35;
constexpr int kShortTickLeft = 37;
constexpr int kTickRight = 39;
constexpr int kTickWidth = 1;
constexpr int kBarWidth = 3;
constexpr int kGuideLeft = 41;
constexpr int kGuideWidth = 1;

}  // namespace

FrequencyAnalyzerScreen::FrequencyAnalyzerScreen(AnalyzerScreen& parent, const ScreenRow& row,
                                                 AnalyzerState& state)
    : AnalyzerScreen(&parent, row, state) {
    // Paint hands these pictures to CardChartFrame, so the suits are loaded before the first
    // paint.
    Pictures().LoadSuits(PictureScale());
    AddPeriodButtons();
    AddButton(cmExit, "Exit", kExitX, kExitY, kExitWidth, kExitHeight);
}

void FrequencyAnalyzerScreen::Paint(DeviceContext& dc) const {
    const AnalyzerState& state = Shared();
    const int period = state.WindowPeriod();
    CardChartFrame(dc, Pictures());
    dc.SetTextColor(kDarkRed);
    dc.TextOut(kCaptionX, kCaptionY, kPeriodCaptions[period - 1]);

    const FrequencyFigures f = Frequencies(state.Record().Window(), period);

    dc.SetTextColor(kDarkBlue);
    // With counts from 10 to 30 the scale is 331 / 20 = 16 pixels per count and the step is 2, so
    // 12 gets a label and a long line, 11 a short line alone.
    for (const ChartTick& tick : f.ticks) {
        if (tick.labelled) {
            dc.TextOut(kLabelX, tick.y - kLabelAboveTick, PaddedNumber(tick.value, kNumberWidth));
        }
        const int left = tick.labelled ? kLongTickLeft : kShortTickLeft;
        DrawLine(dc, left, tick.y, kTickRight, tick.y, PenStyle::Solid, kTickWidth, kDarkMagenta);
    }
    dc.TextOut(kLabelX, kBaselineLabelY, PaddedNumber(f.lowest, kNumberWidth));

    // Going down from card 52, a bar is drawn after the guides of higher cards and so covers any
    // that cross its column.
    for (int c = kDeckSize; c >= 1; --c) {
        const int x = CardColumnX(c);
        const int top = f.barTop[c];
        DrawLine(dc, x, kChartBaseline, x, top, PenStyle::Solid, kBarWidth, kDarkMagenta);
        // A card at the lowest count has only a stub, and its value is already printed beside the
        // baseline.
        if (f.counts[c] != f.lowest) {
            DrawLine(dc, kGuideLeft, top, x, top, PenStyle::Dotted, kGuideWidth, kMagenta);
        }
    }
}

QString FrequencyAnalyzerScreen::ToolTipAt(int x, int y) const {
    const int card = CardAtX(x);
    if (card == 0 || y < kColumnTop || y > kColumnBottom) return {};
    const AnalyzerState& state = Shared();
    const int period = state.WindowPeriod();
    const FrequencyFigures f = Frequencies(state.Record().Window(), period);
    const int count = f.counts[static_cast<std::size_t>(card)];
    const int draws = std::min(PeriodLength(period), state.TotalDraws());
    return QString("%1: drawn %2 %3 in the last %4 draws\n%5")
        .arg(QString::fromStdString(CardName(card)))
        .arg(count)
        .arg(count == 1 ? "time" : "times")
        .arg(PeriodLength(period))
        .arg(QString::fromStdString(ChanceInWords(CardChance(count, draws), "periods")));
}

}  // namespace tarvex
