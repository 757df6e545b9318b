/*
 * Shows the gap lengths between draws of the tested card as a table of counts. CurrentTable
 * computes the figures from the shared state for each caller, and nothing is kept between calls.
 * Paint draws the fixed headings, grid and border and then calls DrawTable, while
 * cmRedrawSkipTable runs DrawTable alone, directly on the canvas. DrawTable therefore has to cover
 * whatever the former card or period left behind.
 */
#include "gui/analyses/skipping_screen.h"

#include <string>

#include "core/analyses/skipping.h"
#include "core/history/csv_line.h"
#include "gui/shell/colours.h"

namespace tarvex {

namespace {

constexpr int kGridWidth = 2;
constexpr int kBorderWidth = 5;

// The cells of the table, ten by ten, each with the grid lines on its left and top.
constexpr int kCellsLeft = 139;
constexpr int kCellsTop = 63;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 30;

constexpr int kCaptionX = 500;
constexpr int kCaptionY = 7;

// The whole archive is passed, not the window the other charts use; the period is handed over with
// it.
SkippingFigures CurrentTable(const AnalyzerState& state) {
    return SkippingTable(state.Record().History().archive, state.testedCard, state.period);
}

}  // namespace

SkippingTableScreen::SkippingTableScreen(AnalyzerScreen& parent, const ScreenRow& row,
                                         AnalyzerState& state)
    : AnalyzerScreen(&parent, row, state) {
    Pictures().LoadSuits(PictureScale());
    AddCardButtons("Card DN", cmExit);
}

void SkippingTableScreen::Paint(DeviceContext& dc) const {
    DrawFrame(dc, kScreenOutline, kScreenOutlineWidth, kRed);
    // One walk of the record serves the fixed table and the cells.
    const SkippingFigures f = CurrentTable(Shared());
    dc.SetTextColor(kBlack);
    for (const ChartText& t : f.columnHeadings) dc.TextOut(t);
    for (const ChartText& t : f.rowLabels) dc.TextOut(t);
    for (const ChartLine& l : f.gridLines) {
        DrawLine(dc, l, PenStyle::Solid, kGridWidth, kBlue);
    }
    for (const ChartLine& l : f.borderLines) {
        DrawLine(dc, l, PenStyle::Solid, kBorderWidth, kRed);
    }
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(kCaptionX, kCaptionY, "Tested Card:");
    DrawTable(dc, f);
}

// Returning false marks the command as not handled here.
bool SkippingTableScreen::ScreenCommand(int id) {
    if (id != cmRedrawSkipTable) return false;
    ScreenDC dc(CanvasWidget());
    DrawTable(*dc, CurrentTable(Shared()));
    return true;
}

void SkippingTableScreen::DrawTable(DeviceContext& dc, const SkippingFigures& f) const {
    dc.SetTextColor(CardColour(f.testedCard));
    dc.TextOut(f.cardLetter);
    DrawPicture(dc, f.suitX, f.suitY, Pictures().SuitPictureOf(f.testedCard));

    dc.SetTextColor(kDarkMagenta);
    for (const SkipCell& cell : f.cells) {
        // The wipe comes before the test for text: a cell that is empty in the new table would
        // otherwise keep the count of the old one.
        DrawPanel(dc, cell.wipe, 1, kLightGrey);
        if (!cell.text.text.empty()) dc.TextOut(cell.text);
    }

    dc.SetTextColor(kBlue);
    // Written before the title, so that the new title lands on cleared ground when the old one was
    // longer.
    dc.TextOut(f.titleWipe);
    dc.TextOut(f.title);
    if (f.showsDrawCount) {
        dc.SetTextColor(kYellow);
        dc.TextOut(f.drawCount);
    }
}

std::vector<ScreenElement> SkippingTableScreen::Elements() const {
    const SkippingFigures f = CurrentTable(Shared());
    const QString card = QString::fromStdString(CardName(f.testedCard));
    std::vector<ScreenElement> elements;
    for (int gap = 0; gap < kGapCells; ++gap) {
        const int count = f.counts[static_cast<std::size_t>(gap)];
        // The cell at kLongGapCell gathers that gap and all longer ones, so its tooltip says "and
        // more".
        const std::string length =
            gap == kLongGapCell ? std::to_string(gap) + " and more" : std::to_string(gap);
        const std::string times = count == 1 ? "1 time" : std::to_string(count) + " times";
        ScreenElement e;
        // With ten cells to a side, gap 37 falls in row 3, column 7, and its rectangle starts at x
        // = 139 + 40 * 7 = 419 and y = 63 + 30 * 3 = 153.
        e.row = gap / kSkipTableSide;
        e.column = gap % kSkipTableSide;
        e.rect = QRect(kCellsLeft + kCellWidth * e.column, kCellsTop + kCellHeight * e.row,
                       kCellWidth, kCellHeight);
        e.kind = ElementKind::kCell;
        e.toolTip = QString::fromStdString("gap " + length + ": " + times);
        e.name = NameStartingWith(card, e.toolTip);
        elements.push_back(std::move(e));
    }
    return elements;
}

QString SkippingTableScreen::StatusText() const {
    const SkippingFigures f = CurrentTable(Shared());
    // The period comes from the painted title; simplified() trims it and folds runs of spaces into
    // one, so layout padding does not reach the status text.
    return QString("Tested card: %1, %2")
        .arg(QString::fromStdString(CardName(f.testedCard)),
             QString::fromStdString(f.title.text).simplified());
}

ElementTable SkippingTableScreen::ElementHeadings() const {
    // The rows by the tens of the gap, the columns by its units, as the table is headed.
    ElementTable headings;
    // These headings follow the row and column numbers set in Elements: gap 37 stands under row
    // "30" and column "7".
    for (int r = 0; r < kSkipTableSide; ++r) headings.rows.push_back(QString::number(10 * r));
    for (int c = 0; c < kSkipTableSide; ++c) headings.columns.push_back(QString::number(c));
    return headings;
}

std::string SkippingTableScreen::FiguresCsv() const {
    const SkippingFigures f = CurrentTable(Shared());
    std::string csv = CsvLine({"gap", "count"});
    // One line per cell, zero counts included. The line for kLongGapCell also counts the longer
    // gaps.
    for (int gap = 0; gap < kGapCells; ++gap) {
        csv +=
            CsvLine({std::to_string(gap), std::to_string(f.counts[static_cast<std::size_t>(gap)])});
    }
    return csv;
}

}  // namespace tarvex
