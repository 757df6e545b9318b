// Screen 15: how much of what the draws of a period show is chance. The randomness tests of the
// period's draws and the backtest of every rule, in one table with a row each; the figures are
// worked out off the window's thread, and only the newest asked for is ever shown.
#pragma once

#include <QFutureWatcher>
#include <QString>

#include "core/record/chance_figures.h"
#include "gui/shell/analyzer_screen.h"

class QTableWidget;

namespace tarvex {

class ChanceScreen : public AnalyzerScreen {
public:
    ChanceScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);

    void Paint(DeviceContext& dc) const override;
    void RecordChanged() override;
    // A rendering waits for the figures of the asked period.
    void PrepareRender(const RenderOptions& options) override;
    // The period and its draws, as a screen reader hears them when a period button changes them.
    QString StatusText() const override;

    // The table of figures, accessible as a table.
    QTableWidget* Table() const { return m_table; }
    // Whether the figures of the chosen period are still being worked out.
    bool Working() const { return m_working; }
    // The figures the table shows (period 0 while none are).
    const ChanceFigures& Shown() const { return m_shown; }

    // A worked-out result, tagged with the request it answers.
    struct Answer {
        unsigned request = 0;
        ChanceFigures figures;
    };

protected:
    bool ScreenCommand(int id) override;

private:
    // Starts working out the figures of the chosen period; the table is empty meanwhile.
    void Fill();
    void Arrived();
    void Show(const ChanceFigures& figures);
    void Describe();
    // The chosen period, 1..6.
    int Period() const;

    QTableWidget* m_table = nullptr;
    QFutureWatcher<Answer>* m_watcher = nullptr;
    unsigned m_request = 0;  // the newest request; an answer to any other is dropped
    bool m_working = false;
    int m_requestPeriod = 0;  // the period the newest request is for
    ChanceFigures m_shown;
};

}  // namespace tarvex
