// Menus and dialogs built from resources/menus.txt and resources/dialogs.txt.
#include "shell/resources.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "shell/resource_text.h"
#include "shell/system_font.h"

namespace tarvex {
namespace {

// The complete set of menus. It is compared with the resource file in both directions, so a menu
// added there has to be added here too; the order does not matter, as both sides are sorted first.
const char* const kMenuNames[] = {"menum", "menu0", "menu1", "menu2", "menu3",  "menu4",  "menu5",
                                  "menu6", "menu7", "menu8", "menu9", "menu_1", "menu_2", "menu_3"};

// The complete set of dialogs, kept in step with the resource file in the same way. The size and
// overlap tests run over this list, so a name added here is measured as well.
const char* const kDialogNames[] = {"About",     "DIALOG_0",  "DIALOG_1",  "DIALOG_2",  "DIALOG_3",
                                    "DIALOG_4",  "DIALOG_5",  "DIALOG_5a", "DIALOG_5b", "DIALOG_6",
                                    "DIALOG_7",  "DIALOG_7a", "DIALOG_7b", "DIALOG_8",  "DIALOG_8a",
                                    "DIALOG_8b", "DIALOG_9"};

// The paths begin with ":/", so the text comes from the resources built into the program, not from
// the disk. EXPECT is used because ASSERT cannot stand in a function that returns a value; a file
// that does not open is reported here.
std::string ResourceText(const char* path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll().toStdString();
}

// The titles of the popups an action stands in, outermost first, joined by '/'.
QString PathOf(QAction* action) {
    QStringList titles;
    // Climbs from parent to parent for as long as the parent is a QMenu, and stops at the menu bar
    // or at null. It relies on an item being a child of its popup and a popup being a child of the
    // one around it: item 652 gives "Card to Test/Hearts".
    for (QObject* o = action->parent(); auto* menu = qobject_cast<QMenu*>(o); o = o->parent()) {
        titles.prepend(menu->title());
    }
    return titles.join('/');
}

// A null bar gives an empty list, so a missing right-end bar appears as a failed comparison
// instead of a crash.
QStringList Titles(const QMenuBar* bar) {
    QStringList titles;
    if (bar) {
        for (QAction* a : bar->actions()) titles << a->text();
    }
    return titles;
}

// Popups at the right end live in a second menu bar, set as the corner widget of the first. The
// result is null when there is no such bar.
QMenuBar* RightEnd(QMenuBar& bar) {
    return qobject_cast<QMenuBar*>(bar.cornerWidget(Qt::TopRightCorner));
}

// Searches only the bar it is given, not the one in its corner, so "Help" has to be looked up
// through RightEnd. A null bar gives null, which lets the two calls be nested.
QMenu* Popup(const QMenuBar* bar, const QString& title) {
    if (!bar) return nullptr;
    for (QAction* a : bar->actions()) {
        if (a->text() == title) return a->menu();
    }
    return nullptr;
}

// The command number is kept in the action's data. An action that carries none would give 0.
std::vector<int> Commands(const QMenu* menu) {
    std::vector<int> commands;
    for (QAction* a : menu->actions()) commands.push_back(a->data().toInt());
    return commands;
}

// --- the text forms -----------------------------------------------------------------------------

TEST(ResourceFiles, DeclareEveryNamedMenuAndDialog) {
    // A parse error is checked first, because a failed parse returns no definitions and the
    // comparison of names would then only repeat the failure.
    const auto menus = ParseMenus(ResourceText(":/menus.txt"));
    ASSERT_EQ(menus.error, "");
    std::vector<std::string> names;
    for (const MenuDefinition& m : menus.definitions) names.push_back(m.name);
    std::vector<std::string> expected(std::begin(kMenuNames), std::end(kMenuNames));
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    // Comparing the sorted lists catches a missing name, an extra one and a doubled one alike.
    EXPECT_EQ(names, expected);

    const auto dialogs = ParseDialogs(ResourceText(":/dialogs.txt"));
    ASSERT_EQ(dialogs.error, "");
    names.clear();
    for (const DialogDefinition& d : dialogs.definitions) names.push_back(d.name);
    expected.assign(std::begin(kDialogNames), std::end(kDialogNames));
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST(ResourceFiles, PartsAreCopiedWhereIncludedAndCaptionsKeepTheirBlanks) {
    // The part is included twice at different depths, on the bar of menu a and inside a popup of
    // menu b, to show that each place gets the popup with its item.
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
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.definitions.size(), 2u);
    const MenuDefinition& a = parsed.definitions[0];
    // The included popup comes before "Help", in the order of the statements, and the part itself
    // leaves no trace as a level of its own.
    ASSERT_EQ(a.popups.size(), 2u);
    EXPECT_FALSE(a.popups[0].rightEnd);
    // The blanks in front line up "  100" with "1000" in the shown menu, so the parser must not
    // trim captions. at() throws when an entry is missing, where [] would read past the end.
    EXPECT_EQ(a.popups[0].entries.at(0).caption, "  100 Draws");
    EXPECT_EQ(a.popups[0].entries.at(0).command, 301);
    EXPECT_TRUE(a.popups[1].rightEnd);
    EXPECT_EQ(a.popups[1].entries.at(0).caption, "About ");
    const MenuEntry& outer = parsed.definitions[1].popups.at(0);
    ASSERT_EQ(outer.entries.size(), 1u);
    // Two levels below the bar: the only entry of "Outer" is the included popup, and the item is
    // found inside that one.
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
         "line 3: expected: item COMMAND \"Caption\""},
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
            // One fault discards everything, including what was read correctly before it: in the
            // "menu twice" case the first menu a is complete and still not returned.
            EXPECT_TRUE(parsed.definitions.empty()) << c.what;
        } else {
            const auto parsed = ParseDialogs(c.text);
            EXPECT_EQ(parsed.error, c.error) << c.what;
            EXPECT_TRUE(parsed.definitions.empty()) << c.what;
        }
    }
}

TEST(DialogUnits, ScaleByAQuarterOfTheWidthAndAnEighthOfTheHeight) {
    struct Case {
        QSizeF base;
        DialogBox box;
        QRect pixels;
    };
    // x and width are multiplied by a quarter of the base width, y and height by an eighth of the
    // base height: 131 * 8 / 4 = 262. The edges are rounded, not the sizes. With a base of 7.5,
    // the box from 3 to 6 runs from 5.625 -> 6 to 11.25 -> 11 and is 5 wide, although 5.625
    // rounded by itself would be 6 and would overlap a neighbour on the right.
    const Case cases[] = {
        {{8, 16}, {6, 3, 131, 18}, {12, 6, 262, 36}},
        // Edges 11.25 -> 11 and 256.875 -> 257, 5.25 -> 5 and 36.75 -> 37.
        {{7.5, 14}, {6, 3, 131, 18}, {11, 5, 246, 32}},
        {{7.5, 14}, {3, 0, 3, 9}, {6, 0, 5, 16}},  // meets {0, 0, 3, 9}, which ends at 5.625 -> 6
        {{7.5, 14}, {0, 0, 3, 9}, {0, 0, 6, 16}},
        {{7.5, 14}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DialogUnitsToPixels(c.box, c.base), c.pixels) << c.box.x << "," << c.box.y;
    }
    // The average width is that of the letters.
    const QFontMetricsF metrics(SystemFont());
    // Adds up the 26 capitals and the 26 small letters, which lie 32 above the capitals in ASCII;
    // hence the division by 52 below. The height is the font's own and is not averaged.
    qreal sum = 0;
    for (char c = 'A'; c <= 'Z'; ++c) {
        sum += metrics.horizontalAdvance(QChar(c)) + metrics.horizontalAdvance(QChar(c + 32));
    }
    const QSizeF base = DialogBaseUnits(SystemFont());
    EXPECT_NEAR(base.width(), sum / 52, 0.01);
    EXPECT_EQ(base.height(), metrics.height());
}

// --- menus --------------------------------------------------------------------------------------

TEST(Menus, EveryNamedMenuBuildsWithItsHelpAtTheRightEnd) {
    for (const char* name : kMenuNames) {
        QMenuBar bar;
        // The result tells whether the name is known, so the test stops before it looks into an
        // empty bar.
        ASSERT_TRUE(BuildMenu(&bar, name, [](int) {})) << name;
        EXPECT_EQ(Titles(RightEnd(bar)), QStringList{"Help"}) << name;
        EXPECT_FALSE(Titles(&bar).contains("Help")) << name;
        // No command stands twice in one menu, so that FindMenuCommand is unambiguous.
        std::vector<int> commands;
        // findChildren goes down through all levels, so it reaches the nested popups and the bar
        // at the right end too. Actions that open a popup are skipped, as they stand for no
        // command.
        for (QAction* a : bar.findChildren<QAction*>()) {
            if (!a->menu()) commands.push_back(a->data().toInt());
        }
        std::sort(commands.begin(), commands.end());
        // After sorting, equal numbers are neighbours, so finding no equal pair means that every
        // command is unique.
        EXPECT_EQ(std::adjacent_find(commands.begin(), commands.end()), commands.end()) << name;
    }
    QMenuBar bar;
    // An undeclared name is refused with false.
    EXPECT_FALSE(BuildMenu(&bar, "menu10", [](int) {}));
}

TEST(Menus, PopupsStandInTheirOrder) {
    struct Case {
        const char* menu;
        QStringList left;
    };
    // Only the bar itself is listed. "Help" stands in the corner bar, which is why menu1, with
    // nothing but help, gives an empty list.
    const Case cases[] = {
        {"menum", {"About"}},
        {"menu1", {}},
        {"menu2", {"Card to Test"}},
        {"menu5", {"Go Back", "Go Forward"}},
        {"menu8", {"Go Back", "Go Forward"}},
        {"menu9", {"Card to Test", "Time Period"}},
        {"menu_2", {"Card to Test"}},
    };
    for (const Case& c : cases) {
        QMenuBar bar;
        BuildMenu(&bar, c.menu, [](int) {});
        EXPECT_EQ(Titles(&bar), c.left) << c.menu;
    }
}

TEST(Menus, ItemsStandWithTheirCaptionsAndCommands) {
    struct Case {
        const char* menu;
        int command;
        const char* path;  // popups, outermost first
        const char* caption;
    };
    // Card commands are 600 plus the card's code, so 613, 626, 627 and 652 are the ends of suits:
    // the clubs' ace, the spades' ace, the diamonds' 2 and the hearts' ace. A caption does not
    // identify a command: "Frequency Chart Help" is 113 in menum and 1132 in menu_1, as each opens
    // its own text.
    const Case cases[] = {
        {"menum", 12, "About", "About KX State 'Tarvex' Analyzer"},
        {"menum", 113, "Help", "Frequency Chart Help"},
        {"menum", 114, "Help", "'Patterns' Help"},
        {"menum", 118, "Help", "Random Generator Help"},
        {"menu1", 109, "Help", "Frequency Analyzer Help"},
        {"menu2", 110, "Help", "Regression Analyzer Help"},
        {"menu2", 652, "Card to Test/Hearts", "A"},
        {"menu2", 613, "Card to Test/Clubs", "A"},
        {"menu3", 111, "Help", "Conjunction Analyzer Help"},
        {"menu4", 112, "Help", "'OVERDUE' Chart Help"},
        {"menu5", 301, "Go Back", "  100 Draws"},
        {"menu5", 304, "Go Back", "1000 Draws"},
        {"menu5", 403, "Go Forward", "  500 Draws"},
        {"menu5", 1131, "Help", "Frequency Chart - Select Date Help"},
        {"menu6", 114, "Help", "Patterns Help"},
        {"menu7", 1151, "Help", "Entering New or Changing Old Data Help"},
        {"menu8", 402, "Go Forward", "  200 Draws"},
        {"menu8", 1161, "Help", "Archives and Trend Graph - Select Date Help"},
        {"menu9", 101, "Time Period", "Past 2 Years"},
        {"menu9", 106, "Time Period", "Since January 2, 1993"},
        {"menu9", 627, "Card to Test/Diamonds", "2"},
        {"menu9", 117, "Help", "Skipping Habit Table Help"},
        {"menu0", 118, "Help", "Random Card Generator Help"},
        {"menu_1", 1132, "Help", "Frequency Chart Help"},
        {"menu_2", 626, "Card to Test/Spades", "A"},
        {"menu_2", 1162, "Help", "Trend Graph Help"},
        {"menu_3", 1152, "Help", "Enter New or Change Old Data Help"},
    };
    for (const Case& c : cases) {
        QMenuBar bar;
        BuildMenu(&bar, c.menu, [](int) {});
        QAction* action = FindMenuCommand(&bar, c.command);
        // Stops here when the command is missing, because the next lines use the action.
        ASSERT_NE(action, nullptr) << c.menu << " " << c.command;
        EXPECT_EQ(action->text(), c.caption) << c.menu << " " << c.command;
        EXPECT_EQ(PathOf(action), c.path) << c.menu << " " << c.command;
    }
    // Commands a menu does not carry.
    const std::pair<const char*, int> absent[] = {
        {"menum", 1131}, {"menu1", 110}, {"menu2", 101}, {"menu_1", 113}, {"menu7", 301}};
    // These numbers do exist in other menus, such as 1131 in menu5, so the search has to be
    // limited to the bar it is given.
    for (const auto& [menu, command] : absent) {
        QMenuBar bar;
        BuildMenu(&bar, menu, [](int) {});
        EXPECT_EQ(FindMenuCommand(&bar, command), nullptr) << menu << " " << command;
    }
}

TEST(Menus, MainHelpListsEveryScreenInItsOrder) {
    QMenuBar bar;
    BuildMenu(&bar, "menum", [](int) {});
    QMenu* help = Popup(RightEnd(bar), "Help");
    ASSERT_NE(help, nullptr);
    // The order is compared as it stands, without sorting: 117, 116 and 115 run backwards on
    // purpose of the list, not by number.
    EXPECT_EQ(Commands(help), (std::vector<int>{109, 110, 111, 112, 113, 114, 117, 116, 115, 118}));
}

TEST(Menus, CardToTestListsTheDeckSuitBySuit) {
    const QStringList suits{"Clubs", "Spades", "Diamonds", "Hearts"};
    // One character for each rank, with T for the ten, so that position r in this string is also
    // the position of the item in its suit.
    const QString ranks = "23456789TJQKA";
    for (const char* name : {"menu2", "menu9", "menu_2"}) {
        QMenuBar bar;
        BuildMenu(&bar, name, [](int) {});
        QMenu* cards = Popup(&bar, "Card to Test");
        ASSERT_NE(cards, nullptr) << name;
        QStringList titles;
        for (QAction* a : cards->actions()) titles << a->text();
        // Has to stop on a mismatch, since the loop below takes the four suits by position.
        ASSERT_EQ(titles, suits) << name;
        for (int s = 0; s < 4; ++s) {
            const QList<QAction*> items = cards->actions()[s]->menu()->actions();
            ASSERT_EQ(items.size(), 13) << name;
            for (int r = 0; r < 13; ++r) {
                EXPECT_EQ(items[r]->text(), QString(ranks[r])) << name << s << r;
                // The command counts on through the suits: the hearts' ace is s 3 and r 12, so 601
                // + 39 + 12 = 652.
                EXPECT_EQ(items[r]->data().toInt(), 601 + 13 * s + r) << name << s << r;
            }
        }
    }
}

TEST(Menus, TimePeriodListsTheSixPeriods) {
    QMenuBar bar;
    BuildMenu(&bar, "menu9", [](int) {});
    QMenu* periods = Popup(&bar, "Time Period");
    ASSERT_NE(periods, nullptr);
    // Six consecutive commands, in the order shown.
    EXPECT_EQ(Commands(periods), (std::vector<int>{101, 102, 103, 104, 105, 106}));
}

TEST(Menus, ItemsSendTheirCommandAndGrayByCommand) {
    // Declared before the bar because the callback holds a reference to it; it is destroyed after
    // the bar and so outlives the callback.
    std::vector<int> sent;
    QMenuBar bar;
    BuildMenu(&bar, "menu9", [&](int command) { sent.push_back(command); });
    // One command each from a nested popup, a plain popup and the right-end help, to show that all
    // three reach the same callback. trigger() does what a user's click does.
    for (int command : {652, 105, 117}) FindMenuCommand(&bar, command)->trigger();
    EXPECT_EQ(sent, (std::vector<int>{652, 105, 117}));

    // Graying reaches the action the popup shows, on the bar and at its right end alike.
    for (int command : {640, 117}) {
        FindMenuCommand(&bar, command)->setEnabled(false);
        EXPECT_FALSE(FindMenuCommand(&bar, command)->isEnabled()) << command;
    }
    // The lookup by command and the way through the popups must lead to the same action, otherwise
    // graying would change something the user does not see.
    EXPECT_FALSE(Popup(RightEnd(bar), "Help")->actions().at(0)->isEnabled());
    // Hearts is the fourth suit, and 640 = 601 + 39 is its first card. The second card has to stay
    // enabled.
    QMenu* hearts = Popup(&bar, "Card to Test")->actions().at(3)->menu();
    EXPECT_FALSE(hearts->actions().at(0)->isEnabled());
    EXPECT_TRUE(hearts->actions().at(1)->isEnabled());
    EXPECT_EQ(FindMenuCommand(&bar, 9999), nullptr);
}

TEST(Menus, BuildingAgainReplacesTheMenu) {
    QMenuBar bar;
    BuildMenu(&bar, "menu9", [](int) {});
    BuildMenu(&bar, "menu1", [](int) {});
    // menu1 has no popup on the left, so anything found here would be left over from menu9.
    EXPECT_EQ(Titles(&bar), QStringList{});
    EXPECT_EQ(Titles(RightEnd(bar)), QStringList{"Help"});
    EXPECT_EQ(FindMenuCommand(&bar, 117), nullptr);
    EXPECT_NE(FindMenuCommand(&bar, 109), nullptr);
    // The corner bar is a child widget of its own and is not removed with the bar's actions. No
    // event loop runs between the two builds, so an old corner bar that was merely marked for
    // later deletion would still be counted.
    EXPECT_EQ(bar.findChildren<QMenuBar*>().size(), 1);
}

// --- dialogs ------------------------------------------------------------------------------------

QStringList Texts(const QDialog& dialog) {
    QStringList texts;
    // Labels without text are left out, such as the one that shows the icon in the About box, so
    // the counts in the tests are counts of texts.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) texts << label->text();
    }
    return texts;
}

// The name has to be a declared one: EXPECT only reports an unknown name and does not leave the
// function.
const DialogDefinition& Definition(const std::string& name) {
    const auto& dialogs = ProgramDialogs();
    const auto it = std::find_if(dialogs.begin(), dialogs.end(),
                                 [&](const DialogDefinition& d) { return d.name == name; });
    EXPECT_NE(it, dialogs.end()) << name;
    return *it;
}

TEST(Dialogs, EveryDialogBuildsWithItsCaptionAndTexts) {
    struct Case {
        const char* name;
        const char* caption;
        int texts;
        const char* firstText;
    };
    // The number is the count of text controls, not of lines, as a long text wraps inside its
    // label. The first text is compared whole, which also shows that the labels are found in the
    // order they are declared.
    const Case cases[] = {
        {"About", "About ", 2, "Corvelland State 'Tarvex' Analyzer"},
        {"DIALOG_1", "Frequency Analyses Help", 1,
         "Analyze how many Times Cards were drawn during Indicated Period of Time."},
        {"DIALOG_2", "Regression Analyses Help", 7,
         "Analyze Frequency and Regression of Drawings during Indicated Period of Time."},
        {"DIALOG_3", "Conjunction Analyses Help", 2,
         "Analyze how many Times Cards were drawn with Particular Card during Indicated Period "
         "of Time."},
        {"DIALOG_4", "'OVERDUE' Chart Analyses Help", 2,
         "Analyze which Cards are 'OVERDUE' for Drawing and Should be drawn in Near Future, if "
         "there is a Tendency for the Frequencies to become 'Equal'."},
        {"DIALOG_5", "Frequency Chart Help", 2,
         "Analyze Number of Times Cards were drawn from Saturday January 2, 1993 to Selected "
         "Date."},
        {"DIALOG_5a", "Frequency Chart - Select Date Help", 6,
         "Analyze Number of Times Cards were drawn from Saturday January 2, 1993 to Selected "
         "Date."},
        {"DIALOG_5b", "Frequency Chart Help", 1,
         "Analyze Number of Times Cards were drawn from Saturday January 2, 1993 to Selected "
         "Date."},
        {"DIALOG_6", "'PATTERNS' Analyses Help", 3,
         "Analyze 'Patterns' composed from Past Two Year Draws."},
        {"DIALOG_7", "Enter New or Change Old Data Help", 2,
         "Entering Cards of New Draw or Changing Card(s) of Old Data."},
        {"DIALOG_7a", "Enter New or Change Old Data - Select Date Help", 5,
         "Enter New or Change Old Card(s) (up to 208 Draws Back)."},
        {"DIALOG_7b", "Enter New or Change Old Data Help", 5,
         "Enter New or Change Old Cards for Selected Date."},
        {"DIALOG_8", "Archives and Trend Graph Help", 2,
         "Analyze Frequency Trend Graph of Card Drawing from Selected Date."},
        {"DIALOG_8a", "Archives and Trend Graph - Select Date Help", 6,
         "Analyze Frequency Trend of Cards Drawing from Selected Date."},
        {"DIALOG_8b", "Trend Graph Help", 3,
         "Graph shows Frequency Trend of Card Drawing between two Indicated Dates."},
        {"DIALOG_9", "Skipping Habit Table Help", 10,
         "Analyze Skipping Habit of Drawing of Particular Card during Indicated Period of Time."},
        {"DIALOG_0", "Random Number Generator Help", 2, "Generate a Set of 5 Random Cards."},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QDialog> dialog = BuildDialog(c.name, nullptr);
        // BuildDialog answers an unknown name with null, so this has to stop the test before the
        // dialog is used.
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_EQ(dialog->windowTitle(), c.caption) << c.name;
        EXPECT_TRUE(dialog->isModal()) << c.name;
        const QStringList texts = Texts(*dialog);
        ASSERT_EQ(texts.size(), c.texts) << c.name;
        EXPECT_EQ(texts.front(), c.firstText) << c.name;
        // The button is found by its object name, which does not depend on its caption. Being the
        // default button is what lets Enter close the dialog.
        auto* ok = dialog->findChild<QPushButton*>("ok");
        ASSERT_NE(ok, nullptr) << c.name;
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_EQ(ok->property("id").toInt(), 1);
        EXPECT_TRUE(ok->isDefault()) << c.name;
    }
    EXPECT_EQ(BuildDialog("DIALOG_10", nullptr), nullptr);
}

TEST(Dialogs, TheTwoFrequencyChartHelpsSayDifferentThings) {
    const auto main = BuildDialog("DIALOG_5", nullptr);
    const auto chart = BuildDialog("DIALOG_5b", nullptr);
    // Both carry the same caption, so mixing up the two names would not show in the title, only in
    // the texts.
    EXPECT_EQ(main->windowTitle(), chart->windowTitle());
    EXPECT_NE(Texts(*main), Texts(*chart));
    EXPECT_TRUE(Texts(*main).contains("First select End-Date for the Chart, then View the Chart."));
}

TEST(Dialogs, SizesComeFromDialogUnitsOfTheDialogFont) {
    // The base is measured from the system font, and the dialog must use that same font; with
    // another one the texts would not fit boxes computed from this base.
    const QSizeF base = DialogBaseUnits(SystemFont());
    for (const char* name : kDialogNames) {
        const auto dialog = BuildDialog(name, nullptr);
        const DialogDefinition& d = Definition(name);
        EXPECT_EQ(dialog->font(), SystemFont()) << name;
        const QRect client = DialogUnitsToPixels(d.box, base);
        // The width has to match the definition exactly, while the height may be larger than the
        // definition gives.
        EXPECT_EQ(dialog->width(), client.width()) << name;
        EXPECT_GE(dialog->height(), client.height()) << name;
        // The OK button: its box, centred under the texts.
        const auto ok = std::find_if(d.controls.begin(), d.controls.end(),
                                     [](const auto& c) { return c.kind == ControlKind::OkButton; });
        ASSERT_NE(ok, d.controls.end()) << name;
        auto* button = dialog->findChild<QPushButton*>("ok");
        EXPECT_EQ(button->size(), DialogUnitsToPixels(ok->box, base).size()) << name;
        // Twice the centre is compared with the full width, which avoids halving an odd number.
        // The button may therefore be off by at most half an average letter.
        EXPECT_LE(std::abs(2 * button->geometry().center().x() - dialog->width()), base.width())
            << name;
    }
}

// The lines a word-wrapping label draws, in its parent's coordinates.
std::vector<QRect> DrawnLines(const QLabel& label) {
    // QLabel does not tell where its lines fall, so the text is laid out a second time with the
    // label's own font, alignment and width. These have to agree with the label, or the lines
    // would break elsewhere.
    QTextLayout layout(label.text(), label.font());
    QTextOption option(label.alignment());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    // createLine returns an invalid line once the text is used up. The width has to be set before
    // the next line is made, since it decides how much text this line takes.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    std::vector<QRect> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        // naturalTextRect covers only the text in the line, not the label's full width, so a
        // control beside a short line does not count as overlapped. The rectangle is rounded
        // outwards and then moved from the layout's origin to the label's place in the dialog.
        lines.push_back(layout.lineAt(i).naturalTextRect().toAlignedRect().translated(
            label.geometry().topLeft() + label.contentsRect().topLeft()));
    }
    return lines;
}

TEST(Dialogs, EveryTextShowsWholeAndNothingOverlaps) {
    for (const char* name : kDialogNames) {
        const auto dialog = BuildDialog(name, nullptr);
        const QRect inside = dialog->rect();
        // What each control shows: a label's lines of text, the button itself.
        std::vector<std::pair<QString, QRect>> shown;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;
            const std::string text = label->text().toStdString();
            const QRect area = label->contentsRect();
            const int flags = int(label->alignment()) | Qt::TextWordWrap;
            // When a wrapped text needs more room than the area, its bounding rectangle grows
            // beyond it, so containment means that no line is cut off.
            EXPECT_TRUE(
                area.contains(label->fontMetrics().boundingRect(area, flags, label->text())))
                << name << ": " << text;
            EXPECT_TRUE(inside.contains(label->geometry())) << name << ": " << text;
            for (const QRect& line : DrawnLines(*label)) shown.emplace_back(label->text(), line);
        }
        // The button is measured by its whole geometry, where a label is measured by its lines,
        // because its frame is visible too.
        auto* ok = dialog->findChild<QPushButton*>("ok");
        EXPECT_TRUE(inside.contains(ok->geometry())) << name;
        shown.emplace_back("OK", ok->geometry());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Starting at i + 1 compares each pair once and nothing with itself.
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                // The text serves as the key of its label: neighbouring lines of one label may
                // touch after the outward rounding and are not an overlap.
                if (shown[i].first == shown[j].first) continue;  // lines of one text
                EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                    << name << ": " << shown[i].first.toStdString() << " / "
                    << shown[j].first.toStdString();
            }
        }
    }
}

TEST(Dialogs, AboutShowsTheIconInsideTheFrameAndCentresItsTexts) {
    const auto about = BuildDialog("About", nullptr);
    auto* frame = about->findChild<QFrame*>("frame");
    auto* icon = about->findChild<QLabel*>("icon");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    const QSizeF base = DialogBaseUnits(SystemFont());
    EXPECT_EQ(frame->geometry(), DialogUnitsToPixels({6, 8, 138, 106}, base));
    // Only the centres are compared, so the picture may have a size other than its box of 16 by 16
    // units, as long as it stays in the middle of it.
    EXPECT_EQ(icon->geometry().center(), DialogUnitsToPixels({67, 40, 16, 16}, base).center());
    EXPECT_TRUE(frame->geometry().contains(icon->geometry()));
    for (int id : {102, 103}) {
        // Texts with an id are named "text" followed by that number, and the id is stored as a
        // property as well.
        auto* text = about->findChild<QLabel*>(QString("text%1").arg(id));
        ASSERT_NE(text, nullptr) << id;
        EXPECT_EQ(text->property("id").toInt(), id);
        // The alignment is a set of flags that may also hold a vertical one, so the bit is tested
        // instead of comparing the whole value.
        EXPECT_TRUE(text->alignment() & Qt::AlignHCenter) << id;
        EXPECT_TRUE(frame->geometry().contains(text->geometry())) << id;
    }
    EXPECT_EQ(about->findChild<QLabel*>("text103")->text(), "for MS-Windows 3.0 and Up");
    const auto help = BuildDialog("DIALOG_1", nullptr);
    EXPECT_TRUE(help->findChild<QLabel*>()->alignment() & Qt::AlignLeft);
}

TEST(Dialogs, StandFromTheParentsClientAreaBelowItsMenu) {
    QWidget parent;
    auto* layout = new QVBoxLayout(&parent);
    auto* bar = new QMenuBar(&parent);
    BuildMenu(bar, "menum", [](int) {});
    // setMenuBar makes the layout reserve the top of the window for the bar, which is what pushes
    // the client area down.
    layout->setMenuBar(bar);
    layout->addWidget(new QWidget(&parent));
    parent.setGeometry(40, 30, 640, 480);
    // The bar gets its real height when the window is laid out for showing; before that the
    // position could not be checked, hence the test for a height above 0.
    parent.show();
    ASSERT_GT(bar->height(), 0);
    const auto dialog = BuildDialog("DIALOG_3", &parent);
    // The box's corner is an offset in dialog units: with a base of 8 by 16, (68, 14) would be 136
    // pixels across and 28 down.
    const QPoint at =
        DialogUnitsToPixels({68, 14, 182, 67}, DialogBaseUnits(SystemFont())).topLeft();
    // The dialog is a window of its own and is placed in screen coordinates, so the corner below
    // the menu is mapped to the screen before the offset is added.
    EXPECT_EQ(dialog->geometry().topLeft(), parent.mapToGlobal(QPoint(0, bar->height())) + at);
}

TEST(Dialogs, CloseByOkEnterEscapeOrTheCloseButton) {
    struct Case {
        const char* how;
        std::function<void(QDialog&)> close;
        int result;
    };
    // Enter and OK accept, Escape and the close button reject; callers can tell the two apart by
    // the result.
    const Case cases[] = {
        {"OK", [](QDialog& d) { d.findChild<QPushButton*>("ok")->click(); }, QDialog::Accepted},
        {"Enter", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, QDialog::Accepted},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
        {"close button", [](QDialog& d) { d.close(); }, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        const auto dialog = BuildDialog("DIALOG_9", nullptr);
        // show() returns at once, where exec() would wait for the dialog to close and the test
        // could not act on it.
        dialog->show();
        ASSERT_TRUE(dialog->isVisible()) << c.how;
        // A new dialog's result is 0, the same as Rejected. With -1 put in first, the value
        // checked below must have been set by the closing itself.
        dialog->setResult(-1);
        c.close(*dialog);
        EXPECT_FALSE(dialog->isVisible()) << c.how;
        EXPECT_EQ(dialog->result(), c.result) << c.how;
    }
}

TEST(Dialogs, ShowHelpRunsModallyUntilClosed) {
    QWidget parent;
    parent.show();
    QString seen;
    // Set up before ShowHelp, because that call returns only when the dialog is closed. The timer
    // fires inside the dialog's own event loop, reads the title and closes it with Escape.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        seen = modal->windowTitle();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    ShowHelp(&parent, "DIALOG_8b");
    // The title could be read only while the dialog was up, so this shows both that the right
    // dialog opened and that the call waited for it.
    EXPECT_EQ(seen, "Trend Graph Help");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace tarvex
