// The menus and dialogs as read from their text form (resources/menus.txt, resources/dialogs.txt),
// before they become Qt objects. resources.h builds the widgets from these.
#pragma once

#include <QFont>
#include <QRect>
#include <QSizeF>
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

// The definitions of the program, read once from the resources ":/menus.txt" and ":/dialogs.txt".
const std::vector<MenuDefinition>& ProgramMenus();
const std::vector<DialogDefinition>& ProgramDialogs();

// Dialog base units of a font: the average character width and the character height, in pixels.
// An x in dialog units stands at x * width / 4 pixels, a y at y * height / 8 pixels.
QSizeF DialogBaseUnits(const QFont& font);
QRect DialogUnitsToPixels(const DialogBox& box, QSizeF baseUnits);

}  // namespace tarvex
