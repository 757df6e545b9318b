#include "gui/shell/window_list.h"

#include <QApplication>
#include <algorithm>
#include <vector>

#include "gui/shell/analyzer_screen.h"

namespace tarvex {

namespace {

// The newest open one is the fallback target of SendToActiveScreen when no window has the focus
// (as under a headless platform).
std::vector<AnalyzerScreen*>& OpenWindows() {
    static std::vector<AnalyzerScreen*> windows;
    return windows;
}

}  // namespace

void AddOpenWindow(AnalyzerScreen* window) { OpenWindows().push_back(window); }

void RemoveOpenWindow(AnalyzerScreen* window) {
    auto& windows = OpenWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

void BringFrontWindowForward() {
    const auto& windows = OpenWindows();
    AnalyzerScreen* front = nullptr;
    for (auto it = windows.rbegin(); it != windows.rend() && !front; ++it) {
        if ((*it)->isVisible()) front = *it;
    }
    if (!front) return;
    // The main window first, so that the screens come back over it. Each window is also asked
    // for by the window system, which brings back one it minimized, whether or not that reached
    // the window's state here yet.
    for (AnalyzerScreen* window : windows) {
        if (!window->isVisible()) continue;
        if (window->isMinimized()) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        }
        if (window != front) window->activateWindow();
    }
    front->raise();
    front->activateWindow();
}

void SendToActiveScreen(int command) {
    AnalyzerScreen* target = nullptr;
    for (QWidget* w = QApplication::focusWidget(); w && !target; w = w->parentWidget()) {
        target = dynamic_cast<AnalyzerScreen*>(w);
    }
    if (!target) target = dynamic_cast<AnalyzerScreen*>(QApplication::activeWindow());
    if (!target) {
        const auto& windows = OpenWindows();
        for (auto it = windows.rbegin(); it != windows.rend() && !target; ++it) {
            if ((*it)->isVisible()) target = *it;
        }
    }
    if (target) target->Command(command);
}

}  // namespace tarvex
