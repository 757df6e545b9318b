#include "gui/shell/analyzer_screen.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "core/history/cards.h"
#include "gui/shell/colours.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/menu_tools.h"
#include "gui/shell/menus.h"
#include "gui/shell/system_font.h"
#include "gui/shell/window_list.h"
#include "gui/shell/window_style.h"

namespace tarvex {

namespace {

void SetMenuItem(AnalyzerScreen* window, int command, bool enabled) {
    if (!window) return;
    if (QAction* a = FindMenuCommand(window->Menu(), command)) a->setEnabled(enabled);
}

void SetMainMenuItems(AnalyzerScreen& mainWindow, bool enabled) {
    // The items that open the About box and the help dialogs.
    static const std::vector<int> kDialogItems = DialogCommandsOf(MainWindowRow().menu);
    for (int command : kDialogItems) SetMenuItem(&mainWindow, command, enabled);
}

// A window's menu bar, made in the windows' style.
QMenuBar* NewMenuBar(QWidget* window) {
    UseWindowStyle();
    return new QMenuBar(window);
}

// The main window has a system menu and a minimize box; a screen only its caption. A screen is
// a window owned by the one that opened it (a dialog, to the window system, the kind of window
// that names its owner), so that a window manager keeps it in front of that window.
Qt::WindowFlags WindowFlagsOf(const AnalyzerScreen* parent) {
    const Qt::WindowFlags caption = Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (parent) return Qt::Dialog | caption;
    return Qt::Window | caption | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
           Qt::WindowCloseButtonHint;
}

struct PeriodButtonPlace {
    const char* caption;
    int x;
};
constexpr PeriodButtonPlace kPeriodButtons[] = {
    {"208 Draws", 7}, {"104 Draws", 111}, {"52 Draws", 215}, {"26 Draws", 319}, {"12 Draws", 423},
};
constexpr int kBottomButtonY = 395;
constexpr int kBottomButtonHeight = 40;
constexpr int kCardDownX = 7;
constexpr int kCardUpX = 215;
constexpr int kCardButtonWidth = 208;
constexpr int kCardRowExitX = 423;
constexpr int kCardRowExitWidth = 209;
constexpr int kPeriodButtonY = 395;
constexpr int kPeriodButtonWidth = 104;
constexpr int kPeriodButtonHeight = 40;

}  // namespace

// One row per command range; a screen's own commands come first (ScreenCommand), then help
// items, then the commands the screen table says open a screen from this window, then these rows.
const AnalyzerScreen::Handler AnalyzerScreen::kHandlers[] = {
    {cmExitProgram, cmExitProgram, &AnalyzerScreen::ExitProgram},
    {cmExit, cmExit, &AnalyzerScreen::ExitToMain},
    {cmExitToDateSelection, cmExitToDateSelection, &AnalyzerScreen::ExitToDateSelection},
    {cmFirstTestedCard, cmLastTestedCard, &AnalyzerScreen::SetTestedCard},
    {cmCardDown, cmCardDown, &AnalyzerScreen::CardDown},
    {cmCardUp, cmCardUp, &AnalyzerScreen::CardUp},
    {cmFirstPeriod, cmLastPeriod, &AnalyzerScreen::SetPeriod},
    {cmPeriodButton208, cmPeriodButton12, &AnalyzerScreen::PeriodButton},
};

AnalyzerScreen::AnalyzerScreen(AnalyzerScreen* parent, const ScreenRow& row, AnalyzerState& state)
    : QWidget(parent, WindowFlagsOf(parent)),
      m_row(row),
      m_state(state),
      m_parentScreen(parent),
      m_menu(NewMenuBar(this)),
      m_canvas(new Canvas(*this, *this)) {
    setObjectName(row.objectName);
    setWindowTitle(row.caption);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kLightGrey);
    setPalette(palette);
    setFont(SystemFont());

    // Ctrl+C copies what the window shows, as a picture, for a report or a message.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    QObject::connect(copy, &QShortcut::activated, this,
                     [this] { QGuiApplication::clipboard()->setImage(ClientImage()); });
    // Ctrl+Shift+C copies its figures as text, as the command line prints them.
    auto* copyFigures = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    QObject::connect(copyFigures, &QShortcut::activated, this, [this] {
        const std::string csv = FiguresCsv();
        if (!csv.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(csv));
    });

    m_menu->setObjectName("menu");
    BuildMenu(m_menu, row.menu, [this](int id) { Command(id); });
    // A tool's item is grayed while it has nothing to work on, found as its popup opens: only
    // then is it seen, and the answer may read the record's whole change log.
    for (QMenu* popup : m_menu->findChildren<QMenu*>()) {
        QObject::connect(popup, &QMenu::aboutToShow, this, [this] { UpdateMenuTools(); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menu);
    layout->addWidget(m_canvas);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The window's size first, then its place: a position asked for before the size is settled
    // would be taken for the client area's, not the frame's.
    layout->activate();
    move(0, 0);
    AddOpenWindow(this);

    if (parent) {
        m_state.screenId = row.number;
        if (row.resetsPeriod) m_state.period = 1;
    }
}

AnalyzerScreen::~AnalyzerScreen() {
    ReleasePictures(m_pictures);
    RemoveOpenWindow(this);
}

QPushButton* AnalyzerScreen::AddButton(int id, const QString& caption, int x, int y, int width,
                                       int height) {
    auto* button = new QPushButton(caption, m_canvas);
    button->setObjectName(QString("button%1").arg(id));
    button->setGeometry(x, y, width, height);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    QObject::connect(button, &QPushButton::clicked, this, [this, id] { Command(id); });
    return button;
}

void AnalyzerScreen::AddPeriodButtons() {
    int id = cmPeriodButton208;
    for (const PeriodButtonPlace& b : kPeriodButtons) {
        AddButton(id++, b.caption, b.x, kPeriodButtonY, kPeriodButtonWidth, kPeriodButtonHeight);
    }
}

void AnalyzerScreen::AddCardButtons(const QString& downCaption, int exitCommand) {
    AddButton(cmCardDown, downCaption, kCardDownX, kBottomButtonY, kCardButtonWidth,
              kBottomButtonHeight);
    AddButton(cmCardUp, "Card UP", kCardUpX, kBottomButtonY, kCardButtonWidth, kBottomButtonHeight);
    AddButton(exitCommand, "Exit", kCardRowExitX, kBottomButtonY, kCardRowExitWidth,
              kBottomButtonHeight);
}

QPushButton* AnalyzerScreen::Button(int id) const {
    return m_canvas->findChild<QPushButton*>(QString("button%1").arg(id));
}

qreal AnalyzerScreen::PictureScale() const {
    return std::max<qreal>(1.0, qApp ? qApp->devicePixelRatio() : 1.0);
}

const QImage& AnalyzerScreen::Surface() const { return m_canvas->Surface(); }

void AnalyzerScreen::RefreshScreen() { m_canvas->Invalidate(QRegion(kRefreshRect)); }

void AnalyzerScreen::PaintPending() { m_canvas->PaintPending(); }

void AnalyzerScreen::Paint(DeviceContext&) const {}

void AnalyzerScreen::LeftButtonDown(int, int) {}

QString AnalyzerScreen::ToolTipAt(int x, int y) const {
    const std::vector<ScreenElement> elements = Elements();
    const int at = ElementAt(elements, QPoint(x, y));
    return at < 0 ? QString() : elements[static_cast<std::size_t>(at)].toolTip;
}

std::vector<ScreenElement> AnalyzerScreen::Elements() const { return {}; }

ElementTable AnalyzerScreen::ElementHeadings() const { return {}; }

QString AnalyzerScreen::StatusText() const { return {}; }

std::string AnalyzerScreen::FiguresCsv() const { return {}; }

QString AnalyzerScreen::Description() const {
    return m_row.description ? QString(m_row.description) : QString();
}

void AnalyzerScreen::Announce(const QString& text) {
    m_status = text;
    if (!QAccessible::isActive()) return;
    // The window's frame holds its status line among its children: a screen reader hears its new
    // name.
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(this);
    if (!frame) return;
    for (int i = frame->childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* child = frame->child(i);
        if (child && child->role() == QAccessible::StatusBar) {
            QAccessibleEvent changed(child, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
            return;
        }
    }
}

void AnalyzerScreen::FollowStatus(const QString& before) {
    // Only a screen reader listens: without one nothing is worked out.
    if (!QAccessible::isActive()) return;
    const QString now = StatusText();
    if (now.isEmpty() || now == before) return;
    Announce(now);
}

bool AnalyzerScreen::KeyOnCanvas(int) { return false; }

QRect AnalyzerScreen::ToolTipArea() const { return QRect(mapToGlobal(QPoint(0, 0)), size()); }

void AnalyzerScreen::showEvent(QShowEvent* event) {
    // Tab stops at the canvas where it has elements to walk; it comes first, before the buttons.
    if (event && !event->spontaneous()) m_canvas->SetCursorStop(!Elements().empty());
    QWidget::showEvent(event);
}

void AnalyzerScreen::RecordChanged() { RefreshScreen(); }

void AnalyzerScreen::PrepareRender(const RenderOptions&) {}

QImage AnalyzerScreen::ClientImage() {
    PaintPending();
    return m_canvas->grab().toImage();
}

bool AnalyzerScreen::ScreenCommand(int) { return false; }

void AnalyzerScreen::CloseScreen() {
    hide();
    // The window it returns to takes the focus back itself, rather than waiting for the window
    // manager to pick one, which a busy desktop may leave to no window at all.
    if (m_parentScreen) {
        m_parentScreen->raise();
        m_parentScreen->activateWindow();
    }
    deleteLater();
}

void AnalyzerScreen::closeEvent(QCloseEvent* event) {
    // A screen closes only the way its own exit button would; the main window closes at once.
    if (!m_parentScreen) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    Command(m_row.returnsTo == kMainScreen ? cmExit : cmExitToDateSelection);
}

void AnalyzerScreen::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (plain ? event->key() : 0) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Reaches the window when the focused button, none of them a default one, passes it on.
            if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
                button && button->window() == this) {
                button->click();
                return;
            }
            break;
        case Qt::Key_Escape:
            if (m_parentScreen) {
                close();
                return;
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void AnalyzerScreen::UpdateMenuTools() {
    for (const MenuTool& tool : InstalledMenuTools()) {
        // Asked only where the menu holds the item: the answer may read the record's log.
        QAction* item = tool.available ? FindMenuCommand(m_menu, tool.command) : nullptr;
        if (item) item->setEnabled(tool.available(m_state));
    }
}

void AnalyzerScreen::CanvasClicked(QPoint p) {
    const QString before = QAccessible::isActive() ? StatusText() : QString();
    LeftButtonDown(p.x(), p.y());
    FollowStatus(before);
}

bool AnalyzerScreen::CanvasKey(int key) {
    const QString before = QAccessible::isActive() ? StatusText() : QString();
    const bool used = KeyOnCanvas(key);
    FollowStatus(before);
    return used;
}

void AnalyzerScreen::Command(int id) {
    // What the command changes of the status is told; what it says itself (Announce) stands.
    const QString before = QAccessible::isActive() ? StatusText() : QString();
    RunCommand(id);
    FollowStatus(before);
}

void AnalyzerScreen::RunCommand(int id) {
    if (ScreenCommand(id)) return;
    if (const MenuTool* tool = MenuToolOf(id)) {
        // As a button, only in front; and never while its item is grayed.
        if (m_state.screenId == m_row.number && (!tool->available || tool->available(m_state))) {
            tool->run(*this);
        }
        return;
    }
    if (const std::string dialog = HelpDialogOf(id); !dialog.empty()) {
        ShowHelp(this, dialog);
        return;
    }
    if (ScreenOpenedBy(m_row.number, id)) {
        OpenScreen(id);
        return;
    }
    for (const Handler& h : kHandlers) {
        if (id >= h.first && id <= h.last) {
            (this->*h.run)(id);
            return;
        }
    }
}

void AnalyzerScreen::OpenScreen(int button) {
    // Only the window in front opens a screen: behind an open screen its buttons are inert.
    if (m_state.screenId != m_row.number) return;
    const ScreenRow* row = ScreenOpenedBy(m_row.number, button);
    if (!row || !row->make) return;  // a screen still to come
    if (m_parentScreen) {
        for (int command : row->openerItemsGrayed) SetMenuItem(this, command, false);
    } else {
        GrayMainMenu(*this);
    }
    AnalyzerScreen* screen = row->make(*this, *row, m_state);
    screen->show();
    screen->raise();
    screen->activateWindow();
}

void AnalyzerScreen::ExitProgram(int) {
    if (m_state.screenId == kMainScreen && !m_parentScreen) close();
}

void AnalyzerScreen::ExitToMain(int) {
    // A follow-on screen in front of this one makes its exit inert.
    if (!m_parentScreen || m_row.returnsTo != kMainScreen || m_state.screenId != m_row.number) {
        return;
    }
    RestoreMainMenu(*m_parentScreen);
    m_state.screenId = kMainScreen;
    CloseScreen();
}

void AnalyzerScreen::ExitToDateSelection(int) {
    if (!m_parentScreen || m_row.returnsTo == kMainScreen) return;
    for (int command : m_row.openerItemsGrayed) SetMenuItem(m_parentScreen, command, true);
    m_state.screenId = m_row.returnsTo;
    // The date selection shows again as it stands now: a draw stored meanwhile moves its rows.
    m_parentScreen->RefreshScreen();
    CloseScreen();
}

void AnalyzerScreen::SetTestedCard(int command) {
    m_state.testedCard = command - cmFirstTestedCard + 1;
    RefreshAfterChange();
}

void AnalyzerScreen::CardDown(int) {
    m_state.testedCard = m_state.testedCard == 1 ? kDeckSize : m_state.testedCard - 1;
    RefreshAfterChange();
}

void AnalyzerScreen::CardUp(int) {
    m_state.testedCard = m_state.testedCard == kDeckSize ? 1 : m_state.testedCard + 1;
    RefreshAfterChange();
}

void AnalyzerScreen::SetPeriod(int command) {
    m_state.period = command - cmFirstPeriod + 1;
    RefreshAfterChange();
}

void AnalyzerScreen::PeriodButton(int button) {
    m_state.period = button - cmPeriodButton208 + 1;
    RefreshScreen();
}

void AnalyzerScreen::RefreshAfterChange() {
    const ScreenRow* front = ScreenRowOf(m_state.screenId);
    if (front && front->redrawAfterChange != 0) {
        SendToActiveScreen(front->redrawAfterChange);
    } else {
        RefreshScreen();
    }
}

void SendToActiveScreen(int command) {
    AnalyzerScreen* target = nullptr;
    for (QWidget* w = QApplication::focusWidget(); w && !target; w = w->parentWidget()) {
        target = dynamic_cast<AnalyzerScreen*>(w);
    }
    if (!target) target = dynamic_cast<AnalyzerScreen*>(QApplication::activeWindow());
    if (!target) target = dynamic_cast<AnalyzerScreen*>(NewestVisibleWindow());
    if (target) target->Command(command);
}

void GrayMainMenu(AnalyzerScreen& mainWindow) { SetMainMenuItems(mainWindow, false); }

void RestoreMainMenu(AnalyzerScreen& mainWindow) { SetMainMenuItems(mainWindow, true); }

}  // namespace tarvex
