#include "gui/analyses/skipping_screen.h"

#include <string>

#include "core/analyses/skipping.h"
#include "gui/shell/colours.h"

namespace tarvex {

namespace {

constexpr int kGridWidth = 2;
constexpr int kBorderWidth = 5;

constexpr int kCaptionX = 500;
constexpr int kCaptionY = 7;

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
        DrawPanel(dc, cell.wipe, 1, kLightGrey);
        if (!cell.text.text.empty()) dc.TextOut(cell.text);
    }

    dc.SetTextColor(kBlue);
    dc.TextOut(f.titleWipe);
    dc.TextOut(f.title);
    if (f.showsDrawCount) {
        dc.SetTextColor(kYellow);
        dc.TextOut(f.drawCount);
    }
}

QString SkippingTableScreen::ToolTipAt(int x, int y) const {
    const int gap = SkipCellAt(x, y);
    if (gap < 0) return {};
    const int count = CurrentTable(Shared()).counts[static_cast<std::size_t>(gap)];
    const std::string length =
        gap == kLongGapCell ? std::to_string(gap) + " and more" : std::to_string(gap);
    const std::string times = count == 1 ? "1 time" : std::to_string(count) + " times";
    return QString::fromStdString("gap " + length + ": " + times);
}

}  // namespace tarvex
