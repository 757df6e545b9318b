// The program's open windows in the order they were opened, for handing internal commands to the
// window in front.
#pragma once

namespace tarvex {

class AnalyzerScreen;

void AddOpenWindow(AnalyzerScreen* window);
void RemoveOpenWindow(AnalyzerScreen* window);

// Brings the program forward, as a second start asks: every minimized window restored, and the
// window in front (the newest open screen, else the main window) raised and activated.
void BringFrontWindowForward();

}  // namespace tarvex
