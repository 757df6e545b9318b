#include "analyses/frequency_screen.h"

#include <algorithm>

#include "analyses/frequency.h"
#include "history/card_columns.h"
#include "shell/analyzer_state.h"
#include "shell/colours.h"

namespace tarvex {

namespace {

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

// Period 6 belongs to the skipping table alone; this chart reads only the five window periods.
int ChartPeriod(const AnalyzerState& state) { return std::clamp(state.period, 1, kPeriods); }

}  // namespace

FrequencyAnalyzerScreen::FrequencyAnalyzerScreen(AnalyzerScreen& parent, const ScreenRow& row)
    : AnalyzerScreen(&parent, row) {
    Pictures().LoadSuits(PictureScale());
    AddPeriodButtons();
    AddButton(cmExit, "Exit", kExitX, kExitY, kExitWidth, kExitHeight);
}

void FrequencyAnalyzerScreen::Paint(DeviceContext& dc) {
    const AnalyzerState& state = State();
    const int period = ChartPeriod(state);
    CardChartFrame(dc, Pictures());
    dc.SetTextColor(kDarkRed);
    dc.TextOut(450, 5, kPeriodCaptions[period - 1]);

    const FrequencyFigures f = Frequencies(state.record->Window(), period);

    dc.SetTextColor(kDarkBlue);
    for (const ChartTick& tick : f.ticks) {
        if (tick.labelled) {
            dc.TextOut(8, tick.y - 8, PaddedNumber(tick.value, 3));
            DrawLine(dc, 35, tick.y, 39, tick.y, PenStyle::Solid, 1, kDarkMagenta);
        } else {
            DrawLine(dc, 37, tick.y, 39, tick.y, PenStyle::Solid, 1, kDarkMagenta);
        }
    }
    dc.TextOut(8, 350, PaddedNumber(f.lowest, 3));

    for (int c = kDeckSize; c >= 1; --c) {
        const int x = CardColumnX(c);
        const int top = f.barTop[c];
        DrawLine(dc, x, kChartBaseline, x, top, PenStyle::Solid, 3, kDarkMagenta);
        if (f.counts[c] != f.lowest) DrawLine(dc, 41, top, x, top, PenStyle::Dotted, 1, kMagenta);
    }
}

QString FrequencyAnalyzerScreen::ToolTipAt(int x, int y) {
    const int card = CardAtX(x);
    if (card == 0 || y < kColumnTop || y > kColumnBottom) return {};
    const AnalyzerState& state = State();
    const int period = ChartPeriod(state);
    const FrequencyFigures f = Frequencies(state.record->Window(), period);
    const int count = f.counts[static_cast<std::size_t>(card)];
    return QString("%1: drawn %2 %3 in the last %4 draws")
        .arg(QString::fromStdString(CardName(card)))
        .arg(count)
        .arg(count == 1 ? "time" : "times")
        .arg(PeriodLength(period));
}

}  // namespace tarvex
