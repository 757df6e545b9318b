// Screen 10: five random cards as card pictures, in ascending order, and a button for a new set.
#pragma once

#include <QString>

#include "gui/shell/analyzer_screen.h"

namespace tarvex {

// The first random cards, drawn as the program starts and kept for the random screen.
void DrawFirstRandomCards(AnalyzerState& state);

class RandomGeneratorScreen : public AnalyzerScreen {
public:
    RandomGeneratorScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);

    void Paint(DeviceContext& dc) const override;
    // The five cards, in the order they stand.
    std::vector<ScreenElement> Elements() const override;
    // The cards shown.
    QString StatusText() const override;
    // The five cards as rows of card,name.
    std::string FiguresCsv() const override;
    // The cards asked for replace the random set.
    void PrepareRender(const RenderOptions& options) override;

    // RandomCards, in the ascending order the screen shows them.
    const Draw& Cards() const { return m_cards; }

protected:
    bool ScreenCommand(int id) override;

private:
    Draw& m_cards;  // kept for the run in the shared state's keeps
};

}  // namespace tarvex
