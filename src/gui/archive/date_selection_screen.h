// Screens 5, 7 and 8: one draw of the record picked by stepping through it, shown on a month
// calendar, as its date and as its five cards, with the button that opens the screen for it.
#pragma once

#include "core/archive/date_selection.h"
#include "gui/shell/analyzer_screen.h"

namespace tarvex {

class DateSelectionScreen : public AnalyzerScreen {
public:
    void Paint(DeviceContext& dc) const override;
    // A day of the month grid that holds a draw picks it, as a step onto it would.
    void LeftButtonDown(int x, int y) override;
    // The days of the month shown that hold a draw; a press picks one, as a click does.
    std::vector<ScreenElement> Elements() const override;
    // The picked date and its cards.
    QString StatusText() const override;
    // The picked draw as its row of `record`; the next draw with its cards empty.
    std::string FiguresCsv() const override;
    void PrepareRender(const RenderOptions& options) override;
    // The entry screen's pick keeps its DrawIndex and takes the row the draw is in now: the one
    // place the pick follows the record.
    void RecordChanged() override;

    DateScreen Kind() const { return m_kind; }
    // Picks the draw `text` names, a date or a draw number within the screen's range, as a step
    // onto it would; false, said through the status, for a text that names none.
    bool GoTo(const QString& text);
    // The pick as the shared state holds it.
    PickedDraw Picked() const;

protected:
    // Page Up and Page Down pick a draw of the month before or after.
    bool KeyOnCanvas(int key) override;
    DateSelectionScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state,
                        DateScreen kind, const char* confirmCaption);
    bool ScreenCommand(int id) override;

private:
    void SetPicked(const PickedDraw& picked);
    void AskWhereToGo();
    void PaintCalendarScreen(DeviceContext& dc) const;
    // The parts that follow the pick: the date line, the month grid with the framed day and the
    // picked draw's cards, the entry screen's pick taken up to the record as it is now.
    void DrawCalendar(DeviceContext& dc) const;
    // The same on the screen's own device context, shown at once.
    void RedrawCalendar();

    DateScreen m_kind;
};

// Screen 5: the last draw the frequency chart counts.
class ChartDateScreen : public DateSelectionScreen {
public:
    ChartDateScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);
};

// Screen 7: the draw to enter or correct, one of the 208 newest or the next one.
class EntryDateScreen : public DateSelectionScreen {
public:
    EntryDateScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);
};

// Screen 8: the first draw of the trend graph.
class GraphDateScreen : public DateSelectionScreen {
public:
    GraphDateScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state);
};

}  // namespace tarvex
