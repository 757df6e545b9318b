// The keys of the windows: Escape on a screen does what its exit does, and nothing on the main
// window; Enter presses the focused button as Space does.
#include <QAction>

#include "gui/shell/menus.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

class Keyboard : public ScreenTest {
protected:
    // The keyboard's focus on button `id` of `window`.
    void Focus(AnalyzerScreen& window, int id) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QPushButton* button = window.Button(id);
        ASSERT_NE(button, nullptr) << id;
        button->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), button);
    }
};

TEST_F(Keyboard, EscapeOnAScreenIsItsExitBackToTheMainWindow) {
    for (const int button :
         {cmOpenFrequencyAnalyzer, cmOpenFrequencyChartSelect, cmOpenRandomGenerator}) {
        AnalyzerScreen* screen = Open(button);
        ASSERT_NE(screen, nullptr);
        Press(*screen, Qt::Key_Escape);
        EXPECT_EQ(Shared().screenId, kMainScreen) << button;
        EXPECT_EQ(Front(), nullptr) << button;
        // As after the exit button, the main menu's items are enabled again.
        for (int command : DialogCommandsOf("menum")) {
            QAction* item = FindMenuCommand(m_main->Menu(), command);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->isEnabled()) << command;
        }
    }
}

TEST_F(Keyboard, EscapeOnAFollowOnScreenGoesBackToItsDateSelection) {
    AnalyzerScreen* chart = OpenFollowOn(cmOpenFrequencyChartSelect, 200);
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(Shared().screenId, kFrequencyChart);
    AnalyzerScreen* select = chart->ParentScreen();
    Press(*chart, Qt::Key_Escape);
    EXPECT_EQ(Shared().screenId, kFrequencyChartSelect);
    EXPECT_EQ(Front(), select);
    EXPECT_TRUE(select->isVisible());
    // And once more, from the date selection to the main window.
    Press(*select, Qt::Key_Escape);
    EXPECT_EQ(Shared().screenId, kMainScreen);
    EXPECT_EQ(Front(), nullptr);
}

TEST_F(Keyboard, EscapeOnTheMainWindowDoesNothing) {
    Focus(*m_main, cmOpenFrequencyAnalyzer);
    Press(*m_main, Qt::Key_Escape);
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_EQ(Shared().screenId, kMainScreen);
    EXPECT_EQ(Front(), nullptr);
}

TEST_F(Keyboard, EnterPressesTheFocusedButtonAsSpaceDoes) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case keys[] = {{Qt::Key_Return, Qt::NoModifier},
                         {Qt::Key_Enter, Qt::KeypadModifier},
                         {Qt::Key_Space, Qt::NoModifier}};
    for (const Case& key : keys) {
        Focus(*m_main, cmOpenRegressionAnalyzer);
        Press(*m_main, key.key, key.modifiers);
        ASSERT_EQ(Shared().screenId, kRegressionAnalyzer)
            << QKeySequence(key.key).toString().toStdString();
        AnalyzerScreen* screen = Front();
        ASSERT_NE(screen, nullptr);
        // On the screen, Enter on its focused "Exit" leaves it.
        Focus(*screen, cmExit);
        Press(*screen, key.key, key.modifiers);
        EXPECT_EQ(Shared().screenId, kMainScreen);
        EXPECT_EQ(Front(), nullptr);
    }
}

TEST_F(Keyboard, EnterWithAModifierPressesNothing) {
    AnalyzerScreen* screen = Open(cmOpenFrequencyAnalyzer);
    ASSERT_NE(screen, nullptr);
    Focus(*screen, cmExit);
    Press(*screen, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Shared().screenId, kFrequencyAnalyzer);
    EXPECT_EQ(Front(), screen);
}

}  // namespace
}  // namespace tarvex
