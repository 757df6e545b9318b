// The menus of the program's windows, built from the named menus of resources/menus.txt.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/shell/resource_text.h"

namespace tarvex {

// Fills `bar` with the named menu ("menum", "menu0".."menu9", "menu_1".."menu_3"); every item sends
// its command number to `onCommand`. A "Help" popup stands at the right end of the bar; the
// keyboard walks across to it as to any other popup of the bar (F10 or Alt into the bar, the
// arrow keys along it). Returns false for a name that is no menu.
bool BuildMenu(QMenuBar* bar, std::string_view name, std::function<void(int)> onCommand);

// The action of the item with that command in a bar filled by BuildMenu, or nullptr.
QAction* FindMenuCommand(QMenuBar* bar, int command);

// The menus of the program, read once from the resource ":/menus.txt".
const std::vector<MenuDefinition>& ProgramMenus();

// The dialog the item with this command opens ("About", "DIALOG_1", ...); empty when the command
// opens no dialog.
std::string HelpDialogOf(int command);

// The commands of the named menu's items that open a dialog, in menu order.
std::vector<int> DialogCommandsOf(std::string_view menuName);

}  // namespace tarvex
