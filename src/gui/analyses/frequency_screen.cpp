/*
 * Shows how often each card was drawn in the chosen period, as a bar chart, as one element with a
 * tool tip per card, and as CSV. The methods keep no figures between them: each reads the period
 * from the shared state and calls Frequencies on the record's window again. The tested card plays
 * no part, and the screen handles no clicks of its own, so its elements are not marked as
 * pressable.
 */
#include "gui/analyses/frequency_screen.h"

#include <algorithm>

#include "core/analyses/chance.h"
#include "core/analyses/frequency.h"
#include "core/history/card_columns.h"
#include "core/history/csv_line.h"
#include "gui/shell/colours.h"

namespace tarvex {

namespace {

// In order of period number: period 1 is the two years at index 0, period 5 the six weeks at index
// 4. Reordering the entries would put wrong captions on the figures.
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

}  // namespace

FrequencyAnalyzerScreen::FrequencyAnalyzerScreen(AnalyzerScreen& parent, const ScreenRow& row,
                                                 AnalyzerState& state)
    : AnalyzerScreen(&parent, row, state) {
    Pictures().LoadSuits(PictureScale());
    AddPeriodButtons();
    AddButton(cmExit, "Exit", kExitX, kExitY, kExitWidth, kExitHeight);
}

void FrequencyAnalyzerScreen::Paint(DeviceContext& dc) const {
    const AnalyzerState& state = Shared();
    const int period = state.WindowPeriod();
    CardChartFrame(dc, Pictures());
    dc.SetTextColor(kDarkRed);
    // The period must be 1..5, as the index is not checked here; 0 would read before the array.
    dc.TextOut(kCaptionX, kCaptionY, kPeriodCaptions[period - 1]);

    const FrequencyFigures f = Frequencies(state.Record().Window(), period);
    DrawBarChart(dc, f.drawing, {.labels = kDarkBlue, .ticks = kDarkMagenta, .bars = kDarkMagenta});
}

std::vector<ScreenElement> FrequencyAnalyzerScreen::Elements() const {
    const AnalyzerState& state = Shared();
    const int period = state.WindowPeriod();
    const FrequencyFigures f = Frequencies(state.Record().Window(), period);
    // The chance below is worked out from this number, which depends on the size of the record;
    // the tool tip's "last %4 draws" comes from PeriodLength instead.
    const int draws = DrawsInPeriod(period, state.TotalDraws());
    std::vector<ScreenElement> elements;
    for (int card = 1; card <= kDeckSize; ++card) {
        const int count = f.counts[static_cast<std::size_t>(card)];
        const QString name = QString::fromStdString(CardName(card));
        ScreenElement e;
        e.rect = CardColumnRect(card, kColumnTop, kColumnBottom);
        e.kind = ElementKind::kBar;
        // Each arg fills the lowest number left, so the calls must stay in the order of the
        // markers.
        e.toolTip = QString("%1: drawn %2 %3 in the last %4 draws\n%5")
                        .arg(name)
                        .arg(count)
                        .arg(TimesWord(count))
                        .arg(PeriodLength(period))
                        .arg(QString::fromStdString(
                            ChanceInWords(CardChance(count, draws), "periods", kDeckSize)));
        e.name = NameStartingWith(name, e.toolTip);
        elements.push_back(std::move(e));
    }
    return elements;
}

QString FrequencyAnalyzerScreen::StatusText() const {
    // The same entry that Paint writes above the chart, so the status line and the picture name
    // the same period.
    return kPeriodCaptions[Shared().WindowPeriod() - 1];
}

std::string FrequencyAnalyzerScreen::FiguresCsv() const {
    const FrequencyFigures f = Frequencies(Shared().Record().Window(), Shared().WindowPeriod());
    std::string csv = CsvLine({"card", "name", "count"});
    // A card that was not drawn still gets its row, with count 0, so the CSV has a fixed number of
    // rows whatever the period.
    for (int c = 1; c <= kDeckSize; ++c) {
        csv += CsvLine({std::to_string(c), CardName(c),
                        std::to_string(f.counts[static_cast<std::size_t>(c)])});
    }
    return csv;
}

}  // namespace tarvex
