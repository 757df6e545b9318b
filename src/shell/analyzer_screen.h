// The window type every window of the program shares: a caption, a menu built from a named
// resource, a 640 by 440 canvas in the screens' client coordinates with a surface that keeps what
// was drawn, push buttons, and one handler table for every command of the program.
#pragma once

#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "shell/pictures.h"
#include "shell/primitives.h"

namespace tarvex {

struct ScreenInfo;
class Canvas;

inline constexpr int kCanvasWidth = 640;
inline constexpr int kCanvasHeight = 440;
inline const QRect kRefreshRect{QPoint(3, 3),
                                QPoint(636, 393)};  // (3,3)-(637,394), right and bottom open

// Command numbers that more than one part of the program sends or tests.
enum Command : int {
    cmAbout = 12,
    cmFirstPeriod = 101,       // 101..106: period 1..6
    cmFirstTestedCard = 601,   // 601..652: tested card 1..52
    cmPeriodButton208 = 717,   // 717..721: period 1..5
    cmOpenFirstScreen = 1000,  // 1000..1009 on the main window
    cmExitProgram = 1010,
    cmExit = 1013,
    cmCardDown = 1015,
    cmCardUp = 1016,
    cmExitToDateSelection = 1017,
    cmRedrawCalendar = 11115,
    cmPatternsPick = 11116,
    cmRedrawSkipTable = 11117,
    cmEntryPick = 11118,
};

// Draws on a window's surface outside paint; the window shows the result when this ends.
class ScreenDC {
public:
    explicit ScreenDC(Canvas& canvas);
    ~ScreenDC();
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    DeviceContext& operator*() { return *m_dc; }

private:
    Canvas& m_canvas;
    std::optional<DeviceContext> m_dc;
};

class AnalyzerScreen : public QWidget {
    Q_OBJECT

public:
    // The main window passes no parent; a screen passes the window that opens it.
    AnalyzerScreen(AnalyzerScreen* parent, const QString& caption, const std::string& menu);
    ~AnalyzerScreen() override;

    // The handler table: runs command `id` for this window.
    void Command(int id);

    // Marks the chart area (3,3)-(637,394) for repainting, without erasing it first.
    void RefreshScreen();
    // Runs whatever paint is pending into the surface now (the paint event does the same).
    void PaintPending();

    const QImage& Surface() const;
    QMenuBar* Menu() const { return m_menu; }
    QPushButton* Button(int id) const;
    AnalyzerScreen* ParentScreen() const { return m_parentScreen; }
    ScreenPictures& Pictures() { return m_pictures; }
    Canvas& CanvasWidget() { return *m_canvas; }

    // Paint of the window's canvas; the window background is light grey before the first paint.
    virtual void Paint(DeviceContext& dc);
    virtual void LeftButtonDown(int x, int y);

protected:
    // A screen's own commands; true when handled.
    virtual bool ScreenCommand(int id);
    // The command a close request from the window system stands for; 0 closes at once.
    virtual int CloseCommand() const { return cmExit; }

    QPushButton* AddButton(int id, const QString& caption, int x, int y, int width, int height);
    qreal PictureScale() const;
    void CloseScreen();
    void closeEvent(QCloseEvent* event) override;

private:
    void OpenScreen(int button);
    void ExitToMain();
    void ExitToDateSelection();
    void RefreshAfterChange();

    AnalyzerScreen* m_parentScreen;
    QMenuBar* m_menu;
    Canvas* m_canvas;
    ScreenPictures m_pictures;
};

// Sends an internal command to the window in front and returns once it has been handled.
void SendToActiveScreen(int command);

// Gray, or enable again, the About and help items of the main window's menu.
void GrayMainMenu(AnalyzerScreen& mainWindow);
void RestoreMainMenu(AnalyzerScreen& mainWindow);

}  // namespace tarvex
