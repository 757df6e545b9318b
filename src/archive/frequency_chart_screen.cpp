/*
 * Paints how often each card was drawn from the first archive entry up to the picked draw, and
 * describes the card under the pointer in words. FrequencyChart supplies the ticks, labels and
 * bars already placed; Paint adds the frame, the fixed captions and the lines. Both methods count
 * the archive again on each call, so nothing has to be refreshed when the pick changes.
 */
#include "archive/frequency_chart_screen.h"

#include <string>

#include "analyses/chance.h"
#include "archive/frequency_chart.h"
#include "history/calendar.h"
#include "history/card_columns.h"
#include "shell/colours.h"

namespace tarvex {

namespace {

constexpr int kExitX = 403;
constexpr int kExitY = 396;
constexpr int kExitWidth = 230;
constexpr int kExitHeight = 40;

constexpr int kBarWidth = 3;
constexpr int kTickWidth = 1;
constexpr int kGuideWidth = 1;
constexpr int kTickRight = 39;  // ticks end at the count axis
constexpr int kGuideLeft = 41;  // guides start right of it

// Where a pointer names a card: over its column, from the top of the chart to its suit picture.
constexpr int kPointerTop = 5;
constexpr int kPointerBottom = 389;

}  // namespace

FrequencyChartScreen::FrequencyChartScreen(AnalyzerScreen& parent, const ScreenRow& row,
                                           AnalyzerState& state)
    : AnalyzerScreen(&parent, row, state) {
    Pictures().LoadSuits(PictureScale());
    AddButton(cmExitToDateSelection, "Exit", kExitX, kExitY, kExitWidth, kExitHeight);
}

void FrequencyChartScreen::Paint(DeviceContext& dc) const {
    const AnalyzerState& state = Shared();
    // The cursor goes in as the index of the last entry counted, so it must be at least 0 and
    // below TotalDraws().
    const FrequencyChartFigures f = FrequencyChart(state.Record(), state.pickedDraw.calendarCursor);

    CardChartFrame(dc, Pictures());
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(50, 5, "Number of Times Cards Drawn");
    dc.TextOut(5, 395, "From:");
    dc.TextOut(22, 415, "To:");
    dc.SetTextColor(kBlue);
    dc.TextOut(f.fromText);
    dc.TextOut(f.toText);

    dc.SetTextColor(kDarkMagenta);
    // Below one pixel per count several ticks share a row. At the floor of 0.1 the step is 16 x 10
    // + 1 = 161, which still keeps labels about 16 pixels apart.
    for (const ArchiveChartTick& tick : f.ticks) {
        if (tick.labelled) dc.TextOut(tick.labelX, tick.labelY, tick.label);
        DrawLine(dc, tick.lineLeft, tick.y, kTickRight, tick.y, PenStyle::Solid, kTickWidth,
                 kDarkMagenta);
    }
    dc.TextOut(f.lowestLabel);

    for (int c = kDeckSize; c >= 1; --c) {
        const ArchiveChartBar& bar = f.bars[static_cast<std::size_t>(c)];
        DrawLine(dc, bar.x, kChartBaseline, bar.x, bar.top, PenStyle::Solid, kBarWidth,
                 kDarkMagenta);
        // The guide depends on the count, not the bar's height: at 0.1 pixels per count a card 5
        // above the lowest has a stub at y 356 and still gets its guide.
        if (bar.guide) {
            DrawLine(dc, kGuideLeft, bar.top, bar.x, bar.top, PenStyle::Dotted, kGuideWidth,
                     kMagenta);
        }
    }
}

QString FrequencyChartScreen::ToolTipAt(int x, int y) const {
    const int card = CardAtX(x);
    if (card == 0 || y < kPointerTop || y > kPointerBottom) return {};
    const AnalyzerState& state = Shared();
    const FrequencyChartFigures f = FrequencyChart(state.Record(), state.pickedDraw.calendarCursor);
    const ArchiveChartBar& bar = f.bars[static_cast<std::size_t>(card)];
    const int count = bar.count;
    QString text = QString("%1: drawn %2 %3 in the %4 %5 up to %6")
                       .arg(QString::fromStdString(CardName(card)))
                       .arg(count)
                       .arg(count == 1 ? "time" : "times")
                       .arg(f.drawsCounted)
                       .arg(f.drawsCounted == 1 ? "draw" : "draws")
                       .arg(QString::fromStdString(DrawDateText(f.lastIndex)));
    // A card 4,000 counts above the lowest would need 400 pixels at the 0.1 floor but is cut to
    // 331, so the text warns that the bar understates it.
    if (bar.clamped) text += "; the bar stops at the top of the chart, short of its count";
    const std::string stretches = "stretches of " + std::to_string(f.drawsCounted) +
                                  (f.drawsCounted == 1 ? " draw" : " draws");
    return text + "\n" +
           QString::fromStdString(ChanceInWords(CardChance(count, f.drawsCounted), stretches));
}

}  // namespace tarvex
