// The window type every window of the program shares: a caption, a menu built from a named
// resource, a 640 by 440 canvas in the screens' client coordinates with a surface that keeps what
// was drawn, push buttons, and one handler table for every command of the program.
#pragma once

#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QRegion>
#include <QWidget>
#include <string>
#include <vector>

#include "core/history/cards.h"
#include "gui/shell/analyzer_state.h"
#include "gui/shell/canvas.h"
#include "gui/shell/commands.h"
#include "gui/shell/pictures.h"
#include "gui/shell/primitives.h"
#include "gui/shell/screen_elements.h"
#include "gui/shell/screen_table.h"

namespace tarvex {

inline const QRect kRefreshRect{QPoint(3, 3),
                                QPoint(636, 393)};  // (3,3)-(637,394), right and bottom open

// What a rendering of a screen to a picture asks for beyond the tested card and the period.
struct RenderOptions {
    int drawIndex = -1;    // the picked draw of a date-selection screen; -1 keeps its own
    int windowRow = -1;    // the picked row (1..209) of the data-entry date selection; -1 keeps it
    Draw cards = kNoDraw;  // the random screen's cards; none keeps a random set
};

class AnalyzerScreen : public QWidget, private CanvasClient {
    Q_OBJECT

public:
    // The main window passes no parent; a screen passes the window that opens it. Every window of
    // a run shares `state`, which outlives them all. A screen's construction puts it in front: the
    // ScreenId becomes its number, and the Period 1 where its row says so.
    AnalyzerScreen(AnalyzerScreen* parent, const ScreenRow& row, AnalyzerState& state);
    ~AnalyzerScreen() override;

    // The handler table: runs command `id` for this window.
    void Command(int id);
    // Grays the items of the menu's tools that have nothing to work on now, enables the others.
    void UpdateMenuTools();

    // Marks the chart area (3,3)-(637,394) for repainting, without erasing it first.
    void RefreshScreen();
    // Runs whatever paint is pending into the surface now (the paint event does the same).
    void PaintPending();

    const QImage& Surface() const;
    QMenuBar* Menu() const { return m_menu; }
    QPushButton* Button(int id) const;
    AnalyzerScreen* ParentScreen() const { return m_parentScreen; }
    const ScreenRow& Row() const { return m_row; }
    ScreenPictures& Pictures() { return m_pictures; }
    const ScreenPictures& Pictures() const { return m_pictures; }
    // What the windows share; paint reads it only.
    AnalyzerState& Shared() { return m_state; }
    const AnalyzerState& Shared() const { return m_state; }
    Canvas& CanvasWidget() { return *m_canvas; }
    const Canvas& CanvasWidget() const { return *m_canvas; }

    // Paint of the window's canvas; the window background is light grey before the first paint.
    // It draws what the state says and changes nothing.
    virtual void Paint(DeviceContext& dc) const;
    virtual void LeftButtonDown(int x, int y);
    // The exact figure behind what is drawn at (x, y), shown while the mouse rests there; empty
    // where there is none. It reads the same figures the paint draws and changes nothing. By
    // default the tooltip of the element there.
    virtual QString ToolTipAt(int x, int y) const;
    // What the window shows, element by element, made from the figures the paint draws; in the
    // order the keyboard walks them.
    virtual std::vector<ScreenElement> Elements() const;
    // The headings of the table the elements make, for a screen whose elements are one.
    virtual ElementTable ElementHeadings() const;
    // What the window's status says: the picked date, the period, the tested card, the cards
    // shown, as a screen reader hears it when it changes. Empty for none.
    virtual QString StatusText() const;
    // The status as a screen reader last heard it, or was told by Announce.
    const QString& Status() const { return m_status; }
    // One sentence on what the window shows.
    QString Description() const;
    // The figures the window shows as CSV, the rows of the matching tarvex-cli command; empty
    // where there are none.
    virtual std::string FiguresCsv() const;
    // Tells a screen reader `text` through the window's status.
    void Announce(const QString& text);
    // The record has changed (a draw was saved): what the window shows follows it. By default the
    // chart area is repainted.
    virtual void RecordChanged();
    // Puts the screen in the state a rendering asks for, after it was built and before it is
    // painted (the picked draw of a date-selection screen, the cards of the random screen).
    virtual void PrepareRender(const RenderOptions& options);

    // The client area as the user sees it, buttons included, at the window's device pixel ratio.
    QImage ClientImage();

protected:
    // After a command: a status that has changed from `before` is told.
    void FollowStatus(const QString& before);
    // A screen's own commands; true when handled.
    virtual bool ScreenCommand(int id);

    QPushButton* AddButton(int id, const QString& caption, int x, int y, int width, int height);
    // The five period buttons 717..721 along the bottom, left to right.
    void AddPeriodButtons();
    // Card down (1015), card up (1016) and the exit `exitCommand` along the bottom, with the
    // captions the screen gives its card buttons ("Card DOWN" or "Card DN").
    void AddCardButtons(const QString& downCaption, int exitCommand);
    qreal PictureScale() const;
    void CloseScreen();
    void closeEvent(QCloseEvent* event) override;
    // Enter presses the focused button as Space does; Escape closes a screen as its caption's
    // close would (its exit), and does nothing on the main window.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A key on the canvas that its cursor does not use; true when the screen used it.
    virtual bool KeyOnCanvas(int key);

private:
    void PaintCanvas(DeviceContext& dc) const override { Paint(dc); }
    void CanvasClicked(QPoint p) override;
    QString CanvasToolTip(QPoint p) const override { return ToolTipAt(p.x(), p.y()); }
    QRect ToolTipArea() const override;
    std::vector<ScreenElement> CanvasElements() const override { return Elements(); }
    bool CanvasKey(int key) override;
    ElementTable CanvasTable() const override { return ElementHeadings(); }
    QString CanvasDescription() const override { return Description(); }

    struct Handler {
        int first;
        int last;
        void (AnalyzerScreen::*run)(int id);
    };
    static const Handler kHandlers[];

    void RunCommand(int id);
    void OpenScreen(int button);
    void ExitProgram(int);
    void ExitToMain(int);
    void ExitToDateSelection(int);
    void SetTestedCard(int command);
    void CardDown(int);
    void CardUp(int);
    void SetPeriod(int command);
    void PeriodButton(int button);
    void RefreshAfterChange();

    const ScreenRow& m_row;
    AnalyzerState& m_state;
    AnalyzerScreen* m_parentScreen;
    QMenuBar* m_menu;
    Canvas* m_canvas;
    ScreenPictures m_pictures;
    QString m_status;
};

// Sends an internal command to the window in front and returns once it has been handled.
void SendToActiveScreen(int command);

// Gray, or enable again, the About and help items of the main window's menu.
void GrayMainMenu(AnalyzerScreen& mainWindow);
void RestoreMainMenu(AnalyzerScreen& mainWindow);

}  // namespace tarvex
