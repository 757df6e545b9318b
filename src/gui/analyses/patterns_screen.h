// Screen 6: the two years' draws as a grid of marks, one column per draw and one row per card, with
// the indicated card's marks in yellow; a click on a card's row makes it the indicated card.
#pragma once

#include "core/analyses/patterns.h"
#include "gui/shell/analyzer_screen.h"

namespace tarvex {

class PatternsScreen : public AnalyzerScreen {
public:
    PatternsScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);
    void Paint(DeviceContext& dc) const override;
    void LeftButtonDown(int x, int y) override;
    // The marks, a table of the cards by the draws; a press on one makes its card the indicated
    // one.
    std::vector<ScreenElement> Elements() const override;
    ElementTable ElementHeadings() const override;
    // The tested card.
    QString StatusText() const override;
    // The draws of the grid, oldest first, as the rows of `record`.
    std::string FiguresCsv() const override;

protected:
    bool ScreenCommand(int id) override;

private:
    // Takes a pending pick and redraws the indicated card and every mark at once, outside paint.
    void Pick();
    // The indicated card and the 1,040 marks, for the tested card as it stands.
    void DrawPicked(DeviceContext& dc) const;

    int m_pickY = kNoPatternsPick;  // the y of a pending pick (PickPosition)
};

}  // namespace tarvex
