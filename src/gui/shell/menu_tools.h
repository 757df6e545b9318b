// The tools a window's menu runs in place, beside the screens it opens: a command number, what
// it does for the window whose menu sent it, and when its item may be chosen. Like the screen
// table, the rows are kept above the shell (src/gui/program/) and installed at start-up; the
// shell never names a tool.
#pragma once

#include <span>

namespace tarvex {

class AnalyzerScreen;
struct AnalyzerState;

struct MenuTool {
    int command = 0;
    // Runs the tool for `window`, the window in front whose menu holds the item.
    void (*run)(AnalyzerScreen& window) = nullptr;
    // Whether the item can be chosen now; grayed otherwise. None: always.
    bool (*available)(const AnalyzerState& state) = nullptr;
};

// Installed once, before the main window is built; the rows must outlive every window.
void InstallMenuTools(std::span<const MenuTool> tools);
std::span<const MenuTool> InstalledMenuTools();

// The tool of `command`, or nullptr.
const MenuTool* MenuToolOf(int command);

}  // namespace tarvex
