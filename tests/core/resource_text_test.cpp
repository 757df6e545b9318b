// The text form of the menus and dialogs: the parse of resources/menus.txt and
// resources/dialogs.txt, and small texts that show each rule.
#include "gui/shell/resource_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tarvex {
namespace {

// The menus that menus.txt must declare, no more and no fewer. The test sorts both lists, so the
// order here is free, but a menu added to the file needs its name here.
const char* const kMenuNames[] = {"menum",  "menu0",  "menu1",  "menu2", "menu3", "menu4",
                                  "menu5",  "menu6",  "menu7",  "menu8", "menu9", "menu_1",
                                  "menu_2", "menu_3", "menu_t", "menu_c"};

const char* const kDialogNames[] = {"About",     "DIALOG_0",  "DIALOG_1",  "DIALOG_2",  "DIALOG_3",
                                    "DIALOG_4",  "DIALOG_5",  "DIALOG_5a", "DIALOG_5b", "DIALOG_6",
                                    "DIALOG_7",  "DIALOG_7a", "DIALOG_7b", "DIALOG_8",  "DIALOG_8a",
                                    "DIALOG_8b", "DIALOG_9",  "DIALOG_T",  "DIALOG_C",  "DIALOG_I",
                                    "DIALOG_E",  "DIALOG_U",  "DIALOG_L"};

// Binary mode hands the parser the file's bytes with their line ends as they are. A file that
// cannot be opened fails the test and gives an empty text; ASSERT_TRUE would not compile here, as
// it needs a function that returns void.
std::string ResourceText(const std::string& file) {
    const std::string path = std::string(TARVEX_RESOURCE_DIR) + "/" + file;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::vector<MenuDefinition>& FileMenus() {
    // Static, so the file is read and parsed once, at the first call, and the returned reference
    // stays valid to the end of the run. The check of the error runs at every call, so a faulty
    // file fails each test that asks for the menus.
    static const Parsed<MenuDefinition> parsed = ParseMenus(ResourceText("menus.txt"));
    EXPECT_EQ(parsed.error, "");
    return parsed.definitions;
}

const std::vector<DialogDefinition>& FileDialogs() {
    static const Parsed<DialogDefinition> parsed = ParseDialogs(ResourceText("dialogs.txt"));
    EXPECT_EQ(parsed.error, "");
    return parsed.definitions;
}

// Every item of a menu, depth first in menu order.
void Items(const std::vector<MenuEntry>& entries, std::vector<const MenuEntry*>& items) {
    // A popup is not listed itself; its items take its place, so those of a nested popup come
    // between the items before and after it.
    for (const MenuEntry& e : entries) {
        if (e.popup) {
            Items(e.entries, items);
        } else {
            items.push_back(&e);
        }
    }
}

// The pointers lead into the menu passed in, which must outlive the list and must not change
// meanwhile.
std::vector<const MenuEntry*> Items(const MenuDefinition& menu) {
    std::vector<const MenuEntry*> items;
    Items(menu.popups, items);
    return items;
}

TEST(ResourceFiles, DeclareEveryNamedMenuAndDialog) {
    std::vector<std::string> names;
    for (const MenuDefinition& m : FileMenus()) names.push_back(m.name);
    std::vector<std::string> expected(std::begin(kMenuNames), std::end(kMenuNames));
    // Sorted vectors rather than sets: a name missing, added or declared twice makes the
    // comparison fail.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);

    names.clear();
    for (const DialogDefinition& d : FileDialogs()) names.push_back(d.name);
    expected.assign(std::begin(kDialogNames), std::end(kDialogNames));
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST(ResourceFiles, PartsAreCopiedWhereIncludedAndCaptionsKeepTheirBlanks) {
    // The part is included once on a menu bar and once inside a popup, and must arrive as a popup
    // in both places. A part is no menu, so the three blocks give two definitions.
    const auto parsed = ParseMenus(
        "# comment\n"
        "part steps\n"
        "  popup \"Go Back\"\n"
        "    item 301 \"  100 Draws\"\n"
        "  end\n"
        "end\n"
        "menu a\n"
        "  include steps\n"
        "  popup right \"Help\"\n"
        "    item 7 \"About \"\n"
        "  end\n"
        "end\n"
        "menu b\n"
        "  popup \"Outer\"\n"
        "    include steps\n"
        "  end\n"
        "end\n");
    // Must hold before the definitions are indexed: a text with a fault gives none, so the test
    // has to stop here.
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.definitions.size(), 2u);
    const MenuDefinition& a = parsed.definitions[0];
    ASSERT_EQ(a.popups.size(), 2u);
    EXPECT_FALSE(a.popups[0].rightEnd);
    EXPECT_EQ(a.popups[0].entries.at(0).caption, "  100 Draws");
    EXPECT_EQ(a.popups[0].entries.at(0).command, 301);
    EXPECT_TRUE(a.popups[1].rightEnd);
    EXPECT_EQ(a.popups[1].entries.at(0).caption, "About ");
    const MenuEntry& outer = parsed.definitions[1].popups.at(0);
    ASSERT_EQ(outer.entries.size(), 1u);
    EXPECT_TRUE(outer.entries[0].popup);
    EXPECT_EQ(outer.entries[0].entries.at(0).command, 301);
}

TEST(ResourceFiles, FaultsNameTheirLine) {
    struct Case {
        const char* what;
        bool menus;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"menu without end", true, "menu a\npopup \"P\"\nend\n", "line 1: 'a' has no end"},
        {"unknown part", true, "menu a\ninclude steps\nend\n",
         "line 2: no part 'steps' is declared before"},
        {"item on the bar", true, "menu a\nitem 5 \"x\"\nend\n",
         "line 2: an item of a menu bar must be in a popup"},
        {"right-end sub-popup", true, "menu a\npopup \"P\"\npopup right \"Q\"\nend\nend\nend\n",
         "line 3: only a popup of a menu bar stands at its right end"},
        {"open quote", true, "menu a\npopup \"P\nend\n", "line 2: a quote is not closed"},
        {"item without command", true, "menu a\npopup \"P\"\nitem \"x\"\nend\nend\n",
         "line 3: expected: item COMMAND \"Caption\" [dialog NAME]"},
        {"dialog without its name", true, "menu a\npopup \"P\"\nitem 5 \"x\" dialog\nend\nend\n",
         "line 3: expected: item COMMAND \"Caption\" [dialog NAME]"},
        {"dialog name quoted", true, "menu a\npopup \"P\"\nitem 5 \"x\" dialog \"D\"\nend\nend\n",
         "line 3: expected: item COMMAND \"Caption\" [dialog NAME]"},
        {"dialog name without its keyword", true, "menu a\npopup \"P\"\nitem 5 \"x\" D\nend\nend\n",
         "line 3: expected: item COMMAND \"Caption\" [dialog NAME]"},
        {"two dialog names", true, "menu a\npopup \"P\"\nitem 5 \"x\" dialog D E\nend\nend\n",
         "line 3: expected: item COMMAND \"Caption\" [dialog NAME]"},
        {"a command with two dialogs", true,
         "menu a\npopup \"P\"\nitem 5 \"x\" dialog D\nend\nend\n"
         "menu b\npopup \"P\"\nitem 5 \"x\" dialog E\nend\nend\n",
         "line 8: command 5 opens 'D' elsewhere"},
        {"a command with and without a dialog", true,
         "menu a\npopup \"P\"\nitem 5 \"x\"\nitem 5 \"y\" dialog D\nend\nend\n",
         "line 4: command 5 opens no dialog elsewhere"},
        {"menu twice", true, "menu a\nend\nmenu a\nend\n", "line 3: 'a' is declared twice"},
        {"end too many", true, "menu a\nend\nend\n", "line 3: 'end' outside a menu or part"},
        {"box short of a number", false, "dialog D \"C\" 1 2 3 4\ntext 1 2 3 \"x\"\nend\n",
         "line 2: 'text' is not written as it should be"},
        {"centred text without id", false, "dialog D \"C\" 1 2 3 4\nctext 1 2 3 4 \"x\"\nend\n",
         "line 2: 'ctext' is not written as it should be"},
        {"control outside", false, "ok 1 2 3 4\n", "line 1: 'ok' outside a dialog"},
        {"dialog without end", false, "dialog D \"C\" 1 2 3 4\nok 1 2 3 4\n",
         "line 1: 'D' has no end"},
        {"unknown statement", false, "dialog D \"C\" 1 2 3 4\nbutton 1 2 3 4\nend\n",
         "line 2: unknown statement 'button'"},
    };
    for (const Case& c : cases) {
        if (c.menus) {
            const auto parsed = ParseMenus(c.text);
            EXPECT_EQ(parsed.error, c.error) << c.what;
            // A fault leaves no definitions at all, not even of blocks complete before it: in "end
            // too many" menu a is already closed when the fault comes.
            EXPECT_TRUE(parsed.definitions.empty()) << c.what;
        } else {
            const auto parsed = ParseDialogs(c.text);
            EXPECT_EQ(parsed.error, c.error) << c.what;
            EXPECT_TRUE(parsed.definitions.empty()) << c.what;
        }
    }
}

TEST(ResourceFiles, ItemsNameTheDialogTheyOpen) {
    // Command 7 comes into both menus through the part, each time with the same dialog, so it
    // keeps the rule of one dialog for a command.
    const auto parsed = ParseMenus(
        "part help\n"
        "  popup \"Help\"\n"
        "    item 7 \"Seven Help\" dialog DIALOG_7\n"
        "  end\n"
        "end\n"
        "menu a\n"
        "  popup \"About\"\n"
        "    item 12 \"About \" dialog About\n"
        "    item 3 \"Plain\"\n"
        "    popup \"Inner\"\n"
        "      item 4 \"Deeper\" dialog D4\n"
        "    end\n"
        "  end\n"
        "  include help\n"
        "end\n"
        "menu b\n"
        "  include help\n"
        "end\n");
    ASSERT_EQ(parsed.error, "");
    const std::vector<MenuDefinition>& menus = parsed.definitions;
    const std::vector<const MenuEntry*> items = Items(menus.at(0));
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->dialog, "About");
    EXPECT_EQ(items[0]->caption, "About ");
    EXPECT_EQ(items[1]->dialog, "");
    EXPECT_EQ(items[2]->dialog, "D4");
    EXPECT_EQ(items[3]->dialog, "DIALOG_7");
    EXPECT_EQ(menus[0].popups[0].dialog, "");  // a popup opens no dialog

    // Menu order is kept, not number order, and item 3 is left out because it opens no dialog: 12,
    // 4, 7. A name that no menu bears gives an empty list.
    EXPECT_EQ(DialogCommandsOf(menus, "a"), (std::vector<int>{12, 4, 7}));
    EXPECT_EQ(DialogCommandsOf(menus, "b"), (std::vector<int>{7}));
    EXPECT_EQ(DialogCommandsOf(menus, "c"), std::vector<int>{});
    EXPECT_EQ(HelpDialogOf(menus, 4), "D4");
    EXPECT_EQ(HelpDialogOf(menus, 7), "DIALOG_7");
    // An item without a dialog and a command that stands in no menu give the same empty text, so a
    // caller cannot tell them apart.
    EXPECT_EQ(HelpDialogOf(menus, 3), "");
    EXPECT_EQ(HelpDialogOf(menus, 99), "");
}

TEST(ResourceFiles, EveryHelpItemOpensItsDialog) {
    struct Help {
        int command;
        const char* dialog;
    };
    const Help help[] = {
        {12, "About"},     {109, "DIALOG_1"},   {110, "DIALOG_2"},   {111, "DIALOG_3"},
        {112, "DIALOG_4"}, {113, "DIALOG_5"},   {1131, "DIALOG_5a"}, {1132, "DIALOG_5b"},
        {114, "DIALOG_6"}, {115, "DIALOG_7"},   {1151, "DIALOG_7a"}, {1152, "DIALOG_7b"},
        {116, "DIALOG_8"}, {1161, "DIALOG_8a"}, {1162, "DIALOG_8b"}, {117, "DIALOG_9"},
        {118, "DIALOG_0"},
    };
    const std::vector<MenuDefinition>& menus = FileMenus();
    for (const Help& h : help) EXPECT_EQ(HelpDialogOf(menus, h.command), h.dialog) << h.command;
    // These commands must open no dialog. The empty text would also come for a command in no menu,
    // so this does not prove that the items exist.
    for (int command : {101, 106, 301, 404, 601, 652}) {
        EXPECT_EQ(HelpDialogOf(menus, command), "") << command;
    }

    std::set<std::string> dialogs;
    for (const DialogDefinition& d : FileDialogs()) dialogs.insert(d.name);
    for (const MenuDefinition& menu : menus) {
        // Every item of a "Help" popup opens a dialog, and every dialog an item names is declared.
        for (const MenuEntry& popup : menu.popups) {
            if (popup.caption != "Help") continue;
            // Only the direct entries are looked at. A popup's own dialog is empty, so a popup
            // nested in a "Help" popup would fail here.
            for (const MenuEntry& item : popup.entries) {
                EXPECT_NE(item.dialog, "") << menu.name << " " << item.command;
            }
        }
        // This walk takes items at any depth, in a "Help" popup or not. ParseMenus accepts a
        // dialog name without knowing the dialogs, as with D4 above, so this check is what ties
        // the names in menus.txt to dialogs.txt.
        for (const MenuEntry* item : Items(menu)) {
            if (item->dialog.empty()) continue;
            EXPECT_EQ(dialogs.count(item->dialog), 1u) << menu.name << " " << item->dialog;
        }
    }
}

// The lists are compared with their order: in menum 117 and 116 come before 115, so an item that
// is moved fails the test as well as one that is missing.
TEST(ResourceFiles, TheMainMenuOpensAboutAndEveryScreensHelp) {
    const std::vector<MenuDefinition>& menus = FileMenus();
    // What the main window grays while a screen is open: About, then the "Help" popup in order.
    EXPECT_EQ(DialogCommandsOf(menus, "menum"),
              (std::vector<int>{12, 109, 110, 111, 112, 113, 114, 117, 116, 115, 118, 1211, 1212,
                                1213, 1214, 1215, 1216}));
    // A screen's menu opens its own help only.
    const std::pair<const char*, std::vector<int>> screens[] = {
        {"menu1", {109}},   {"menu2", {110}},   {"menu5", {1131}},  {"menu7", {1151}},
        {"menu9", {117}},   {"menu0", {118}},   {"menu_1", {1132}}, {"menu_2", {1162}},
        {"menu_3", {1152}}, {"menu_t", {1211}}, {"menu_c", {1212}}};
    // Five of these screens open commands that are not in menum's list: 1131, 1132, 1151, 1152 and
    // 1162. The main menu has 113, 115 and 116 there instead.
    for (const auto& [menu, commands] : screens) {
        EXPECT_EQ(DialogCommandsOf(menus, menu), commands) << menu;
    }
}

}  // namespace
}  // namespace tarvex
