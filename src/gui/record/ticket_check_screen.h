// Screen 14: a played ticket of five cards, picked on the grid of the 52 cards, against the draws
// of a period: how many draws matched 0..5 of its cards beside pure chance, and the draws that
// matched two or more.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "core/entry/entry_slots.h"
#include "core/record/ticket_check.h"
#include "gui/shell/analyzer_screen.h"

namespace tarvex {

class TicketCheckScreen : public AnalyzerScreen {
public:
    TicketCheckScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);

    void Paint(DeviceContext& dc) const override;
    void LeftButtonDown(int x, int y) override;
    // The 52 cards of the grid, checked while in the ticket, walked and toggled by the keyboard.
    std::vector<ScreenElement> Elements() const override;
    // The ticket and its summary, as a screen reader hears them when they change.
    QString StatusText() const override;
    // The summary's rows, as tarvex-cli check --summary prints them; none for an incomplete
    // ticket.
    std::string FiguresCsv() const override;
    // The cards asked for (--cards) become the ticket.
    void PrepareRender(const RenderOptions& options) override;
    void RecordChanged() override;

    // The ticket's five slots, ascending, 0 for an empty one; kept from one visit to the next.
    const EntrySlots& Slots() const { return m_slots; }
    // The complete ticket, or kNoDraw while a card is missing.
    Draw Ticket() const { return TicketOf(m_slots); }
    // The figures the screen shows (none while the ticket is incomplete).
    TicketCheck Figures() const;
    // The card the keyboard cursor stands on, 1..52; 0 before it stands anywhere.
    int CursorCard() const;
    // The first listed draw shown in the list of matches (0: the newest).
    int FirstShownHit() const { return m_firstHit; }

    // Where card `card` stands on the grid (1..52): the box its clicks pick it in, the frame of
    // its cell and the green mark of a picked card.
    static EntryCardCell CellOf(int card);

protected:
    bool ScreenCommand(int id) override;

private:
    void PaintGrid(DeviceContext& dc) const;
    void PaintFigures(DeviceContext& dc) const;
    void Changed();
    void ToggleCard(int card);
    void ScrollHits(int step);

    EntrySlots& m_slots;  // kept for the run in the shared state's keeps
    int m_firstHit = 0;
};

}  // namespace tarvex
