// The program's open windows in the order they were opened: which one is in front, and bringing
// them forward. It knows them as widgets only; the windows register themselves.
#pragma once

class QWidget;

namespace tarvex {

void AddOpenWindow(QWidget* window);
void RemoveOpenWindow(QWidget* window);

// The newest open window that is visible, or nullptr: the one in front when no window has the
// focus (as under a headless platform).
QWidget* NewestVisibleWindow();

// Brings the program forward, as a second start asks: every minimized window restored, and the
// window in front (the newest open screen, else the main window) raised and activated.
void BringFrontWindowForward();

}  // namespace tarvex
