// A started program for screen tests: the main window on the headless platform, driven by its own
// commands and clicks, with helpers to find the window in front and read what it drew.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QPushButton>
#include <QTest>

#include "gui/program/screens.h"
#include "gui/shell/accessibility.h"
#include "gui/shell/analyzer_screen.h"
#include "gui/shell/analyzer_state.h"
#include "gui/shell/canvas.h"
#include "gui/shell/main_window.h"
#include "gui/shell/menus.h"
#include "store_calls.h"

namespace tarvex {

class ScreenTest : public testing::Test {
protected:
    void SetUp() override {
        InstallScreenTable(ProgramScreens());
        InstallMenuTools(ProgramMenuTools());
        InstallAccessibility();
        m_main = new MainWindow(m_state);
        m_main->show();
        Settle();
    }
    void TearDown() override {
        delete m_main;
        Settle();
    }

    // Runs posted events, deferred deletes and pending paints.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }

    // The newest visible window other than the main window, or nullptr.
    AnalyzerScreen* Front() const {
        AnalyzerScreen* front = nullptr;
        for (AnalyzerScreen* s : m_main->findChildren<AnalyzerScreen*>()) {
            if (s->isVisible()) front = s;
        }
        return front;
    }

    // Clicks a main window button and returns the screen it opened (the test fails without one).
    AnalyzerScreen* Open(int button) {
        Click(*m_main, button);
        AnalyzerScreen* screen = Front();
        EXPECT_NE(screen, nullptr) << "button " << button << " opened no screen";
        return screen;
    }

    // The date-selection screen of main-window button `button` on draw `drawIndex`, then its
    // confirm button: the follow-on screen it opens (the test fails without one).
    AnalyzerScreen* OpenFollowOn(int button, int drawIndex) {
        AnalyzerScreen* select = Open(button);
        if (!select) return nullptr;
        select->PrepareRender({drawIndex, -1, kNoDraw});
        select->PaintPending();
        Click(*select, cmOpenFollowOn);
        AnalyzerScreen* followOn = Front();
        EXPECT_NE(followOn, select) << "button " << button << " opened no follow-on screen";
        return followOn;
    }

    void Click(AnalyzerScreen& window, int button) {
        QPushButton* b = window.Button(button);
        ASSERT_NE(b, nullptr) << "button " << button;
        QTest::mouseClick(b, Qt::LeftButton);
        Settle();
    }

    // `window` made active, and key `key` sent as the keyboard sends it: to the window's focus,
    // else to the window itself.
    void Press(AnalyzerScreen& window, Qt::Key key,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != &window) target = &window;
        QTest::keyClick(target, key, modifiers);
        Settle();
    }

    static QColor Pixel(AnalyzerScreen& window, int x, int y) {
        window.PaintPending();
        const QImage& surface = window.Surface();
        const qreal ratio = surface.devicePixelRatio();
        return surface.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    }

    // Opens the screen of type T that the main window's menu item `command` opens; null (and a
    // failure) when there is no such item or another screen came up.
    template <class T>
    T* OpenFromMenu(int command) {
        QAction* item = FindMenuCommand(m_main->Menu(), command);
        EXPECT_NE(item, nullptr);
        if (!item) return nullptr;
        item->trigger();
        Settle();
        auto* screen = dynamic_cast<T*>(Front());
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // What the test's windows share, as the program's own state for a run.
    AnalyzerState& Shared() { return m_state; }

    // Runs the windows on `record`, kept in memory: a save changes it and no file.
    void UseRecord(const DrawRecord& record) {
        DrawHistory history = record.History();  // `record` may be the one let go here
        m_state.record.reset();
        m_state.record = RecordInMemory::Of(std::move(history));
        m_main->ListenToRecord();
    }

    AnalyzerState m_state;
    MainWindow* m_main = nullptr;
};

}  // namespace tarvex
