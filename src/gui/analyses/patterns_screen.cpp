/*
 * Draws the window's draws as a grid of marks and lets a click choose the card whose marks stand
 * out. A pick takes two steps: LeftButtonDown stores the y and sends a command, and Pick, reached
 * through ScreenCommand, turns that y into the shared testedCard and redraws. Paint and Pick both
 * end in DrawPicked, so a full paint and a redraw after a pick show the same marks. Elements,
 * ElementHeadings and FiguresCsv walk the same window rows, oldest first.
 */
#include "gui/analyses/patterns_screen.h"

#include <string>

#include "core/analyses/patterns.h"
#include "core/history/calendar.h"
#include "core/history/record_rows.h"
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
    // Paint takes the time ticks alone from these figures; DrawPicked computes them again for the
    // marks, because it must also work without a paint.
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
    // The tested card is not changed here: the y waits in m_pickY until the command arrives, so
    // that the change of card and the redraw happen together in Pick.
    m_pickY = y;
    SendToActiveScreen(cmPatternsPick);
}

bool PatternsScreen::ScreenCommand(int id) {
    if (id != cmPatternsPick) return false;
    Pick();
    return true;
}

void PatternsScreen::Pick() {
    // A y outside the card rows gives card 0 and leaves the tested card as it was; the redraw
    // below still runs.
    if (const int card = PatternsCardAtY(m_pickY); card != 0) Shared().testedCard = card;
    // Cleared once used, so that one click is not applied twice.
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
        // Every mark is painted again in one of the two colours. That is how the marks of the card
        // picked before turn from yellow back to magenta without anything being erased.
        DrawPanel(dc, m.rect, 1, m.tested ? kYellow : kDarkMagenta);
    }
}

std::vector<ScreenElement> PatternsScreen::Elements() const {
    const DrawRecord& record = Shared().Record();
    const int tested = Shared().testedCard;
    const PatternsFigures f = Patterns(record.Window(), tested);
    std::vector<ScreenElement> elements;
    // Card by card, each card's draws oldest first: the grid row by row.
    for (int card = 1; card <= kDeckSize; ++card) {
        const QString name = QString::fromStdString(CardName(card));
        for (int row = 1; row <= kWindowRows; ++row) {
            // Both indexes count from 1. A draw without the card gets no element, so the table of
            // elements has gaps.
            if (!f.marked[static_cast<std::size_t>(card)][static_cast<std::size_t>(row)]) continue;
            const CalendarDate date = DrawDate(record.ArchiveIndexOfRow(row));
            const std::string text = std::string(date.WeekdayName()) + " " +
                                     std::string(MonthNames[static_cast<std::size_t>(date.month)]) +
                                     " " + std::to_string(date.day) + ", " +
                                     std::to_string(date.year) + ": " + CardName(card);
            // The column of the draw, its own pixel and the two beside it, over the card's row
            // and the gap below it: where the mouse names the mark.
            ScreenElement e;
            e.rect = QRect(PatternsColumnX(row) - 1, PatternsRowTop(card), kPatternsColumnPitch,
                           kPatternsRowPitch);
            e.kind = ElementKind::kCell;
            e.toolTip = QString::fromStdString(text);
            e.name = NameStartingWith(name, e.toolTip);
            e.picked = card == tested;
            e.pressable = true;
            e.pressAt = e.rect.center();
            // Table positions count from 0, cards and window rows from 1: card 1 in window row 208
            // lands in row 0, column 207. ElementHeadings pushes its headings in the same order,
            // so the two must change together.
            e.row = card - 1;
            e.column = row - 1;
            elements.push_back(std::move(e));
        }
    }
    return elements;
}

std::string PatternsScreen::FiguresCsv() const {
    const DrawRecord& record = Shared().Record();
    std::string csv = RecordRowsHeader();
    for (int row = 1; row <= kWindowRows; ++row) {
        const int index = record.ArchiveIndexOfRow(row);
        // A window row with no archive draw behind it has a negative index and is left out, so the
        // CSV can hold fewer than kWindowRows rows.
        if (index >= 0) csv += RecordRow(index, record.ArchiveDraw(index));
    }
    return csv;
}

QString PatternsScreen::StatusText() const {
    return "Tested card: " + QString::fromStdString(CardName(Shared().testedCard));
}

ElementTable PatternsScreen::ElementHeadings() const {
    // A row a card, a column a draw of the window, oldest first.
    const DrawRecord& record = Shared().Record();
    ElementTable headings;
    for (int card = 1; card <= kDeckSize; ++card) {
        headings.rows.push_back(QString::fromStdString(CardName(card)));
    }
    for (int row = 1; row <= kWindowRows; ++row) {
        headings.columns.push_back(
            QString::fromStdString(DrawDateText(record.ArchiveIndexOfRow(row))));
    }
    return headings;
}

}  // namespace tarvex
