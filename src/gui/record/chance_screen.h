// Screen 15: how much of what the draws of a period show is chance. The frame of the screen: its
// period, and the table its figures fill, one row each, with what they say.
#pragma once

#include <QString>

#include "gui/shell/analyzer_screen.h"

class QTableWidget;

namespace tarvex {

class ChanceScreen : public AnalyzerScreen {
public:
    ChanceScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);

    void Paint(DeviceContext& dc) const override;
    void RecordChanged() override;
    // The period and its draws, as a screen reader hears them when a period button changes them.
    QString StatusText() const override;

    // The table of figures, accessible as a table.
    QTableWidget* Table() const { return m_table; }

protected:
    bool ScreenCommand(int id) override;

private:
    void Fill();

    QTableWidget* m_table = nullptr;
};

}  // namespace tarvex
