// Menus built from resources/menus.txt: their popups, items and commands, and the keyboard's way
// through a bar.
#include "gui/shell/menus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "gui/program/screens.h"
#include "gui/shell/commands.h"
#include "gui/shell/dialogs.h"

namespace tarvex {
namespace {

// Builds the program's menus into QMenuBars and checks their titles, captions, commands and key
// handling. A built menu spans two bars: the one passed to BuildMenu, and a second in its top
// right corner that holds "Help", so the lookups here take either bar and accept null. The Menus
// tests work on bars that are never shown and find items with FindMenuCommand or by walking the
// popups. The MenuKeys tests need a shown, active window: Build comes first, then Walk sends keys
// through Press and compares the text from Shared after each one.
const char* const kMenuNames[] = {"menum",  "menu0",  "menu1",  "menu2", "menu3", "menu4",
                                  "menu5",  "menu6",  "menu7",  "menu8", "menu9", "menu_1",
                                  "menu_2", "menu_3", "menu_t", "menu_c"};

// The titles of the popups an action stands in, outermost first, joined by '/'.
QString PathOf(QAction* action) {
    // The walk goes from parent to parent and stops at the first one that is not a QMenu, normally
    // the bar. The Hearts ace has the parents "Hearts" and then "Card to Test", and prepending
    // turns them into "Card to Test/Hearts". It relies on each item being a child of the popup
    // that shows it.
    QStringList titles;
    for (QObject* o = action->parent(); auto* menu = qobject_cast<QMenu*>(o); o = o->parent()) {
        titles.prepend(menu->title());
    }
    return titles.join('/');
}

// A null bar gives an empty list, so a missing right end shows up as a failed comparison with
// {"Help"} and not as a crash.
QStringList Titles(const QMenuBar* bar) {
    QStringList titles;
    if (bar) {
        for (QAction* a : bar->actions()) titles << a->text();
    }
    return titles;
}

// Null when the corner holds no widget or one that is not a QMenuBar; Titles and Popup both accept
// that null.
QMenuBar* RightEnd(QMenuBar& bar) {
    return qobject_cast<QMenuBar*>(bar.cornerWidget(Qt::TopRightCorner));
}

// Looks only at the bar's own titles, not at nested popups, and compares the text exactly, so a
// mnemonic's ampersand counts: "&Record" is found, "Record" is not.
QMenu* Popup(const QMenuBar* bar, const QString& title) {
    if (!bar) return nullptr;
    for (QAction* a : bar->actions()) {
        if (a->text() == title) return a->menu();
    }
    return nullptr;
}

// Lists one level in the order shown, without going into submenus. An action that carries no
// number gives 0.
std::vector<int> Commands(const QMenu* menu) {
    std::vector<int> commands;
    for (QAction* a : menu->actions()) commands.push_back(a->data().toInt());
    return commands;
}

// --- menus --------------------------------------------------------------------------------------

TEST(Menus, EveryNamedMenuBuildsWithItsHelpAtTheRightEnd) {
    for (const char* name : kMenuNames) {
        QMenuBar bar;
        ASSERT_TRUE(BuildMenu(&bar, name, [](int) {})) << name;
        EXPECT_EQ(Titles(RightEnd(bar)), QStringList{"Help"}) << name;
        EXPECT_FALSE(Titles(&bar).contains("Help")) << name;
        // No command stands twice in one menu, so that FindMenuCommand is unambiguous.
        std::vector<int> commands;
        // findChildren searches the whole tree below the bar, and the corner bar is a child of it,
        // so the "Help" items are counted with the rest. Actions that have a menu are the titles
        // of popups and send nothing, so they are left out.
        for (QAction* a : bar.findChildren<QAction*>()) {
            if (!a->menu()) commands.push_back(a->data().toInt());
        }
        // adjacent_find compares neighbours only, so equal commands must first be brought together
        // by sorting.
        std::sort(commands.begin(), commands.end());
        EXPECT_EQ(std::adjacent_find(commands.begin(), commands.end()), commands.end()) << name;
    }
    QMenuBar bar;
    // A name that no menu has is reported by the return value.
    EXPECT_FALSE(BuildMenu(&bar, "menu10", [](int) {}));
}

TEST(Menus, PopupsStandInTheirOrder) {
    struct Case {
        const char* menu;
        QStringList left;
    };
    // The lists leave out "Help", which stands in the corner bar; a menu with nothing but help,
    // such as menu1, therefore has an empty left side.
    const Case cases[] = {
        {"menum", {"About", "&Record"}},      {"menu1", {}},
        {"menu2", {"Card to Test"}},          {"menu5", {"Go Back", "Go Forward"}},
        {"menu8", {"Go Back", "Go Forward"}}, {"menu9", {"Card to Test", "Time Period"}},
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
    // Cards are numbered suit by suit, 13 to a suit, from cmFirstTestedCard: +12 is the Clubs ace,
    // +25 the Spades ace, +26 the Diamonds 2. Captions are compared with their leading spaces,
    // which are part of the text. The same command may have another caption in another menu, as
    // cmHelpPatterns has in menum and menu6.
    const Case cases[] = {
        {"menum", cmAbout, "About", "About KX State 'Tarvex' Analyzer"},
        {"menum", cmMainHelpFrequencyChart, "Help", "Frequency Chart Help"},
        {"menum", cmHelpPatterns, "Help", "'Patterns' Help"},
        {"menum", cmHelpRandomGenerator, "Help", "Random Generator Help"},
        {"menu1", cmHelpFrequencyAnalyzer, "Help", "Frequency Analyzer Help"},
        {"menu2", cmHelpRegressionAnalyzer, "Help", "Regression Analyzer Help"},
        {"menu2", cmLastTestedCard, "Card to Test/Hearts", "A"},
        {"menu2", cmFirstTestedCard + 12, "Card to Test/Clubs", "A"},
        {"menu3", cmHelpConjunctionAnalyzer, "Help", "Conjunction Analyzer Help"},
        {"menu4", cmHelpOverdueChart, "Help", "'OVERDUE' Chart Help"},
        {"menu5", cmGoBack100, "Go Back", "  100 Draws"},
        {"menu5", cmGoBack1000, "Go Back", "1000 Draws"},
        {"menu5", cmGoForward500, "Go Forward", "  500 Draws"},
        {"menu5", cmHelpFrequencyChartSelect, "Help", "Frequency Chart - Select Date Help"},
        {"menu6", cmHelpPatterns, "Help", "Patterns Help"},
        {"menu7", cmHelpEntrySelect, "Help", "Entering New or Changing Old Data Help"},
        {"menu8", cmGoForward200, "Go Forward", "  200 Draws"},
        {"menu8", cmHelpTrendGraphSelect, "Help", "Archives and Trend Graph - Select Date Help"},
        {"menu9", cmFirstPeriod, "Time Period", "Past 2 Years"},
        {"menu9", cmLastPeriod, "Time Period", "Since January 2, 1993"},
        {"menu9", cmFirstTestedCard + 26, "Card to Test/Diamonds", "2"},
        {"menu9", cmHelpSkippingTable, "Help", "Skipping Habit Table Help"},
        {"menu0", cmHelpRandomGenerator, "Help", "Random Card Generator Help"},
        {"menu_1", cmHelpFrequencyChart, "Help", "Frequency Chart Help"},
        {"menu_2", cmFirstTestedCard + 25, "Card to Test/Spades", "A"},
        {"menu_2", cmHelpTrendGraph, "Help", "Trend Graph Help"},
        {"menu_3", cmHelpDataEntry, "Help", "Enter New or Change Old Data Help"},
    };
    for (const Case& c : cases) {
        QMenuBar bar;
        BuildMenu(&bar, c.menu, [](int) {});
        QAction* action = FindMenuCommand(&bar, c.command);
        ASSERT_NE(action, nullptr) << c.menu << " " << c.command;
        EXPECT_EQ(action->text(), c.caption) << c.menu << " " << c.command;
        // For a help item the path is just "Help", since the parent of that popup is no menu and
        // ends the walk.
        EXPECT_EQ(PathOf(action), c.path) << c.menu << " " << c.command;
    }
    // Commands a menu does not carry.
    const std::pair<const char*, int> absent[] = {{"menum", cmHelpFrequencyChartSelect},
                                                  {"menu1", cmHelpRegressionAnalyzer},
                                                  {"menu2", cmFirstPeriod},
                                                  {"menu_1", cmMainHelpFrequencyChart},
                                                  {"menu7", cmGoBack100}};
    // The main window and the chart's own screen use different commands for frequency chart help:
    // menum carries cmMainHelpFrequencyChart and menu_1 carries cmHelpFrequencyChart. They open
    // different dialogs, so neither may stand in for the other.
    for (const auto& [menu, command] : absent) {
        QMenuBar bar;
        BuildMenu(&bar, menu, [](int) {});
        EXPECT_EQ(FindMenuCommand(&bar, command), nullptr) << menu << " " << command;
    }
}

// Every item of every menu the program carries either opens a dialog (its number stands for that
// dialog wherever it stands, which the menu file's reading checks) or sends a command the program
// names: one of the shared commands, or the command a row of the screen table opens its screen
// by. A number in the menu file that no name stands for fails here.
TEST(Menus, EveryItemOpensADialogOrSendsANamedCommand) {
    std::vector<int> named = {cmGoBack100,    cmGoBack200,    cmGoBack500,    cmGoBack1000,
                              cmGoForward100, cmGoForward200, cmGoForward500, cmGoForward1000};
    // Both ends belong to the range, here and for the cards below.
    for (int c = cmFirstPeriod; c <= cmLastPeriod; ++c) named.push_back(c);
    for (int c = cmFirstTestedCard; c <= cmLastTestedCard; ++c) named.push_back(c);
    for (const ScreenRow& row : ProgramScreens()) named.push_back(row.button.id);
    for (const MenuTool& tool : ProgramMenuTools()) named.push_back(tool.command);
    // A lambda cannot name itself, so it is handed itself as self to go down into nested popups.
    // The written return type is needed because the recursive call comes before a return type
    // could be deduced.
    const auto walk = [&](const auto& self, const std::string& menu,
                          const std::vector<MenuEntry>& entries) -> void {
        for (const MenuEntry& e : entries) {
            // A popup's own number is not checked, only the items below it. An item with a dialog
            // is passed over as well, which leaves the plain commands to be looked up.
            if (e.popup) {
                self(self, menu, e.entries);
            } else if (e.dialog.empty()) {
                EXPECT_NE(std::find(named.begin(), named.end(), e.command), named.end())
                    << menu << ": \"" << e.caption << "\" sends " << e.command;
            }
        }
    };
    // With no menus the loop below would check nothing and the test would pass.
    ASSERT_FALSE(ProgramMenus().empty());
    for (const MenuDefinition& m : ProgramMenus()) walk(walk, m.name, m.popups);
}

TEST(Menus, MainHelpListsEveryScreenInItsOrder) {
    QMenuBar bar;
    BuildMenu(&bar, "menum", [](int) {});
    QMenu* help = Popup(RightEnd(bar), "Help");
    ASSERT_NE(help, nullptr);
    // The comparison is exact, so an item added to, removed from or moved within the main window's
    // "Help" must be changed here too, and in the DialogCommandsOf list for menum further down.
    EXPECT_EQ(Commands(help),
              (std::vector<int>{cmHelpFrequencyAnalyzer, cmHelpRegressionAnalyzer,
                                cmHelpConjunctionAnalyzer, cmHelpOverdueChart,
                                cmMainHelpFrequencyChart, cmHelpPatterns, cmHelpSkippingTable,
                                cmMainHelpTrendGraph, cmMainHelpEntry, cmHelpRandomGenerator,
                                cmHelpTicketCheck, cmHelpHowMuchIsChance, cmHelpImportDraws,
                                cmHelpExportRecord, cmHelpUndoLastChange, cmHelpChangeLog}));
}

TEST(Menus, CardToTestListsTheDeckSuitBySuit) {
    const QStringList suits{"Clubs", "Spades", "Diamonds", "Hearts"};
    // The position in this string is the card's offset within its suit, with the ace last.
    const QString ranks = "23456789TJQKA";
    for (const char* name : {"menu2", "menu9", "menu_2"}) {
        QMenuBar bar;
        BuildMenu(&bar, name, [](int) {});
        QMenu* cards = Popup(&bar, "Card to Test");
        ASSERT_NE(cards, nullptr) << name;
        QStringList titles;
        for (QAction* a : cards->actions()) titles << a->text();
        // An ASSERT, because the loop below indexes the popup's actions by suit and would run past
        // the end of a shorter list.
        ASSERT_EQ(titles, suits) << name;
        for (int s = 0; s < 4; ++s) {
            const QList<QAction*> items = cards->actions()[s]->menu()->actions();
            ASSERT_EQ(items.size(), 13) << name;
            for (int r = 0; r < 13; ++r) {
                EXPECT_EQ(items[r]->text(), QString(ranks[r])) << name << s << r;
                // Suit s and rank r give the offset 13 * s + r: the Diamonds 2 is 13 * 2 + 0 = 26,
                // the Hearts ace 13 * 3 + 12 = 51.
                EXPECT_EQ(items[r]->data().toInt(), cmFirstTestedCard + 13 * s + r)
                    << name << s << r;
            }
        }
    }
}

TEST(Menus, TimePeriodListsTheSixPeriods) {
    QMenuBar bar;
    BuildMenu(&bar, "menu9", [](int) {});
    QMenu* periods = Popup(&bar, "Time Period");
    ASSERT_NE(periods, nullptr);
    EXPECT_EQ(Commands(periods),
              (std::vector<int>{cmFirstPeriod, cmFirstPeriod + 1, cmFirstPeriod + 2,
                                cmFirstPeriod + 3, cmFirstPeriod + 4, cmLastPeriod}));
}

TEST(Menus, ItemsSendTheirCommandAndGrayByCommand) {
    std::vector<int> sent;
    QMenuBar bar;
    // The handler keeps a reference to sent, which is declared before the bar and so outlives it.
    BuildMenu(&bar, "menu9", [&](int command) { sent.push_back(command); });
    for (int command :
         std::initializer_list<int>{cmLastTestedCard, cmFirstPeriod + 4, cmHelpSkippingTable})
        FindMenuCommand(&bar, command)->trigger();
    // trigger() calls the handler before it returns, so no events need processing before this
    // comparison. The triggering comes before the graying because a disabled action does not fire.
    EXPECT_EQ(sent, (std::vector<int>{cmLastTestedCard, cmFirstPeriod + 4, cmHelpSkippingTable}));

    // Graying reaches the action the popup shows, on the bar and at its right end alike.
    for (int command : std::initializer_list<int>{cmFirstTestedCard + 39, cmHelpSkippingTable}) {
        // Offset 39 is 13 * 3, the Hearts 2. That is the first item of the fourth suit, so below,
        // item 0 of "Hearts" must be gray while item 1, the 3, stays enabled.
        FindMenuCommand(&bar, command)->setEnabled(false);
        EXPECT_FALSE(FindMenuCommand(&bar, command)->isEnabled()) << command;
    }
    EXPECT_FALSE(Popup(RightEnd(bar), "Help")->actions().at(0)->isEnabled());
    QMenu* hearts = Popup(&bar, "Card to Test")->actions().at(3)->menu();
    EXPECT_FALSE(hearts->actions().at(0)->isEnabled());
    EXPECT_TRUE(hearts->actions().at(1)->isEnabled());
    // A command that stands in no item gives null, so callers have to check before using the
    // result.
    EXPECT_EQ(FindMenuCommand(&bar, 9999), nullptr);
}

TEST(Menus, BuildingAgainReplacesTheMenu) {
    QMenuBar bar;
    BuildMenu(&bar, "menu9", [](int) {});
    BuildMenu(&bar, "menu1", [](int) {});
    // menu1 has no popups on the left, so any title found here would be left over from menu9.
    EXPECT_EQ(Titles(&bar), QStringList{});
    EXPECT_EQ(Titles(RightEnd(bar)), QStringList{"Help"});
    EXPECT_EQ(FindMenuCommand(&bar, cmHelpSkippingTable), nullptr);
    EXPECT_NE(FindMenuCommand(&bar, cmHelpFrequencyAnalyzer), nullptr);
    // The search covers the bar's descendants and not the bar itself, so the one hit is the right
    // end. No events run between the builds and this count, so an old corner bar that was still a
    // child and only waiting to be deleted would make it two.
    EXPECT_EQ(bar.findChildren<QMenuBar*>().size(), 1);
}

TEST(Menus, HelpItemsOpenTheDialogsTheyName) {
    // The program's own menus, as embedded: every item that names a dialog names one that builds,
    // and the main window's are the ones it grays while a screen is open.
    for (const char* name : kMenuNames) {
        // DialogCommandsOf gives the commands of a menu that open dialogs, and HelpDialogOf turns
        // each into a dialog's name. An empty name would mean that the two disagree.
        for (int command : DialogCommandsOf(name)) {
            const std::string dialog = HelpDialogOf(command);
            ASSERT_NE(dialog, "") << name << " " << command;
            EXPECT_NE(BuildDialog(dialog, nullptr), nullptr) << name << " " << dialog;
        }
    }
    // "About" comes first, then the main window's help items in the order of their popup. Nothing
    // from "&Record" is in the list.
    EXPECT_EQ(DialogCommandsOf("menum"),
              (std::vector<int>{cmAbout, cmHelpFrequencyAnalyzer, cmHelpRegressionAnalyzer,
                                cmHelpConjunctionAnalyzer, cmHelpOverdueChart,
                                cmMainHelpFrequencyChart, cmHelpPatterns, cmHelpSkippingTable,
                                cmMainHelpTrendGraph, cmMainHelpEntry, cmHelpRandomGenerator,
                                cmHelpTicketCheck, cmHelpHowMuchIsChance, cmHelpImportDraws,
                                cmHelpExportRecord, cmHelpUndoLastChange, cmHelpChangeLog}));
    EXPECT_EQ(HelpDialogOf(cmMainHelpFrequencyChart), "DIALOG_5");
    EXPECT_EQ(HelpDialogOf(cmHelpFrequencyChart), "DIALOG_5b");
    EXPECT_EQ(HelpDialogOf(cmAbout), "About");
    // A command that opens no dialog gives an empty name, and a menu that does not exist gives an
    // empty list; neither is an error.
    EXPECT_EQ(HelpDialogOf(cmLastTestedCard), "");
    EXPECT_EQ(DialogCommandsOf("menu10"), std::vector<int>{});
}

// --- the keyboard -------------------------------------------------------------------------------

// A window with a bar built from a menu, as the program's windows hold theirs, and a button that
// has the focus before the keyboard goes into the bar.
class MenuKeys : public testing::Test {
protected:
    // May be called again within a test: the new window replaces the old one, which takes its bar
    // and button with it, and both pointers are set anew. m_sent is not cleared. A failed ASSERT
    // in here leaves only this function, not the test that called it.
    void Build(const char* menu) {
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        m_bar = new QMenuBar(m_window.get());
        ASSERT_TRUE(BuildMenu(m_bar, menu, [this](int command) { m_sent.push_back(command); }));
        layout->setMenuBar(m_bar);
        m_button = new QPushButton("Button", m_window.get());
        layout->addWidget(m_button);
        m_window->resize(640, 480);
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        // The window must be active first, because a widget in an inactive window does not receive
        // the keyboard focus. The tests later check that the focus returns to this button.
        m_button->setFocus();
    }

    // A key where the keyboard sends it: to the open popup, else to the focus.
    void Press(Qt::Key key) {
        // keyClick delivers to exactly the widget it is given, so the choice of receiver has to be
        // made here. The window itself is the last resort when nothing has the focus.
        QWidget* target = QApplication::activePopupWidget();
        if (!target) target = QApplication::focusWidget();
        if (!target) target = m_window.get();
        QTest::keyClick(target, key);
    }

    // "open TITLE" for the innermost open popup, "highlight TITLE" for a popup highlighted in
    // either bar with none open, "none" otherwise.
    std::string Shared() const {
        // The popup is looked at first, because a bar can keep its title active while the popup
        // below it is open, and that would read as a mere highlight.
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            return "open " + popup->title().toStdString();
        }
        // The left bar is asked before the right end, and a missing right end is skipped.
        for (QMenuBar* bar : {m_bar, RightEnd(*m_bar)}) {
            if (bar && bar->activeAction()) {
                return "highlight " + bar->activeAction()->text().toStdString();
            }
        }
        return "none";
    }

    struct Step {
        Qt::Key key;
        const char* state;  // after the key
    };

    // Each step starts from the state the one before left, so the walk stops at the first
    // mismatch. The message lists all keys sent so far, which shows how that state was reached.
    void Walk(const std::vector<Step>& steps) {
        std::string keys;
        for (const Step& step : steps) {
            Press(step.key);
            keys += " " + QKeySequence(step.key).toString().toStdString();
            ASSERT_EQ(Shared(), step.state) << "after" << keys;
        }
    }

    // Popups belong to the whole application, so one left open by a failed walk would catch the
    // keys of the next test. Closing them here happens while the window that owns them still
    // exists.
    void TearDown() override {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    // Owns the bar and the button through Qt's parent and child tree; the two pointers below are
    // valid only as long as this window is.
    std::unique_ptr<QWidget> m_window;
    QMenuBar* m_bar = nullptr;
    QPushButton* m_button = nullptr;
    // Commands in the order sent, collected over all walks of a test, so later expectations
    // include the earlier commands.
    std::vector<int> m_sent;
};

// The row of menu9 is "Card to Test", "Time Period", "Help", the last one from the corner bar.
// Right from "Help" wraps to the start and Left from the start wraps to "Help".
TEST_F(MenuKeys, AltAndTheArrowsWalkBothBarsAsOneRow) {
    Build("menu9");
    Walk({{Qt::Key_Alt, "highlight Card to Test"},
          {Qt::Key_Right, "highlight Time Period"},
          {Qt::Key_Right, "highlight Help"},
          {Qt::Key_Right, "highlight Card to Test"},
          {Qt::Key_Left, "highlight Help"},
          {Qt::Key_Left, "highlight Time Period"},
          {Qt::Key_Right, "highlight Help"},
          {Qt::Key_Escape, "none"}});
    EXPECT_TRUE(m_button->hasFocus());
}

TEST_F(MenuKeys, AnOpenPopupCrossesToo) {
    Build("menu9");
    Walk({{Qt::Key_F10, "highlight Card to Test"},
          {Qt::Key_Down, "open Card to Test"},
          {Qt::Key_Left, "open Help"},
          {Qt::Key_Right, "open Card to Test"},
          // Right opens the highlighted suit, and from within a suit moves along the bar.
          {Qt::Key_Right, "open Clubs"},
          {Qt::Key_Right, "open Time Period"},
          {Qt::Key_Right, "open Help"},
          {Qt::Key_Left, "open Time Period"},
          {Qt::Key_Right, "open Help"},
          {Qt::Key_Escape, "highlight Help"},
          {Qt::Key_Left, "highlight Time Period"},
          {Qt::Key_F10, "none"}});
    // Escape on an open popup closes it but stays on its title; only the next key, F10, leaves the
    // bar and gives the focus back to the button.
    EXPECT_TRUE(m_button->hasFocus());
}

TEST_F(MenuKeys, AnItemReachedAcrossSendsItsCommand) {
    Build("menu9");
    Walk({{Qt::Key_F10, "highlight Card to Test"},
          {Qt::Key_Left, "highlight Help"},
          {Qt::Key_Down, "open Help"},
          {Qt::Key_Return, "none"}});
    // Return was pressed without moving down first, so a popup opened by the keyboard must already
    // have its first item highlighted.
    EXPECT_EQ(m_sent, std::vector<int>{cmHelpSkippingTable});
    Walk({{Qt::Key_F10, "highlight Card to Test"},
          {Qt::Key_Down, "open Card to Test"},
          {Qt::Key_Left, "open Help"},
          {Qt::Key_Left, "open Time Period"},
          {Qt::Key_Down, "open Time Period"},
          {Qt::Key_Return, "none"}});
    // Down from the first item, "Past 2 Years", to the second.
    EXPECT_EQ(m_sent, (std::vector<int>{cmHelpSkippingTable, cmFirstPeriod + 1}));
}

TEST_F(MenuKeys, APopupOpenedByTheMouseCrosses) {
    Build("menu5");
    // Setting the active action opens the popup without any key having entered the bar, so
    // crossing must also work when the keyboard did not start the walk.
    m_bar->setActiveAction(m_bar->actions().at(1));  // "Go Forward", as a click opens it
    ASSERT_EQ(Shared(), "open Go Forward");
    Walk({{Qt::Key_Right, "open Help"},
          {Qt::Key_Right, "open Go Back"},
          {Qt::Key_Escape, "highlight Go Back"},
          {Qt::Key_Escape, "none"}});
}

TEST_F(MenuKeys, TheMainMenuAndAMenuOfHelpAlone) {
    Build("menum");
    Walk({{Qt::Key_F10, "highlight About"},
          {Qt::Key_Right, "highlight &Record"},
          {Qt::Key_Right, "highlight Help"},
          {Qt::Key_Right, "highlight About"},
          {Qt::Key_Left, "highlight Help"},
          {Qt::Key_Down, "open Help"},
          {Qt::Key_Right, "open About"},
          {Qt::Key_Left, "open Help"},
          {Qt::Key_Escape, "highlight Help"},
          {Qt::Key_Escape, "none"}});
    // A screen's bar holds its "Help" alone, at the right end.
    Build("menu1");
    // With a single title the row wraps onto itself: Left and Right stay on "Help", whether it is
    // only highlighted or open.
    Walk({{Qt::Key_F10, "highlight Help"},
          {Qt::Key_Right, "highlight Help"},
          {Qt::Key_Down, "open Help"},
          {Qt::Key_Left, "open Help"},
          {Qt::Key_Escape, "highlight Help"},
          {Qt::Key_F10, "none"},
          {Qt::Key_Alt, "highlight Help"},
          {Qt::Key_Escape, "none"}});
}

// The share of the title's place in its bar painted in the highlight colour.
double Highlighted(QMenuBar* bar, QAction* title) {
    // The grabbed image is in device pixels while the title's place is in logical ones, hence the
    // factor: at a ratio of 2 the point (10, 5) is read at (20, 10). One sample is taken for each
    // logical pixel, so the count can be divided by width times height.
    const QImage image = bar->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect place = bar->actionGeometry(title);
    const QColor highlight = bar->palette().color(QPalette::Highlight);
    int painted = 0;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            const QPoint at(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
            // Only the exact colour counts. The letters of the title and their smoothed edges do
            // not match, so even a highlighted title stays below 1.
            if (image.pixelColor(at) == highlight) ++painted;
        }
    }
    // A title without a place in the bar counts as not highlighted, which also avoids dividing by
    // zero.
    return place.isEmpty() ? 0 : static_cast<double>(painted) / (place.width() * place.height());
}

TEST_F(MenuKeys, TheTitleTheKeyboardIsOnIsShownHighlighted) {
    Build("menu9");
    QMenuBar* right = RightEnd(*m_bar);
    ASSERT_NE(right, nullptr);
    QAction* card = m_bar->actions().at(0);
    QAction* period = m_bar->actions().at(1);
    QAction* help = right->actions().at(0);
    struct Shown {
        Qt::Key key;
        const char* state;
        QAction* lit;  // the one title shown highlighted, or none
    };
    const Shown steps[] = {
        {Qt::Key_F10, "highlight Card to Test", card},
        {Qt::Key_Right, "highlight Time Period", period},
        {Qt::Key_Right, "highlight Help", help},
        {Qt::Key_Escape, "none", nullptr},
        {Qt::Key_Alt, "highlight Card to Test", card},
        {Qt::Key_F10, "none", nullptr},
    };
    // Shows that the titles are plain at the start, so that a high share later comes from the
    // keys. Each title is measured in its own bar, because its place is given in that bar's
    // coordinates.
    for (QAction* title : {card, period, help}) {
        EXPECT_LT(Highlighted(title == help ? right : m_bar, title), 0.05) << "before any key";
    }
    for (const Shown& step : steps) {
        // A walk of one step, so the keyboard's state is checked before the painting.
        Walk({{step.key, step.state}});
        for (QAction* title : {card, period, help}) {
            const double share = Highlighted(title == help ? right : m_bar, title);
            // Where lit is null no title matches, and all three must be plain.
            if (title == step.lit) {
                EXPECT_GT(share, 0.5) << step.state << ": " << title->text().toStdString();
            } else {
                EXPECT_LT(share, 0.05) << step.state << ": " << title->text().toStdString();
            }
        }
    }
}

TEST_F(MenuKeys, ABarBuiltAgainKeepsOneWay) {
    Build("menu9");
    // The same bar now gets its second and third menu. If each build added another handler for the
    // keys, one press would move several titles; in the final row of two, a double step to the
    // right would end where it began and fail the walk below.
    ASSERT_TRUE(BuildMenu(m_bar, "menum", [](int) {}));
    ASSERT_TRUE(BuildMenu(m_bar, "menu2", [](int) {}));
    // Built again on the screen, the bar shows its "Help" still.
    ASSERT_NE(RightEnd(*m_bar), nullptr);
    // A child added to a window already on the screen stays hidden until it is shown, so the
    // rebuilt corner bar is checked for being visible and not only for being there.
    EXPECT_TRUE(RightEnd(*m_bar)->isVisible());
    Walk({{Qt::Key_F10, "highlight Card to Test"},
          {Qt::Key_Right, "highlight Help"},
          {Qt::Key_Right, "highlight Card to Test"},
          {Qt::Key_Down, "open Card to Test"},
          {Qt::Key_Left, "open Help"},
          {Qt::Key_Escape, "highlight Help"},
          {Qt::Key_F10, "none"}});
}

}  // namespace
}  // namespace tarvex
