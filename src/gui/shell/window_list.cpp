#include "gui/shell/window_list.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace tarvex {

namespace {

std::vector<QWidget*>& OpenWindows() {
    static std::vector<QWidget*> windows;
    return windows;
}

}  // namespace

void AddOpenWindow(QWidget* window) { OpenWindows().push_back(window); }

void RemoveOpenWindow(QWidget* window) {
    auto& windows = OpenWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

QWidget* NewestVisibleWindow() {
    const auto& windows = OpenWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if ((*it)->isVisible()) return *it;
    }
    return nullptr;
}

void BringFrontWindowForward() {
    const auto& windows = OpenWindows();
    QWidget* front = NewestVisibleWindow();
    if (!front) return;
    // The main window first, so that the screens come back over it. Each window is also asked
    // for by the window system, which brings back one it minimized, whether or not that reached
    // the window's state here yet.
    for (QWidget* window : windows) {
        if (!window->isVisible()) continue;
        if (window->isMinimized()) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        }
        if (window != front) window->activateWindow();
    }
    front->raise();
    front->activateWindow();
}

}  // namespace tarvex
