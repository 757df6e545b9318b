// Screen 13: the five cards of one draw, picked on a grid of all 52 cards, and their storing.
#pragma once

#include <QString>

#include "archive/date_selection.h"
#include "shell/analyzer_screen.h"

class QMessageBox;

namespace tarvex {

class DataEntryScreen : public AnalyzerScreen {
public:
    DataEntryScreen(AnalyzerScreen& parent, const ScreenRow& row);

    void Paint(DeviceContext& dc) override;
    void LeftButtonDown(int x, int y) override;
    QString ToolTipAt(int x, int y) override;

    // The draw the screen enters, as it was picked and recounted for the record when it opened.
    const PickedDraw& Picked() const { return m_picked; }
    // The box that says why a save was refused, while it is open; nullptr otherwise.
    QMessageBox* SaveRefusal() const;

protected:
    bool ScreenCommand(int id) override;

private:
    void PaintFixedParts(DeviceContext& dc);
    // The slots, the selection marks and the message; also run outside paint after a pick.
    void RedrawEntry(DeviceContext& dc);
    void Pick();
    void SaveAndExit();
    void RefuseSave(const std::string& reason);

    PickedDraw m_picked;
};

}  // namespace tarvex
