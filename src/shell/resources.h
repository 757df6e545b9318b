// Menus and dialogs built from the named resources in resources/menus.txt and
// resources/dialogs.txt.
#pragma once

#include <QAction>
#include <QDialog>
#include <QMenuBar>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

namespace tarvex {

// Fills `bar` with the named menu ("menum", "menu0".."menu9", "menu_1".."menu_3"); every item sends
// its command number to `onCommand`. A "Help" popup stands at the right end of the bar. Returns
// false for a name that is no menu.
bool BuildMenu(QMenuBar* bar, std::string_view name, std::function<void(int)> onCommand);

// The action of the item with that command in a bar filled by BuildMenu, or nullptr.
QAction* FindMenuCommand(QMenuBar* bar, int command);

// The named dialog ("About", "DIALOG_0".."DIALOG_9", "DIALOG_5a", ...) with its caption, texts and
// OK button, sized from dialog units by the dialog font; nullptr for a name that is no dialog.
std::unique_ptr<QDialog> BuildDialog(std::string_view name, QWidget* parent);

// Runs the named dialog modally over `parent` and returns when it is closed (OK, Enter, Escape or
// the close button).
void ShowHelp(QWidget* parent, std::string_view name);

}  // namespace tarvex
