#include "gui/analyses/patterns_screen.h"

#include <string>

#include "core/analyses/patterns.h"
#include "core/history/calendar.h"
#include "gui/shell/colours.h"

namespace tarvex {

namespace {

constexpr int kAxisTextY = 366;
constexpr int kBackTextX = 7;
constexpr int kPresentTextX = 569;
constexpr int kAxisTitleX = 270;
constexpr int kIndicatedCaptionX = 480;
constexpr int kIndicatedCaptionY = 8;

constexpr int kExitX = 7;
constexpr int kExitY = 395;
constexpr int kExitWidth = 625;
constexpr int kExitHeight = 40;

}  // namespace

PatternsScreen::PatternsScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state)
    : AnalyzerScreen(&parent, row, state) {
    Pictures().LoadSuits(PictureScale());
    AddButton(cmExit, "Exit", kExitX, kExitY, kExitWidth, kExitHeight);
}

void PatternsScreen::Paint(DeviceContext& dc) const {
    DrawFrame(dc, kScreenOutline, kScreenOutlineWidth, kViolet);
    const PatternsFigures f = Patterns(Shared().Record().Window(), Shared().testedCard);
    for (const ChartLine& tick : f.timeTicks) {
        DrawLine(dc, tick, PenStyle::Solid, 1, kDarkRed);
    }
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(kBackTextX, kAxisTextY, "<-Two Years Back");
    dc.TextOut(kPresentTextX, kAxisTextY, "Present->");
    dc.SetTextColor(kBlue);
    dc.TextOut(kAxisTitleX, kAxisTextY, "Two Year Draws");
    dc.SetTextColor(kDarkRed);
    dc.TextOut(kIndicatedCaptionX, kIndicatedCaptionY, "Indicated Card:");
    DrawPicked(dc);
}

void PatternsScreen::LeftButtonDown(int, int y) {
    // Only the band of the card rows asks for a pick; the x plays no part.
    if (PatternsCardAtY(y) == 0) return;
    m_pickY = y;
    SendToActiveScreen(cmPatternsPick);
}

bool PatternsScreen::ScreenCommand(int id) {
    if (id != cmPatternsPick) return false;
    Pick();
    return true;
}

void PatternsScreen::Pick() {
    if (const int card = PatternsCardAtY(m_pickY); card != 0) Shared().testedCard = card;
    m_pickY = kNoPatternsPick;
    ScreenDC dc(CanvasWidget());
    DrawPicked(*dc);
}

void PatternsScreen::DrawPicked(DeviceContext& dc) const {
    const int card = Shared().testedCard;
    const PatternsFigures f = Patterns(Shared().Record().Window(), card);
    dc.SetTextColor(CardColour(card));
    dc.TextOut(f.indicatedLetter);
    DrawPicture(dc, f.suitX, f.suitY, Pictures().SuitPictureOf(card));
    for (const PatternMark& m : f.marks) {
        DrawPanel(dc, m.rect, 1, m.tested ? kYellow : kDarkMagenta);
    }
}

QString PatternsScreen::ToolTipAt(int x, int y) const {
    const DrawRecord& record = Shared().Record();
    const int row = PatternsRowAtX(x);
    const int card = PatternsCardAtY(y);
    if (row == 0 || card == 0) return {};
    const PatternsFigures f = Patterns(record.Window(), Shared().testedCard);
    if (!f.marked[static_cast<std::size_t>(card)][static_cast<std::size_t>(row)]) return {};
    const CalendarDate date = DrawDate(record.ArchiveIndexOfRow(row));
    const std::string text = std::string(date.WeekdayName()) + " " +
                             std::string(MonthNames[static_cast<std::size_t>(date.month)]) + " " +
                             std::to_string(date.day) + ", " + std::to_string(date.year) + ": " +
                             CardName(card);
    return QString::fromStdString(text);
}

}  // namespace tarvex
