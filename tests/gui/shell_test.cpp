#include <QAction>
#include <QDialog>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "gui/random/random_screen.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/menus.h"
#include "gui/shell/pictures.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

// The About item and the help items (which numbers they are is checked with the menu data).
std::vector<int> MainMenuItems() { return DialogCommandsOf("menum"); }

bool MenuItemEnabled(AnalyzerScreen& window, int command) {
    QAction* action = FindMenuCommand(window.Menu(), command);
    EXPECT_NE(action, nullptr) << command;
    return action && action->isEnabled();
}

using Shell = ScreenTest;

TEST_F(Shell, StartUpState) {
    const AnalyzerState& state = Shared();
    EXPECT_EQ(state.screenId, kMainScreen);
    EXPECT_EQ(state.testedCard, 1);
    EXPECT_EQ(state.TotalDraws(), 387);
    EXPECT_EQ(state.Record().WindowRow(kNewDrawRow), kNoDraw);
    EXPECT_EQ(m_main->windowTitle(), "KX State 'Tarvex' Lottery Analyzer");
    EXPECT_EQ(m_main->CanvasWidget().size(), QSize(640, 440));
    for (int command : MainMenuItems()) EXPECT_TRUE(MenuItemEnabled(*m_main, command));
    // The first random cards were drawn at start-up: the random screen opens on a whole set.
    auto* random = dynamic_cast<RandomGeneratorScreen*>(Open(cmOpenRandomGenerator));
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(DrawError(random->Cards()), "");
}

TEST_F(Shell, MainWindowShowsTheTitlePictureAt191_55) {
    const Picture& title = m_main->Pictures().handles[ScreenPictures::kTitle];
    ASSERT_TRUE(title);
    EXPECT_EQ(QSize(title.Width(), title.Height()), QSize(257, 146));
    m_main->PaintPending();
    const QImage& surface = m_main->Surface();
    const qreal ratio = surface.devicePixelRatio();
    const QImage drawn = surface.copy(QRect(QPoint(191, 55) * ratio, title.Image().size()));
    EXPECT_EQ(drawn.convertToFormat(QImage::Format_RGB32),
              title.Image().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(Pixel(*m_main, 190, 100), QColor(192, 192, 192));
}

TEST_F(Shell, MainWindowButtonsStandWhereTheyShould) {
    struct Place {
        int id;
        const char* caption;
        QRect box;
    };
    const Place places[] = {
        {cmOpenFrequencyAnalyzer, "Frequency Analyses", {10, 260, 229, 35}},
        {cmOpenRegressionAnalyzer, "Regression Analyses", {30, 295, 229, 35}},
        {cmOpenConjunctionAnalyzer, "Conjunction Analyses", {50, 330, 229, 35}},
        {cmOpenOverdueChart, "'OVERDUE' Chart", {70, 365, 229, 35}},
        {cmOpenFrequencyChartSelect, "Frequency Chart", {90, 400, 229, 35}},
        {cmOpenPatterns, "Patterns", {399, 260, 229, 35}},
        {cmOpenSkippingTable, "Skipping Habit Table", {379, 295, 229, 35}},
        {cmOpenTrendGraphSelect, "Archives and Trend Analyses", {359, 330, 229, 35}},
        {cmOpenEntrySelect, "Enter New or Change Old Data", {339, 365, 229, 35}},
        {cmOpenRandomGenerator, "Random Generator", {319, 400, 229, 35}},
        {cmExitProgram, "Exit Program", {259, 260, 120, 70}},
    };
    for (const Place& p : places) {
        QPushButton* b = m_main->Button(p.id);
        ASSERT_NE(b, nullptr) << p.id;
        EXPECT_EQ(b->text(), p.caption);
        EXPECT_EQ(b->geometry(), p.box) << p.id;
        EXPECT_FALSE(b->isDefault());
        // Captions fit their buttons.
        EXPECT_LT(b->fontMetrics().horizontalAdvance(b->text()), p.box.width() - 8) << p.caption;
    }
    const std::vector<int> order = [&] {
        std::vector<int> ids;
        for (QPushButton* b : m_main->CanvasWidget().findChildren<QPushButton*>()) {
            ids.push_back(b->objectName().mid(6).toInt());
        }
        return ids;
    }();
    EXPECT_EQ(order, (std::vector<int>{cmOpenFrequencyAnalyzer, cmOpenRegressionAnalyzer,
                                       cmOpenConjunctionAnalyzer, cmOpenOverdueChart,
                                       cmOpenFrequencyChartSelect, cmOpenPatterns,
                                       cmOpenSkippingTable, cmOpenTrendGraphSelect,
                                       cmOpenEntrySelect, cmOpenRandomGenerator, cmExitProgram}));
}

TEST_F(Shell, OpeningAScreenGraysTheMainMenuAndExitRestoresIt) {
    AnalyzerScreen* screen = Open(cmOpenFrequencyAnalyzer);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shared().screenId, kFrequencyAnalyzer);
    EXPECT_EQ(screen->windowTitle(), "Frequency Analyzer");
    EXPECT_EQ(screen->pos(), QPoint(0, 0));
    for (int command : MainMenuItems()) EXPECT_FALSE(MenuItemEnabled(*m_main, command)) << command;

    // The main window's buttons and "Exit Program" do nothing behind the screen.
    Click(*m_main, cmOpenFrequencyAnalyzer);
    Click(*m_main, cmExitProgram);
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_EQ(Shared().screenId, kFrequencyAnalyzer);
    EXPECT_EQ(Front(), screen);

    Click(*screen, cmExit);
    EXPECT_EQ(Shared().screenId, kMainScreen);
    EXPECT_EQ(Front(), nullptr);
    for (int command : MainMenuItems()) EXPECT_TRUE(MenuItemEnabled(*m_main, command)) << command;
}

// A screen of no subsystem: the base window with a row of its own.
class AddedScreen : public AnalyzerScreen {
public:
    AddedScreen(AnalyzerScreen& parent, const ScreenRow& row, AnalyzerState& state)
        : AnalyzerScreen(&parent, row, state) {}
};

// A screen the table adds after the last one, opened by a command of its own (a menu item's, say)
// above every number in use: the main window needs no button for it and no range of commands, and
// its exit returns as any screen's does.
TEST_F(Shell, AScreenOpensByTheCommandItsRowNames) {
    constexpr int kOpenAdded = 1030;
    const int kAdded = LastScreenNumber(ProgramScreens()) + 1;
    std::vector<ScreenRow> rows(ProgramScreens().begin(), ProgramScreens().end());
    rows.push_back({.number = kAdded,
                    .caption = "Added Screen",
                    .menu = "menu1",
                    .objectName = "addedScreen",
                    .button = {kOpenAdded},
                    .resetsPeriod = true,
                    .make = &MakeScreen<AddedScreen>});
    InstallScreenTable(rows);
    EXPECT_EQ(LastScreenNumber(rows), kAdded);
    EXPECT_EQ(m_main->Button(kOpenAdded), nullptr);

    m_main->Command(kOpenAdded);
    Settle();
    AnalyzerScreen* added = Front();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->windowTitle(), "Added Screen");
    EXPECT_EQ(Shared().screenId, kAdded);
    // Behind it the main window's commands are inert, its own included.
    m_main->Command(kOpenAdded);
    m_main->Command(cmExitProgram);
    Settle();
    EXPECT_EQ(Front(), added);
    EXPECT_TRUE(m_main->isVisible());
    added->Command(cmExit);
    Settle();
    EXPECT_EQ(Shared().screenId, kMainScreen);
    EXPECT_EQ(Front(), nullptr);
    // "Exit Program" is a command of the main window, whatever the rows hold.
    EXPECT_EQ(ScreenOpenedBy(kMainScreen, cmExitProgram), nullptr);
    InstallScreenTable(ProgramScreens());
}

TEST_F(Shell, EveryMainButtonOpensItsScreenAndItsExitComesBack) {
    struct Opening {
        int button;
        int screen;
        const char* caption;
    };
    const Opening openings[] = {
        {cmOpenFrequencyAnalyzer, kFrequencyAnalyzer, "Frequency Analyzer"},
        {cmOpenRegressionAnalyzer, kRegressionAnalyzer, "Regression Analyzer"},
        {cmOpenConjunctionAnalyzer, kConjunctionAnalyzer, "Conjunction Analyzer"},
        {cmOpenOverdueChart, kOverdueChart, "'OVERDUE' Chart"},
        {cmOpenFrequencyChartSelect, kFrequencyChartSelect, "Frequency Chart - Select Date"},
        {cmOpenPatterns, kPatterns, "Patterns"},
        {cmOpenEntrySelect, kEntrySelect, "Enter New or Change Old Data - Select Date"},
        {cmOpenTrendGraphSelect, kTrendGraphSelect, "Archives - Trend Graph Select Date"},
        {cmOpenSkippingTable, kSkippingTable, "Skipping Habit Table"},
        {cmOpenRandomGenerator, kRandomGenerator, "Random Cards Generator"},
    };
    for (const Opening& o : openings) {
        AnalyzerScreen* screen = Open(o.button);
        ASSERT_NE(screen, nullptr) << o.button;
        EXPECT_EQ(Shared().screenId, o.screen);
        EXPECT_EQ(screen->windowTitle(), o.caption);
        for (int command : MainMenuItems()) EXPECT_FALSE(MenuItemEnabled(*m_main, command));
        Click(*screen, cmExit);
        EXPECT_EQ(Shared().screenId, kMainScreen) << o.button;
        EXPECT_EQ(Front(), nullptr) << o.button;
        for (int command : MainMenuItems()) EXPECT_TRUE(MenuItemEnabled(*m_main, command));
    }
}

// Whatever the table holds: each row's opening command is sent by a button or a menu item of its
// opener, opens that row's screen there and nowhere else, and the screen's menu is one of the
// menu file's, with a help item that opens a dialog.
TEST_F(Shell, EveryRowOfTheTableIsReachedFromItsOpener) {
    for (const ScreenRow& row : ProgramScreens()) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(ScreenOpenedBy(row.openedFrom, row.button.id), &row);
        EXPECT_EQ(ScreenRowOf(row.number), &row);
        EXPECT_FALSE(DialogCommandsOf(row.menu).empty()) << row.menu;
        // An opening command opens no dialog anywhere: a help item would be shown instead.
        EXPECT_EQ(HelpDialogOf(row.button.id), "") << row.button.id;
        if (row.openedFrom != kMainScreen) continue;
        QPushButton* button = m_main->Button(row.button.id);
        QAction* item = FindMenuCommand(m_main->Menu(), row.button.id);
        // A caption makes the main window's button; a row without one is opened from its menu.
        EXPECT_EQ(button != nullptr, row.button.caption != nullptr);
        EXPECT_EQ(item != nullptr, row.button.caption == nullptr);
        if (button) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (item) {
            item->trigger();
        }
        Settle();
        AnalyzerScreen* screen = Front();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(&screen->Row(), &row);
        EXPECT_EQ(screen->objectName(), row.objectName);
        EXPECT_EQ(Shared().screenId, row.number);
        screen->close();
        Settle();
        EXPECT_EQ(Shared().screenId, kMainScreen);
    }
}

TEST_F(Shell, TestedCardStepsWrapAroundAndMenuItemsPickTheirCard) {
    AnalyzerScreen* screen = Open(cmOpenFrequencyAnalyzer);
    ASSERT_NE(screen, nullptr);
    screen->Command(cmCardDown);
    EXPECT_EQ(Shared().testedCard, 52);
    screen->Command(cmCardUp);
    EXPECT_EQ(Shared().testedCard, 1);
    const std::pair<int, int> items[] = {{cmLastTestedCard, 52},
                                         {cmFirstTestedCard + 12, 13},
                                         {cmFirstTestedCard, 1},
                                         {cmFirstTestedCard + 26, 27}};
    for (auto [command, card] : items) {
        screen->Command(command);
        EXPECT_EQ(Shared().testedCard, card) << command;
    }
    // Period buttons and the period items.
    screen->Command(cmPeriodButton26);
    EXPECT_EQ(Shared().period, 4);
    screen->Command(cmLastPeriod);
    EXPECT_EQ(Shared().period, 6);
    Click(*screen, cmExit);
    // The tested card stays; the period starts again at 1 on the next screen.
    EXPECT_EQ(Shared().testedCard, 27);
    Click(*m_main, cmOpenFrequencyAnalyzer);
    EXPECT_EQ(Shared().period, 1);
}

TEST_F(Shell, HelpCommandOpensItsDialogModallyAndReturnsToTheSameScreen) {
    struct HelpCase {
        int command;
        const char* caption;
    };
    const HelpCase cases[] = {
        {cmHelpFrequencyAnalyzer, "Frequency Analyses Help"},
        {cmMainHelpFrequencyChart, "Frequency Chart Help"},
        {cmHelpRandomGenerator, "Random Number Generator Help"},
        {cmAbout, "About "},
    };
    for (const HelpCase& c : cases) {
        QString seen;
        bool modal = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            seen = dialog->windowTitle();
            modal = dialog->isModal();
            dialog->close();
        });
        m_main->Command(c.command);
        EXPECT_EQ(seen, c.caption) << c.command;
        EXPECT_TRUE(modal);
        EXPECT_EQ(Shared().screenId, kMainScreen);
    }
}

TEST_F(Shell, PicturesAreReleasedWhenAScreenCloses) {
    const int before = LivePictureHandles();
    Click(*m_main, cmOpenFrequencyAnalyzer);
    EXPECT_EQ(LivePictureHandles(), before + 4);  // the four suit pictures
    for (int cycle = 0; cycle < 100; ++cycle) {
        Click(*Front(), cmExit);
        Click(*m_main, cmOpenFrequencyAnalyzer);
    }
    Click(*Front(), cmExit);
    EXPECT_EQ(LivePictureHandles(), before);
}

TEST_F(Shell, ExitProgramClosesTheMainWindow) {
    QPointer<MainWindow> main = m_main;
    Click(*m_main, cmExitProgram);
    EXPECT_TRUE(main.isNull());
    m_main = nullptr;
}

TEST_F(Shell, SendToActiveScreenReachesTheScreenInFront) {
    Click(*m_main, cmOpenFrequencyAnalyzer);
    ASSERT_NE(Front(), nullptr);
    Shared().testedCard = 5;
    SendToActiveScreen(cmCardUp);
    EXPECT_EQ(Shared().testedCard, 6);
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

TEST_F(Shell, TabMovesBetweenTheButtonsAndSpacePressesTheFocusedOne) {
    QApplication::setActiveWindow(m_main);
    m_main->activateWindow();
    QPushButton* first = m_main->Button(cmOpenFrequencyAnalyzer);
    first->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), first);
    // The buttons take the focus in the order they were made: 1000, 1001, ...
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), m_main->Button(cmOpenRegressionAnalyzer));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), first);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    Settle();
    EXPECT_EQ(Shared().screenId, kFrequencyAnalyzer);
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

// Marks the four corners of the refresh area and one pixel just outside each of its edges, on
// the surface only, as a redraw outside paint would.
constexpr QPoint kInside[] = {{3, 3}, {636, 3}, {3, 393}, {636, 393}};
constexpr QPoint kOutside[] = {{2, 3}, {637, 3}, {3, 2}, {3, 394}, {636, 394}, {637, 393}};
const QColor kMark{1, 2, 3};

void Mark(AnalyzerScreen& screen) {
    screen.PaintPending();
    QImage& surface = screen.CanvasWidget().Surface();
    // A painter on the surface works in the client's pixels, whatever its device pixel ratio.
    QPainter painter(&surface);
    for (const QPoint& p : kInside) painter.fillRect(QRect(p, QSize(1, 1)), kMark);
    for (const QPoint& p : kOutside) painter.fillRect(QRect(p, QSize(1, 1)), kMark);
}

TEST_F(Shell, ACardOrPeriodChangeRepaintsTheChartAreaAndNothingOutsideIt) {
    struct Change {
        int button;   // the main window button of the screen
        int command;  // what changes the card or the period there
    };
    // The same value again counts as a change too: 601 on the Clubs 2, 717 on period 1.
    const Change changes[] = {{cmOpenRegressionAnalyzer, cmFirstTestedCard},
                              {cmOpenRegressionAnalyzer, cmCardUp},
                              {cmOpenRegressionAnalyzer, cmCardDown},
                              {cmOpenFrequencyAnalyzer, cmPeriodButton208},
                              {cmOpenFrequencyAnalyzer, cmPeriodButton26},
                              {cmOpenFrequencyAnalyzer, cmFirstPeriod + 3}};
    for (const Change& c : changes) {
        Shared().testedCard = 1;
        AnalyzerScreen* screen = Open(c.button);
        ASSERT_NE(screen, nullptr);
        Mark(*screen);
        screen->Command(c.command);
        for (const QPoint& p : kInside) {
            EXPECT_NE(Pixel(*screen, p.x(), p.y()), kMark)
                << c.command << " at " << p.x() << "," << p.y();
        }
        for (const QPoint& p : kOutside) {
            EXPECT_EQ(Pixel(*screen, p.x(), p.y()), kMark)
                << c.command << " at " << p.x() << "," << p.y();
        }
        Click(*screen, cmExit);
    }
}

TEST_F(Shell, ClosingTheMainWindowWithScreensOpenEndsThemAll) {
    const int before = LivePictureHandles();
    AnalyzerScreen* select = Open(cmOpenFrequencyChartSelect);
    ASSERT_NE(select, nullptr);
    Click(*select, cmOpenFollowOn);
    ASSERT_NE(Front(), select);
    QPointer<AnalyzerScreen> chart = Front();
    QPointer<AnalyzerScreen> selectWindow = select;
    QPointer<MainWindow> main = m_main;
    // The window system's close (its system menu) ends the program whatever is open.
    m_main->close();
    Settle();
    EXPECT_TRUE(main.isNull());
    EXPECT_TRUE(selectWindow.isNull());
    EXPECT_TRUE(chart.isNull());
    EXPECT_EQ(LivePictureHandles(), before - 1);  // the title picture went with the main window
    m_main = nullptr;
}

}  // namespace
}  // namespace tarvex
