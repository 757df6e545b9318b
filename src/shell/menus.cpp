/*
 * Turns the menu definitions of the text resource into Qt menus. BuildMenu finds a menu by name
 * and fills the bar, popup by popup. An entry without a popup keeps its command number as action
 * data, which FindMenuCommand searches, and passes it to the one callback when triggered.
 */
#include "shell/menus.h"

#include <QMenu>
#include <QString>
#include <QVariant>
#include <memory>

#include "shell/resource_file.h"

namespace tarvex {

namespace {

using CommandSink = std::shared_ptr<const std::function<void(int)>>;

constexpr const char* kRightEndBar = "rightEndMenu";

QString Text(const std::string& s) { return QString::fromStdString(s); }

void AddEntries(QMenu* menu, const std::vector<MenuEntry>& entries, const CommandSink& sink) {
    // A popup is a window of its own; it shows in the font of the bar it opens from.
    menu->setAttribute(Qt::WA_WindowPropagation);
    for (const MenuEntry& entry : entries) {
        if (entry.popup) {
            AddEntries(menu->addMenu(Text(entry.caption)), entry.entries, sink);
            continue;
        }
        QAction* action = menu->addAction(Text(entry.caption));
        action->setData(entry.command);
        const int command = entry.command;
        // The lambda's copy of `sink` keeps the callback alive after BuildMenu returns; an empty
        // callback is skipped, as calling it would throw.
        QObject::connect(action, &QAction::triggered, action, [sink, command] {
            if (*sink) (*sink)(command);
        });
    }
}

const MenuDefinition* FindMenu(std::string_view name) {
    for (const MenuDefinition& m : ProgramMenus()) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

}  // namespace

const std::vector<MenuDefinition>& ProgramMenus() {
    // Loaded once and kept for the run, so the pointers FindMenu returns stay valid.
    static const std::vector<MenuDefinition> menus =
        LoadResource<MenuDefinition>(":/menus.txt", ParseMenus);
    return menus;
}

std::string HelpDialogOf(int command) { return HelpDialogOf(ProgramMenus(), command); }

std::vector<int> DialogCommandsOf(std::string_view menuName) {
    return DialogCommandsOf(ProgramMenus(), menuName);
}

bool BuildMenu(QMenuBar* bar, std::string_view name, std::function<void(int)> onCommand) {
    const MenuDefinition* menu = FindMenu(name);
    // Checked before anything is cleared: an unknown name leaves the bar as it was.
    if (!menu) return false;
    bar->clear();
    // clear() removes only the bar's own actions, so the corner bar of an earlier build must go
    // separately.
    if (QWidget* old = bar->findChild<QMenuBar*>(kRightEndBar, Qt::FindDirectChildrenOnly)) {
        bar->setCornerWidget(nullptr, Qt::TopRightCorner);
        delete old;
    }
    const auto sink = std::make_shared<const std::function<void(int)>>(std::move(onCommand));
    // Qt's bar has no place at its right end for a popup; a second bar in its top right corner
    // holds the popups that stand there.
    QMenuBar* right = nullptr;
    for (const MenuEntry& popup : menu->popups) {
        QMenuBar* target = bar;
        if (popup.rightEnd) {
            if (!right) {
                right = new QMenuBar(bar);
                right->setObjectName(kRightEndBar);
                right->setNativeMenuBar(false);
                bar->setCornerWidget(right, Qt::TopRightCorner);
            }
            target = right;
        }
        AddEntries(target->addMenu(Text(popup.caption)), popup.entries, sink);
    }
    return true;
}

QAction* FindMenuCommand(QMenuBar* bar, int command) {
    if (!bar) return nullptr;
    // The search covers all descendants, so it also reaches submenus and the right-end bar.
    for (QAction* action : bar->findChildren<QAction*>()) {
        // Without isValid(), an action with no data would read as 0 and match command 0.
        if (!action->menu() && action->data().isValid() && action->data().toInt() == command) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace tarvex
