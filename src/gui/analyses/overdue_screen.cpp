/*
 * Shows the overdue rating of the cards as a bar chart, with a tooltip over each card's column and
 * a CSV of the figures. Paint, Elements and FiguresCsv each call Overdue on the shared record's
 * current window and keep nothing between calls, so a changed record shows at the next call. The
 * arrays in the figures are indexed by card number from 1 to kDeckSize, so slot 0 is not a card.
 */
#include "gui/analyses/overdue_screen.h"

#include "core/analyses/overdue.h"
#include "core/history/card_columns.h"
#include "core/history/csv_line.h"
#include "gui/shell/colours.h"

namespace tarvex {

namespace {

constexpr int kExitX = 7;
constexpr int kExitY = 395;
constexpr int kExitWidth = 625;
constexpr int kExitHeight = 40;

// The columns that answer with a tooltip: from the top of the chart down to the suit symbols.
constexpr int kColumnTop = 5;
constexpr int kColumnBottom = 392;

constexpr int kRatingDecimals = 4;
constexpr int kGradeDecimals = 2;
constexpr int kCsvGradeDecimals = 1;  // the grade as read on the chart

}  // namespace

OverdueChartScreen::OverdueChartScreen(AnalyzerScreen& parent, const ScreenRow& row,
                                       AnalyzerState& state)
    : AnalyzerScreen(&parent, row, state) {
    Pictures().LoadSuits(PictureScale());
    AddButton(cmExit, "Exit", kExitX, kExitY, kExitWidth, kExitHeight);
}

void OverdueChartScreen::Paint(DeviceContext& dc) const {
    CardChartFrame(dc, Pictures());

    const OverdueFigures f = Overdue(Shared().Record().Window());
    DrawBarChart(dc, f.drawing, {.labels = kDarkBlue, .ticks = kBlue, .bars = kDarkRed});
}

std::vector<ScreenElement> OverdueChartScreen::Elements() const {
    const OverdueFigures f = Overdue(Shared().Record().Window());
    std::vector<ScreenElement> elements;
    for (int card = 1; card <= kDeckSize; ++card) {
        ScreenElement e;
        e.rect = CardColumnRect(card, kColumnTop, kColumnBottom);
        e.kind = ElementKind::kBar;
        e.toolTip = ToolTipOfCard(f, card);
        e.name = NameStartingWith(QString::fromStdString(CardName(card)), e.toolTip);
        elements.push_back(std::move(e));
    }
    return elements;
}

// Each arg call fills the lowest-numbered marker still open, so the calls must stay in the order
// of %1 to %10. Qt reads %10 as marker ten, not as %1 followed by a zero. The span counts are
// indexed by span first, from 1 for the oldest to 5, and by card second.
QString OverdueChartScreen::ToolTipOfCard(const OverdueFigures& f, int card) {
    const auto c = static_cast<std::size_t>(card);
    const auto& spans = f.spanCounts;
    return QString(
               "%1: rating %2 (%3 before the shift), grade %4 of %5; drawn %6, %7, %8, %9 and "
               "%10 times in the five spans, oldest first")
        .arg(QString::fromStdString(CardName(card)))
        .arg(f.rating[c], 0, 'f', kRatingDecimals)
        .arg(f.rawRating[c], 0, 'f', kRatingDecimals)
        .arg(f.grade[c], 0, 'f', kGradeDecimals)
        .arg(kOverdueTopGrade)
        .arg(spans[1][c])
        .arg(spans[2][c])
        .arg(spans[3][c])
        .arg(spans[4][c])
        .arg(spans[5][c]);
}

std::string OverdueChartScreen::FiguresCsv() const {
    const OverdueFigures f = Overdue(Shared().Record().Window());
    std::string csv = CsvLine({"card", "name", "rating", "grade"});
    for (int c = 1; c <= kDeckSize; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // The grade is worked out from the bar's height, with one decimal, while the tooltip
        // prints f.grade with two, so the two texts need not agree digit for digit.
        csv += CsvLine({std::to_string(c), CardName(c), FixedText(f.rating[i], kRatingDecimals, 0),
                        FixedText(OverdueGrade(f.barHeight[i]), kCsvGradeDecimals, 0)});
    }
    return csv;
}

}  // namespace tarvex
