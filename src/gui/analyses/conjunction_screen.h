// Screen 3: which cards are drawn together with the tested card in the chosen period. A click on a
// card's column makes that card the tested one.
#pragma once

#include "core/analyses/conjunction.h"
#include "gui/shell/analyzer_screen.h"

namespace tarvex {

class ConjunctionAnalyzerScreen : public AnalyzerScreen {
public:
    ConjunctionAnalyzerScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);
    void Paint(DeviceContext& dc) const override;
    void LeftButtonDown(int x, int y) override;
    // A card's column: how often it was drawn with the tested card; a press picks it.
    std::vector<ScreenElement> Elements() const override;
    // As `tarvex-cli conjunction --card C --period P`.
    std::string FiguresCsv() const override;
    // The tested card and the period.
    QString StatusText() const override;

    // ConjunctionPickX: the x of the last click that picked a card, kNoPick when none
    // is pending.
    int PickX() const { return m_pickX; }

protected:
    // A pending pick names the tested card for whatever the screen does next.
    bool ScreenCommand(int id) override;

private:
    // The tested card := the pending pick's card, if a pick is pending.
    void TakePick();

    int m_pickX = kNoPick;
};

}  // namespace tarvex
