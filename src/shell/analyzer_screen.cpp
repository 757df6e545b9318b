/*
 * Runs the screen windows: their menus and buttons, their drawing surface and the moves between
 * them. A menu item or a button click enters Command with its id; the screen's own ScreenCommand
 * is asked first, then the commands common to the screens are tried, which change the shared
 * AnalyzerState and ask for a repaint. A repaint gathers regions in the Canvas until PaintPending
 * lets the screen's Paint draw them on an image, which paintEvent copies to the window. The
 * state's screenId tells which screen is current, and opening and leaving screens depend on it.
 */
#include "shell/analyzer_screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "history/cards.h"
#include "shell/analyzer_state.h"
#include "shell/canvas.h"
#include "shell/colours.h"
#include "shell/dialogs.h"
#include "shell/menus.h"
#include "shell/screen_table.h"
#include "shell/system_font.h"

namespace tarvex {

namespace {

// Windows in the order they were opened; the newest open one is the fallback target of
// SendToActiveScreen when no window has the focus (as under a headless platform).
std::vector<AnalyzerScreen*>& OpenWindows() {
    static std::vector<AnalyzerScreen*> windows;
    return windows;
}

constexpr int kMainMenuGrayed[] = {12, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118};

// A null window or a command its menu lacks is passed over, so callers may hand in a parent
// unchecked and use one id list for different menus.
void SetMenuItem(AnalyzerScreen* window, int command, bool enabled) {
    if (!window) return;
    if (QAction* a = FindMenuCommand(window->Menu(), command)) a->setEnabled(enabled);
}

void SetMainMenuItems(AnalyzerScreen& mainWindow, bool enabled) {
    for (int command : kMainMenuGrayed) SetMenuItem(&mainWindow, command, enabled);
}

}  // namespace

// --- Canvas -----------------------------------------------------------------------------------

Canvas::Canvas(AnalyzerScreen& screen) : QWidget(&screen), m_screen(screen) {
    setObjectName("canvas");
    setFixedSize(kCanvasWidth, kCanvasHeight);
    // Qt then does not clear the background before a paint event, so paintEvent has to cover the
    // whole region it is given, which the copy of the surface does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_invalid = QRegion(0, 0, kCanvasWidth, kCanvasHeight);
}

QImage& Canvas::Surface() {
    // The surface follows the device pixel ratio of the screen the window is on; a new ratio
    // starts a fresh surface and a full repaint.
    const qreal ratio = devicePixelRatioF();
    if (m_surface.isNull() || m_surface.devicePixelRatio() != ratio) {
        // The image is sized in device pixels, while the ratio set on it keeps drawing in canvas
        // coordinates: at ratio 2 it has twice the pixels each way.
        m_surface = QImage(QSize(kCanvasWidth, kCanvasHeight) * ratio, QImage::Format_RGB32);
        m_surface.setDevicePixelRatio(ratio);
        m_surface.fill(kLightGrey);
        m_invalid = QRegion(0, 0, kCanvasWidth, kCanvasHeight);
    }
    return m_surface;
}

// The region is kept here as well as given to Qt, because PaintPending can also be called without
// a paint event and must know what is out of date.
void Canvas::Invalidate(const QRegion& region) {
    m_invalid += region;
    update(region);
}

void Canvas::PaintPending() {
    // Fetched before the region is tested, since a fresh surface marks the whole canvas invalid.
    QImage& surface = Surface();
    if (m_invalid.isEmpty()) return;
    const QRegion clip = m_invalid;
    // Emptied before Paint runs, so that a region invalidated during the painting stays pending
    // instead of being wiped afterwards.
    m_invalid = QRegion();
    DeviceContext dc(surface, clip);
    m_screen.Paint(dc);
}

void Canvas::paintEvent(QPaintEvent* event) {
    PaintPending();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), m_surface);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        m_screen.LeftButtonDown(p.x(), p.y());
    }
}

// Draws straight on the surface outside Paint, clipped to the whole canvas rather than to the
// pending region.
ScreenDC::ScreenDC(Canvas& canvas) : m_canvas(canvas) {
    QImage& surface = canvas.Surface();
    m_dc.emplace(surface, QRegion(0, 0, kCanvasWidth, kCanvasHeight));
}

ScreenDC::~ScreenDC() {
    // The drawing context must end before the surface it draws on is shown.
    m_dc.reset();
    m_canvas.ShowSurface();
}

// --- AnalyzerScreen -----------------------------------------------------------------------------

AnalyzerScreen::AnalyzerScreen(AnalyzerScreen* parent, const QString& caption,
                               const std::string& menu)
    : QWidget(parent, parent ? Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                             : Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                   Qt::CustomizeWindowHint),
      m_parentScreen(parent),
      m_menu(new QMenuBar(this)),
      m_canvas(new Canvas(*this)) {
    setWindowTitle(caption);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kLightGrey);
    setPalette(palette);
    setFont(SystemFont());

    m_menu->setObjectName("menu");
    BuildMenu(m_menu, menu, [this](int id) { Command(id); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menu);
    layout->addWidget(m_canvas);
    // The window keeps to the size of the fixed canvas and the menu bar, and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    move(0, 0);
    OpenWindows().push_back(this);
}

AnalyzerScreen::~AnalyzerScreen() {
    ReleasePictures(m_pictures);
    auto& windows = OpenWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

QPushButton* AnalyzerScreen::AddButton(int id, const QString& caption, int x, int y, int width,
                                       int height) {
    auto* button = new QPushButton(caption, m_canvas);
    // Button finds the button again by this name, so the two formats must stay alike.
    button->setObjectName(QString("button%1").arg(id));
    button->setGeometry(x, y, width, height);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    QObject::connect(button, &QPushButton::clicked, this, [this, id] { Command(id); });
    return button;
}

QPushButton* AnalyzerScreen::Button(int id) const {
    return m_canvas->findChild<QPushButton*>(QString("button%1").arg(id));
}

qreal AnalyzerScreen::PictureScale() const {
    // The application's ratio is the highest among the connected screens, so pictures loaded at
    // this scale have enough pixels wherever the window is moved.
    return std::max<qreal>(1.0, qApp ? qApp->devicePixelRatio() : 1.0);
}

const QImage& AnalyzerScreen::Surface() const { return m_canvas->Surface(); }

void AnalyzerScreen::RefreshScreen() { m_canvas->Invalidate(QRegion(kRefreshRect)); }

void AnalyzerScreen::PaintPending() { m_canvas->PaintPending(); }

void AnalyzerScreen::Paint(DeviceContext&) {}

void AnalyzerScreen::LeftButtonDown(int, int) {}

bool AnalyzerScreen::ScreenCommand(int) { return false; }

void AnalyzerScreen::CloseScreen() {
    hide();
    // Deletion waits for the event loop, because this often runs inside a click or menu signal
    // from a child of this very window.
    deleteLater();
}

void AnalyzerScreen::closeEvent(QCloseEvent* event) {
    // A screen closes only the way its own exit button would; the main window closes at once.
    const int command = m_parentScreen ? CloseCommand() : 0;
    if (command == 0) {
        QWidget::closeEvent(event);
        return;
    }
    // The window stays open unless the command itself closes it.
    event->ignore();
    Command(command);
}

void AnalyzerScreen::Command(int id) {
    if (ScreenCommand(id)) return;
    AnalyzerState& state = State();
    if (const std::string dialog = HelpDialogOf(id); !dialog.empty()) {
        ShowHelp(this, dialog);
    } else if (id >= cmOpenFirstScreen && id <= cmOpenFirstScreen + 9) {
        OpenScreen(id);
    } else if (id == cmExitProgram) {
        if (state.screenId == kMainScreen) close();
    } else if (id == cmExit) {
        ExitToMain();
    } else if (id == cmExitToDateSelection) {
        ExitToDateSelection();
    } else if (id >= cmFirstTestedCard && id < cmFirstTestedCard + kDeckSize) {
        // Cards count from 1: the first id of the range gives card 1, the last one kDeckSize.
        // Stepping down from 1 or up from kDeckSize wraps round.
        state.testedCard = id - cmFirstTestedCard + 1;
        RefreshAfterChange();
    } else if (id == cmCardDown) {
        state.testedCard = state.testedCard == 1 ? kDeckSize : state.testedCard - 1;
        RefreshAfterChange();
    } else if (id == cmCardUp) {
        state.testedCard = state.testedCard == kDeckSize ? 1 : state.testedCard + 1;
        RefreshAfterChange();
    } else if (id >= cmFirstPeriod && id <= cmFirstPeriod + 5) {
        // Six menu ids give periods 1 to 6; the five button ids further down give 1 to 5.
        state.period = id - cmFirstPeriod + 1;
        RefreshAfterChange();
    } else if (id >= cmPeriodButton208 && id <= cmPeriodButton208 + 4) {
        state.period = id - cmPeriodButton208 + 1;
        RefreshScreen();
    }
}

void AnalyzerScreen::RefreshAfterChange() {
    if (State().screenId == kSkippingTable) {
        SendToActiveScreen(cmRedrawSkipTable);
    } else {
        RefreshScreen();
    }
}

void AnalyzerScreen::OpenScreen(int button) {
    AnalyzerState& state = State();
    // A second screen cannot be opened over one already current.
    if (state.screenId != kMainScreen) return;
    const ScreenInfo* info = ScreenOpenedBy(button);
    if (!info || !info->make) return;  // a screen still to come
    GrayMainMenu(*this);
    AnalyzerScreen* screen = info->make(*this);
    screen->show();
    screen->raise();
    screen->activateWindow();
}

void AnalyzerScreen::ExitToMain() {
    AnalyzerState& state = State();
    // Screens numbered from kFrequencyChart up return to their date selection instead, through
    // ExitToDateSelection.
    if (state.screenId >= kFrequencyChart) return;
    if (m_parentScreen) RestoreMainMenu(*m_parentScreen);
    state.screenId = kMainScreen;
    CloseScreen();
}

void AnalyzerScreen::ExitToDateSelection() {
    AnalyzerState& state = State();
    for (int command : {301, 302, 303, 304, 401, 402, 403, 404}) {
        SetMenuItem(m_parentScreen, command, true);
    }
    // The current number picks the way back: from kFrequencyChart, for example, the state returns
    // to kFrequencyChartSelect and help item 1131 is enabled on the parent. These ids match the
    // grayed lists in the screen table.
    if (state.screenId == kFrequencyChart) {
        state.screenId = kFrequencyChartSelect;
        SetMenuItem(m_parentScreen, 1131, true);
    } else if (state.screenId == kTrendGraph) {
        state.screenId = kTrendGraphSelect;
        SetMenuItem(m_parentScreen, 1161, true);
    } else if (state.screenId == kDataEntry) {
        state.screenId = kEntrySelect;
        SetMenuItem(m_parentScreen, 1151, true);
    }
    CloseScreen();
}

void SendToActiveScreen(int command) {
    AnalyzerScreen* target = nullptr;
    // Focus usually sits on a child, so the search climbs: from a button to its canvas, then to
    // the screen. The active window is tried next, then the newest visible one; with none of them
    // the command is dropped.
    for (QWidget* w = QApplication::focusWidget(); w && !target; w = w->parentWidget()) {
        target = dynamic_cast<AnalyzerScreen*>(w);
    }
    if (!target) target = dynamic_cast<AnalyzerScreen*>(QApplication::activeWindow());
    auto& windows = OpenWindows();
    if (!target) {
        for (auto it = windows.rbegin(); it != windows.rend() && !target; ++it) {
            if ((*it)->isVisible()) target = *it;
        }
    }
    if (target) target->Command(command);
}

void GrayMainMenu(AnalyzerScreen& mainWindow) { SetMainMenuItems(mainWindow, false); }

// No earlier state is remembered: each listed item is enabled, however often the menu was grayed.
void RestoreMainMenu(AnalyzerScreen& mainWindow) { SetMainMenuItems(mainWindow, true); }

}  // namespace tarvex
