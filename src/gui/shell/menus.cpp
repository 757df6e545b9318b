#include "gui/shell/menus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QString>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QVariant>
#include <algorithm>
#include <memory>

#include "gui/shell/resource_file.h"

namespace tarvex {

namespace {

using CommandSink = std::shared_ptr<const std::function<void(int)>>;

constexpr const char* kRightEndBar = "rightEndMenu";

QString Text(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kMenuKeys = "menuKeys";

// The popups of a bar as the keyboard walks them, left to right.
QList<QAction*> Walked(const QMenuBar* bar) {
    QList<QAction*> popups;
    if (!bar) return popups;
    for (QAction* a : bar->actions()) {
        if (a->isVisible() && !a->isSeparator() && a->menu()) popups << a;
    }
    return popups;
}

// The keyboard's way through a bar and the bar in its right corner. Qt walks the popups of each
// bar on its own and, at either end, wraps round to the other end of the same bar; here the
// popups of the two bars form one row, so that the arrow keys cross between them, in the bar
// (a popup highlighted, F10 or Alt) as well as with a popup open. F10 enters the bar as Alt does.
class MenuKeys final : public QObject {
public:
    explicit MenuKeys(QMenuBar* bar) : QObject(bar), m_bar(bar) {
        setObjectName(kMenuKeys);
        bar->installEventFilter(this);
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar);
        connect(f10, &QShortcut::activated, this, [this] { ToggleBar(); });
        // Where the focus goes back to when the keyboard leaves the bar.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (old && IsBar(now) && !IsBar(old) && !qobject_cast<QMenu*>(old->window())) {
                m_home = old;
            }
        });
    }

    // The bar in the corner, after every build of the menu (nullptr when there is none).
    void SetRightEnd(QMenuBar* right) {
        m_right = right;
        if (right) right->installEventFilter(this);
    }

    void Watch(QMenu* menu) { menu->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && IsBar(watched) && !m_painting) {
            return PaintBar(static_cast<QMenuBar*>(watched), event);
        }
        if (event->type() == QEvent::FocusIn && watched == m_bar &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason &&
            !m_bar->activeAction() && Walked(m_bar).isEmpty() && !Walked(m_right).isEmpty()) {
            // Alt into a bar that holds only the popups of its corner.
            Highlight(Walked(m_right).front());
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
        const int step = key == Qt::Key_Right ? 1 : -1;
        if (auto* bar = qobject_cast<QMenuBar*>(watched); IsBar(bar)) {
            // A popup highlighted in the bar, none open.
            QAction* next = bar->activeAction() ? Crossing(bar->activeAction(), step) : nullptr;
            if (!next) return false;
            Highlight(next);
            return true;
        }
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu || !menu->isVisible()) return false;
        // An open popup: Right opens the highlighted item's sub-popup and Left closes a
        // sub-popup, as Qt does; otherwise the arrow moves along the bar.
        if (step > 0 && menu->activeAction() && menu->activeAction()->menu()) return false;
        QMenu* top = menu;
        while (auto* parent = qobject_cast<QMenu*>(top->parentWidget())) top = parent;
        if (step < 0 && top != menu) return false;
        QAction* next = Crossing(top->menuAction(), step);
        if (!next) return false;
        Open(top, next);
        return true;
    }

private:
    bool IsBar(const QObject* o) const { return o && (o == m_bar || o == m_right); }

    // The popup title the keyboard is on (F10, a lone Alt, Escape out of a popup) while no popup
    // is open: the style paints the current title of a bar only with its popup open, so the bar
    // is painted as it would, and that title drawn over it as an open popup's. Nothing else of
    // the bar changes.
    bool PaintBar(QMenuBar* bar, QEvent* event) {
        QAction* current = bar->activeAction();
        if (!current || !bar->hasFocus() || (current->menu() && current->menu()->isVisible())) {
            return false;
        }
        m_painting = true;
        QCoreApplication::sendEvent(bar, event);
        m_painting = false;
        QStyleOptionMenuItem option;
        option.initFrom(bar);
        option.state |= QStyle::State_Selected | QStyle::State_Sunken;
        if (!current->isEnabled()) option.state &= ~QStyle::State_Enabled;
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.checkType = QStyleOptionMenuItem::NotCheckable;
        option.text = current->text();
        option.icon = current->icon();
        option.rect = bar->actionGeometry(current);
        option.menuRect = bar->rect();
        QPainter painter(bar);
        bar->style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, bar);
        return true;
    }

    QMenuBar* BarOf(QAction* popup) const {
        return Walked(m_bar).contains(popup) ? m_bar.data() : m_right.data();
    }

    // The popup of the other bar that one step from `popup` reaches, or nullptr when the step
    // stays in the bar of `popup` (where Qt's own step serves).
    QAction* Crossing(QAction* popup, int step) const {
        const QList<QAction*> left = Walked(m_bar);
        const QList<QAction*> right = Walked(m_right);
        const bool inLeft = left.contains(popup);
        const QList<QAction*>& here = inLeft ? left : right;
        const QList<QAction*>& there = inLeft ? right : left;
        if (!here.contains(popup) || there.isEmpty()) return nullptr;
        if (step > 0 && popup == here.back()) return there.front();
        if (step < 0 && popup == here.front()) return there.back();
        return nullptr;
    }

    // Lets go of the focus the bars hold, back to where it was before the keyboard came in.
    void ReturnFocus() {
        QWidget* focus = QApplication::focusWidget();
        if (!IsBar(focus)) return;
        if (m_home) {
            m_home->setFocus(Qt::OtherFocusReason);
        } else {
            focus->clearFocus();
        }
    }

    // Highlights `popup` in its bar without opening it, as the keyboard leaves a bar after Escape
    // in a popup: Qt's bar offers no other way into that state.
    void Highlight(QAction* popup) {
        QMenuBar* bar = BarOf(popup);
        ReturnFocus();
        bar->setActiveAction(popup);
        if (QMenu* menu = popup->menu(); menu && menu->isVisible()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &escape);
        }
    }

    // Closes the open popup `top` with the sub-popups open from it and opens `popup`, its first
    // item highlighted (not opened) as on Qt's own step along one bar.
    void Open(QMenu* top, QAction* popup) {
        std::vector<QMenu*> open;
        for (QMenu* m = top; m && m->isVisible();
             m = m->activeAction() ? m->activeAction()->menu() : nullptr) {
            open.push_back(m);
        }
        std::for_each(open.rbegin(), open.rend(), [](QMenu* m) { m->hide(); });
        ReturnFocus();
        BarOf(popup)->setActiveAction(popup);
        if (QMenu* menu = popup->menu(); menu && menu->isVisible()) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &down);
        }
    }

    // F10: into the bar on its first popup, or out of it again.
    void ToggleBar() {
        QWidget* focus = QApplication::focusWidget();
        if (IsBar(focus) && static_cast<QMenuBar*>(focus)->activeAction()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(focus, &escape);
            return;
        }
        QList<QAction*> row = Walked(m_bar) + Walked(m_right);
        if (!row.isEmpty()) Highlight(row.front());
    }

    QPointer<QMenuBar> m_bar;
    QPointer<QMenuBar> m_right;
    QPointer<QWidget> m_home;
    bool m_painting = false;
};

void AddEntries(QMenu* menu, const std::vector<MenuEntry>& entries, const CommandSink& sink,
                MenuKeys* keys) {
    // A popup is a window of its own; it shows in the font of the bar it opens from.
    menu->setAttribute(Qt::WA_WindowPropagation);
    keys->Watch(menu);
    for (const MenuEntry& entry : entries) {
        if (entry.popup) {
            AddEntries(menu->addMenu(Text(entry.caption)), entry.entries, sink, keys);
            continue;
        }
        QAction* action = menu->addAction(Text(entry.caption));
        action->setData(entry.command);
        const int command = entry.command;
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
    if (!menu) return false;
    bar->clear();
    if (QWidget* old = bar->findChild<QMenuBar*>(kRightEndBar, Qt::FindDirectChildrenOnly)) {
        bar->setCornerWidget(nullptr, Qt::TopRightCorner);
        delete old;
    }
    const auto sink = std::make_shared<const std::function<void(int)>>(std::move(onCommand));
    auto* keys = bar->findChild<MenuKeys*>(kMenuKeys, Qt::FindDirectChildrenOnly);
    if (!keys) keys = new MenuKeys(bar);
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
                // A child added to a bar already on the screen stays hidden until shown.
                right->show();
            }
            target = right;
        }
        AddEntries(target->addMenu(Text(popup.caption)), popup.entries, sink, keys);
    }
    keys->SetRightEnd(right);
    return true;
}

QAction* FindMenuCommand(QMenuBar* bar, int command) {
    if (!bar) return nullptr;
    for (QAction* action : bar->findChildren<QAction*>()) {
        if (!action->menu() && action->data().isValid() && action->data().toInt() == command) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace tarvex
