// The menus and dialogs as read from their text form (resources/menus.txt, resources/dialogs.txt),
// before they become widgets (menus.h, dialogs.h). Plain data and plain C++: the parse needs no
// window system, so it can be checked on its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// An item (command > 0, no entries) or a popup (entries in order) of a menu.
struct MenuEntry {
    std::string caption;
    int command = 0;
    bool popup = false;
    bool rightEnd = false;  // a popup of the bar that stands at the bar's right end
    std::string dialog;     // the dialog an item opens; empty for an item that opens none
    std::vector<MenuEntry> entries;
};

struct MenuDefinition {
    std::string name;
    std::vector<MenuEntry> popups;  // left to right; the right-end ones among them
};

// A box in dialog units.
struct DialogBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class ControlKind { LeftText, CentredText, Frame, Icon, OkButton };

struct DialogControl {
    ControlKind kind = ControlKind::LeftText;
    int id = -1;       // the OK button is 1; texts without an id are -1
    DialogBox box;     // from the top left corner of the dialog's client area
    std::string text;  // a static text's text, or an icon's name
};

struct DialogDefinition {
    std::string name;
    std::string caption;
    DialogBox box;  // the client area, from the parent window's client area
    std::string fontFace;
    int fontPoints = 0;  // 0: the default dialog font
    std::vector<DialogControl> controls;
};

// What a parse gives: the definitions in file order, or an error "line N: ..." and nothing else.
template <class Definition>
struct Parsed {
    std::vector<Definition> definitions;
    std::string error;
};

Parsed<MenuDefinition> ParseMenus(std::string_view text);
Parsed<DialogDefinition> ParseDialogs(std::string_view text);

// The dialog that the item with this command opens in any of `menus`; empty when none does.
std::string HelpDialogOf(const std::vector<MenuDefinition>& menus, int command);

// The commands of the items of the named menu that open a dialog, in menu order (popups left to
// right, each from top to bottom); empty for a name that is no menu.
std::vector<int> DialogCommandsOf(const std::vector<MenuDefinition>& menus,
                                  std::string_view menuName);

}  // namespace tarvex
