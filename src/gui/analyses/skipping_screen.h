// Screen 9: how many draws pass between one draw of the tested card and its next, as a table of
// 10 by 10 gap lengths, over the chosen period. A new card or period shows at once.
#pragma once

#include "core/analyses/skipping.h"
#include "gui/shell/analyzer_screen.h"

namespace tarvex {

class SkippingTableScreen : public AnalyzerScreen {
public:
    SkippingTableScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);
    void Paint(DeviceContext& dc) const override;
    // The cells, a table of the gap lengths: tens down, units across.
    std::vector<ScreenElement> Elements() const override;
    // As `tarvex-cli skipping --card C --period P`.
    std::string FiguresCsv() const override;
    ElementTable ElementHeadings() const override;
    // The tested card and the period.
    QString StatusText() const override;

protected:
    bool ScreenCommand(int id) override;

private:
    // The tested card, the 100 cells and the title of `f`, the table of the card and period as
    // they stand.
    void DrawTable(DeviceContext& dc, const SkippingFigures& f) const;
};

}  // namespace tarvex
