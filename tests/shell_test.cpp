/*
 * Drives the analyzer's main window and the screens it opens through clicks, commands and key
 * presses, then checks shared state, titles, menu items, geometry, pixels and picture counts. The
 * usual path is that a main window button opens a screen, Shared().screenId goes from 0 to that
 * screen's number and the main menu items turn gray; the screen's exit button 1013 undoes all of
 * that. Main window buttons have no effect while a screen is open, so a test has to exit one
 * screen before opening the next. Tests that destroy the main window also set m_main to nullptr,
 * so that no dangling pointer is left behind.
 */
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

// A missing item records a failure here and returns false without dereferencing the null action. A
// caller that expects a disabled item therefore can't pass silently when the item doesn't exist.
bool MenuItemEnabled(AnalyzerScreen& window, int command) {
    QAction* action = FindMenuCommand(window.Menu(), command);
    EXPECT_NE(action, nullptr) << command;
    return action && action->isEnabled();
}

using Shell = ScreenTest;

TEST_F(Shell, StartUpState) {
    const AnalyzerState& state = Shared();
    EXPECT_EQ(state.screenId, 0);
    EXPECT_EQ(state.testedCard, 1);
    EXPECT_EQ(state.TotalDraws(), 387);
    EXPECT_EQ(state.Record().WindowRow(kNewDrawRow), kNoDraw);
    EXPECT_EQ(m_main->windowTitle(), "KX State 'Tarvex' Lottery Analyzer");
    EXPECT_EQ(m_main->CanvasWidget().size(), QSize(640, 440));
    for (int command : MainMenuItems()) EXPECT_TRUE(MenuItemEnabled(*m_main, command));
    // The first random cards were drawn at start-up: the random screen opens on a whole set.
    auto* random = dynamic_cast<RandomGeneratorScreen*>(Open(1009));
    // The cast gives null both when no screen opened and when a screen of another type did, so
    // this has to stop the test before Cards() is called.
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(DrawError(random->Cards()), "");
}

// Checks the picture's size, then its position by comparing the drawn area pixel for pixel with
// the source image.
TEST_F(Shell, MainWindowShowsTheTitlePictureAt191_55) {
    const Picture& title = m_main->Pictures().handles[ScreenPictures::kTitle];
    ASSERT_TRUE(title);
    EXPECT_EQ(QSize(title.Width(), title.Height()), QSize(257, 146));
    m_main->PaintPending();
    const QImage& surface = m_main->Surface();
    const qreal ratio = surface.devicePixelRatio();
    // The surface is indexed in device pixels, so the corner is scaled by the ratio: at 2.0, (191,
    // 55) becomes (382, 110). The size comes from the image itself and is not scaled again.
    const QImage drawn = surface.copy(QRect(QPoint(191, 55) * ratio, title.Image().size()));
    // Both sides go to the same format first, because images in different formats may compare
    // unequal even when they look the same.
    EXPECT_EQ(drawn.convertToFormat(QImage::Format_RGB32),
              title.Image().convertToFormat(QImage::Format_RGB32));
    // This pixel is one column left of the picture's edge at x = 191, so it must still show the
    // gray background.
    EXPECT_EQ(Pixel(*m_main, 190, 100), QColor(192, 192, 192));
}

TEST_F(Shell, MainWindowButtonsStandWhereTheyShould) {
    struct Place {
        int id;
        const char* caption;
        QRect box;
    };
    // The rows follow the expected creation order, which is why 1008 and 1007 come before 1006.
    // The order check below relies on the same sequence.
    const Place places[] = {
        {1000, "Frequency Analyses", {10, 260, 229, 35}},
        {1001, "Regression Analyses", {30, 295, 229, 35}},
        {1002, "Conjunction Analyses", {50, 330, 229, 35}},
        {1003, "'OVERDUE' Chart", {70, 365, 229, 35}},
        {1004, "Frequency Chart", {90, 400, 229, 35}},
        {1005, "Patterns", {399, 260, 229, 35}},
        {1008, "Skipping Habit Table", {379, 295, 229, 35}},
        {1007, "Archives and Trend Analyses", {359, 330, 229, 35}},
        {1006, "Enter New or Change Old Data", {339, 365, 229, 35}},
        {1009, "Random Generator", {319, 400, 229, 35}},
        {1010, "Exit Program", {259, 260, 120, 70}},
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
    // Reads the buttons in child order and takes each id from the object name by dropping its
    // first six characters. An extra, missing or reordered button makes the list differ.
    const std::vector<int> order = [&] {
        std::vector<int> ids;
        for (QPushButton* b : m_main->CanvasWidget().findChildren<QPushButton*>()) {
            ids.push_back(b->objectName().mid(6).toInt());
        }
        return ids;
    }();
    EXPECT_EQ(order,
              (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1005, 1008, 1007, 1006, 1009, 1010}));
}

TEST_F(Shell, OpeningAScreenGraysTheMainMenuAndExitRestoresIt) {
    AnalyzerScreen* screen = Open(1000);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shared().screenId, 1);
    EXPECT_EQ(screen->windowTitle(), "Frequency Analyzer");
    EXPECT_EQ(screen->pos(), QPoint(0, 0));
    for (int command : MainMenuItems()) EXPECT_FALSE(MenuItemEnabled(*m_main, command)) << command;

    // The main window's buttons and "Exit Program" do nothing behind the screen.
    Click(*m_main, 1000);
    // Had this click been obeyed, the main window would have closed, as
    // ExitProgramClosesTheMainWindow shows.
    Click(*m_main, 1010);
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_EQ(Shared().screenId, 1);
    EXPECT_EQ(Front(), screen);

    Click(*screen, 1013);
    EXPECT_EQ(Shared().screenId, 0);
    EXPECT_EQ(Front(), nullptr);
    for (int command : MainMenuItems()) EXPECT_TRUE(MenuItemEnabled(*m_main, command)) << command;
}

TEST_F(Shell, EveryMainButtonOpensItsScreenAndItsExitComesBack) {
    struct Opening {
        int button;
        int screen;
        const char* caption;
    };
    // The screen number is the button id less 999: 1000 gives 1 and 1009 gives 10.
    const Opening openings[] = {
        {1000, 1, "Frequency Analyzer"},
        {1001, 2, "Regression Analyzer"},
        {1002, 3, "Conjunction Analyzer"},
        {1003, 4, "'OVERDUE' Chart"},
        {1004, 5, "Frequency Chart - Select Date"},
        {1005, 6, "Patterns"},
        {1006, 7, "Enter New or Change Old Data - Select Date"},
        {1007, 8, "Archives - Trend Graph Select Date"},
        {1008, 9, "Skipping Habit Table"},
        {1009, 10, "Random Cards Generator"},
    };
    for (const Opening& o : openings) {
        AnalyzerScreen* screen = Open(o.button);
        ASSERT_NE(screen, nullptr) << o.button;
        EXPECT_EQ(Shared().screenId, o.screen);
        EXPECT_EQ(screen->windowTitle(), o.caption);
        for (int command : MainMenuItems()) EXPECT_FALSE(MenuItemEnabled(*m_main, command));
        Click(*screen, 1013);
        EXPECT_EQ(Shared().screenId, 0) << o.button;
        EXPECT_EQ(Front(), nullptr) << o.button;
        for (int command : MainMenuItems()) EXPECT_TRUE(MenuItemEnabled(*m_main, command));
    }
}

TEST_F(Shell, TestedCardStepsWrapAroundAndMenuItemsPickTheirCard) {
    AnalyzerScreen* screen = Open(1000);
    ASSERT_NE(screen, nullptr);
    // The tested card starts at 1, so one step down wraps to 52 and the next step up wraps back to
    // 1.
    screen->Command(cmCardDown);
    EXPECT_EQ(Shared().testedCard, 52);
    screen->Command(cmCardUp);
    EXPECT_EQ(Shared().testedCard, 1);
    // Card items are numbered 600 plus the card, so 652 picks card 52. Card 27 comes last because
    // the check after the screen closes expects it.
    const std::pair<int, int> items[] = {{652, 52}, {613, 13}, {601, 1}, {627, 27}};
    for (auto [command, card] : items) {
        screen->Command(command);
        EXPECT_EQ(Shared().testedCard, card) << command;
    }
    // Period buttons and the period items.
    screen->Command(720);
    EXPECT_EQ(Shared().period, 4);
    screen->Command(106);
    EXPECT_EQ(Shared().period, 6);
    Click(*screen, 1013);
    // The tested card stays; the period starts again at 1 on the next screen.
    EXPECT_EQ(Shared().testedCard, 27);
    Click(*m_main, 1000);
    EXPECT_EQ(Shared().period, 1);
}

TEST_F(Shell, HelpCommandOpensItsDialogModallyAndReturnsToTheSameScreen) {
    struct HelpCase {
        int command;
        const char* caption;
    };
    const HelpCase cases[] = {
        {109, "Frequency Analyses Help"},
        {113, "Frequency Chart Help"},
        {118, "Random Number Generator Help"},
        {12, "About "},
    };
    for (const HelpCase& c : cases) {
        QString seen;
        bool modal = false;
        // The timer must be set before Command(), which doesn't return until the modal dialog
        // closes. It fires inside the dialog's own event loop, notes the caption and closes it.
        // Capturing the locals by reference works because they outlive that call.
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
        EXPECT_EQ(Shared().screenId, 0);
    }
}

TEST_F(Shell, PicturesAreReleasedWhenAScreenCloses) {
    const int before = LivePictureHandles();
    Click(*m_main, 1000);
    EXPECT_EQ(LivePictureHandles(), before + 4);  // the four suit pictures
    // Each pass starts and ends with the screen open, so one more exit is needed after the loop. A
    // single handle kept per cycle would leave the count 100 too high.
    for (int cycle = 0; cycle < 100; ++cycle) {
        Click(*Front(), 1013);
        Click(*m_main, 1000);
    }
    Click(*Front(), 1013);
    EXPECT_EQ(LivePictureHandles(), before);
}

TEST_F(Shell, ExitProgramClosesTheMainWindow) {
    // A QPointer turns null when its object is destroyed, so this proves that the window was
    // deleted and not merely hidden.
    QPointer<MainWindow> main = m_main;
    Click(*m_main, 1010);
    EXPECT_TRUE(main.isNull());
    m_main = nullptr;
}

TEST_F(Shell, SendToActiveScreenReachesTheScreenInFront) {
    Click(*m_main, 1000);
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
    // Qt reports a focus widget only for the active window, so the window is activated before the
    // button is given the focus.
    QApplication::setActiveWindow(m_main);
    m_main->activateWindow();
    QPushButton* first = m_main->Button(1000);
    first->setFocus(Qt::TabFocusReason);
    // The key presses below go to whatever holds the focus, so the test can't go on without it.
    ASSERT_EQ(QApplication::focusWidget(), first);
    // The buttons take the focus in the order they were made: 1000, 1001, ...
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), m_main->Button(1001));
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
// The area covers x from 3 to 636 and y from 3 to 393, both ends included. So {2, 3} lies just
// past its left edge and {636, 394} just below its bottom right corner.
constexpr QPoint kOutside[] = {{2, 3}, {637, 3}, {3, 2}, {3, 394}, {636, 394}, {637, 393}};
// The checks need a color that the screens don't paint at these points; otherwise a repainted
// pixel would look like an untouched mark.
const QColor kMark{1, 2, 3};

void Mark(AnalyzerScreen& screen) {
    // Painting that is still pending has to finish first, or it could wipe out the marks and be
    // mistaken for the effect of the command.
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
    const Change changes[] = {{1001, 601}, {1001, 1016}, {1001, 1015},
                              {1000, 717}, {1000, 720},  {1000, 104}};
    for (const Change& c : changes) {
        // The card outlives a screen, so it is reset for each case; without this, 601 might not be
        // a repeat of the current card. The period needs no reset, since it starts at 1 on each
        // new screen.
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
    // Taken while only the main window is open, so the count includes its title picture.
    const int before = LivePictureHandles();
    AnalyzerScreen* select = Open(1004);
    ASSERT_NE(select, nullptr);
    Click(*select, cmOpenFollowOn);
    // The follow-on must be a second window in front of the first, so that two screens are open
    // when the main window closes.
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
    // Pictures still held by either screen would make this count higher.
    EXPECT_EQ(LivePictureHandles(), before - 1);  // the title picture went with the main window
    m_main = nullptr;
}

}  // namespace
}  // namespace tarvex
