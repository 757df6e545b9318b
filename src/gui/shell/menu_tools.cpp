/*
 * Keeps one program-wide view of the installed tool rows and looks commands up in it.
 */
#include "gui/shell/menu_tools.h"

namespace tarvex {

namespace {

std::span<const MenuTool>& Installed() {
    static std::span<const MenuTool> tools;
    return tools;
}

}  // namespace

void InstallMenuTools(std::span<const MenuTool> tools) { Installed() = tools; }

std::span<const MenuTool> InstalledMenuTools() { return Installed(); }

const MenuTool* MenuToolOf(int command) {
    // Before installation the span is empty, so every lookup gives nullptr.
    for (const MenuTool& tool : Installed()) {
        if (tool.command == command) return &tool;
    }
    return nullptr;
}

}  // namespace tarvex
