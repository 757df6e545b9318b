/*
 * Computes how often each card came up in the record as far as the picked draw, and gives the
 * result as bars, as pointer elements with tool tips and as CSV. Paint, Elements and FiguresCsv
 * each work the figures out anew from the shared record and `calendarCursor`; the screen keeps no
 * copy, so the three agree as long as that state stands. The tool tip adds a chance worked out
 * from the card's count and the number of draws counted.
 */
#include "gui/archive/frequency_chart_screen.h"

#include <string>

#include "core/analyses/chance.h"
#include "core/archive/frequency_chart.h"
#include "core/history/calendar.h"
#include "core/history/card_columns.h"
#include "core/history/csv_line.h"
#include "gui/shell/colours.h"

namespace tarvex {

namespace {

constexpr int kExitX = 403;
constexpr int kExitY = 396;
constexpr int kExitWidth = 230;
constexpr int kExitHeight = 40;

// Where a pointer names a card: over its column, from the top of the chart to its suit picture.
constexpr int kPointerTop = 5;
// The columns end at 389 and the Exit button starts at 396, so the two areas stay apart.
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
    const FrequencyChartFigures f = FrequencyChart(state.Record(), state.pickedDraw.calendarCursor);

    CardChartFrame(dc, Pictures());
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(50, 5, "Number of Times Cards Drawn");
    dc.TextOut(5, 395, "From:");
    dc.TextOut(22, 415, "To:");
    dc.SetTextColor(kBlue);
    dc.TextOut(f.fromText);
    dc.TextOut(f.toText);

    // Drawn last, so the bars lie over the frame and captions wherever they meet.
    DrawBarChart(dc, f.drawing,
                 {.labels = kDarkMagenta, .ticks = kDarkMagenta, .bars = kDarkMagenta});
}

std::vector<ScreenElement> FrequencyChartScreen::Elements() const {
    const AnalyzerState& state = Shared();
    const FrequencyChartFigures f = FrequencyChart(state.Record(), state.pickedDraw.calendarCursor);
    std::vector<ScreenElement> elements;
    // `counts` and `clamped` are indexed by the card number itself, which starts at 1, so entry 0
    // is not read.
    for (int card = 1; card <= kDeckSize; ++card) {
        ScreenElement e;
        e.rect = CardColumnRect(card, kPointerTop, kPointerBottom);
        e.kind = ElementKind::kBar;
        e.toolTip = ToolTipOfCard(f, card);
        e.name = NameStartingWith(QString::fromStdString(CardName(card)), e.toolTip);
        elements.push_back(std::move(e));
    }
    return elements;
}

QString FrequencyChartScreen::ToolTipOfCard(const FrequencyChartFigures& f, int card) {
    const int count = f.counts[static_cast<std::size_t>(card)];
    QString text = QString("%1: drawn %2 %3 in the %4 %5 up to %6")
                       .arg(QString::fromStdString(CardName(card)))
                       .arg(count)
                       .arg(TimesWord(count))
                       .arg(f.drawsCounted)
                       .arg(f.drawsCounted == 1 ? "draw" : "draws")
                       .arg(QString::fromStdString(DrawDateText(f.lastIndex)));
    // A clamped bar is lower than its count calls for; without this remark the number and the bar
    // would seem to disagree.
    if (f.clamped[static_cast<std::size_t>(card)])
        text += "; the bar stops at the top of the chart, short of its count";
    // The noun follows the number: 1 gives "stretches of 1 draw", 50 gives "stretches of 50
    // draws".
    const std::string stretches = "stretches of " + std::to_string(f.drawsCounted) +
                                  (f.drawsCounted == 1 ? " draw" : " draws");
    return text + "\n" +
           QString::fromStdString(
               ChanceInWords(CardChance(count, f.drawsCounted), stretches, kDeckSize));
}

// The counts are written in full, also for a card whose bar is clamped.
std::string FrequencyChartScreen::FiguresCsv() const {
    const AnalyzerState& state = Shared();
    const FrequencyChartFigures f = FrequencyChart(state.Record(), state.pickedDraw.calendarCursor);
    std::string csv = CsvLine({"card", "name", "count"});
    for (int c = 1; c <= kDeckSize; ++c) {
        csv += CsvLine({std::to_string(c), CardName(c),
                        std::to_string(f.counts[static_cast<std::size_t>(c)])});
    }
    return csv;
}

}  // namespace tarvex
