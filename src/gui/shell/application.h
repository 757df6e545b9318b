// Program entry: one running copy, the main window, the message loop.
#pragma once

namespace tarvex {

// Runs the program; returns its exit code. A second copy returns 0 at once and shows nothing.
int RunApplication(int argc, char** argv);

}  // namespace tarvex
