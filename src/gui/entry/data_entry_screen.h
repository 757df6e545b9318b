// Screen 13: the five cards of one draw, picked on a grid of all 52 cards, and their storing.
#pragma once

#include <QString>

#include "core/archive/date_selection.h"
#include "core/entry/entry_slots.h"
#include "core/history/layout.h"
#include "gui/shell/analyzer_screen.h"

class QMessageBox;

namespace tarvex {

class DataEntryScreen : public AnalyzerScreen {
public:
    DataEntryScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);

    void Paint(DeviceContext& dc) const override;
    void LeftButtonDown(int x, int y) override;
    // The 52 cards of the grid, checked while in a slot; a press is a click on one.
    std::vector<ScreenElement> Elements() const override;
    // The draw entered, the cards in the slots and the message under them.
    QString StatusText() const override;
    // The draw being entered as its row of `record`, the empty slots empty fields.
    std::string FiguresCsv() const override;

    // The draw the screen enters, as the date selection held it when the screen opened.
    const PickedDraw& Picked() const { return m_picked; }
    // EntrySlots: the cards in the five slots, 0 for an empty one.
    const EntrySlots& Slots() const { return m_slots; }
    // EntryInvalid: a slot is still empty, so there is nothing to save.
    bool Invalid() const { return EntryInvalid(m_slots); }
    // PickPosition: the click a pick is pending for; x is kNoPick once it is used up.
    int PendingPickX() const { return m_pick.x; }
    // The box that says why a save was refused, while it is open; nullptr otherwise.
    QMessageBox* SaveRefusal() const;

protected:
    bool ScreenCommand(int id) override;

private:
    void PaintFixedParts(DeviceContext& dc) const;
    // The slots, the selection marks and the message; also run outside paint after a pick.
    void RedrawEntry(DeviceContext& dc) const;
    void Pick();
    void SaveAndExit();
    void RefuseSave(const std::string& reason);
    // Why a save with an empty slot stores nothing, said as a tip at the button and to a screen
    // reader.
    QString FiveCardsNeeded() const;
    void TellFiveCardsNeeded();

    PickedDraw m_picked;
    EntrySlots m_slots{};
    struct {
        int x = 0;
        int y = 0;
    } m_pick;
};

}  // namespace tarvex
