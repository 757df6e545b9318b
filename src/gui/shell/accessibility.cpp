/*
 * Gives Qt's accessibility layer something to read where the program paints or adapts instead of
 * using plain widgets: the elements of a canvas, a window's status line, the card items of a menu.
 * InstallAccessibility registers a factory, and from then on Qt hands MakeInterface an object and
 * gets an interface back. The canvas's interface is the hub: it caches its client's element list
 * against the canvas's generation number, while each element or heading holds a mere index and
 * asks the hub afresh. When the canvas signals a change, the hub compares the list with the one
 * last told and sends the events.
 */
#include "gui/shell/accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>
#include <map>
#include <memory>
#include <vector>

#include "core/history/cards.h"
#include "gui/shell/analyzer_screen.h"
#include "gui/shell/canvas.h"
#include "gui/shell/commands.h"

namespace tarvex {

namespace {

// A checkable card is read as a check box so that its ticked state is heard; other cards, and
// kinds without a case of their own, are plain list items.
QAccessible::Role RoleOf(const ScreenElement& e) {
    switch (e.kind) {
        case ElementKind::kCell:
            return QAccessible::Cell;
        case ElementKind::kCard:
            return e.checkable ? QAccessible::CheckBox : QAccessible::ListItem;
        default:
            return QAccessible::ListItem;
    }
}

// The first element speaks for the whole list, so a list is expected to hold cells throughout or
// not at all. Cells with row headings but no column headings still count as a list.
bool IsTable(const std::vector<ScreenElement>& elements, const ElementTable& headings) {
    return !elements.empty() && elements.front().kind == ElementKind::kCell &&
           !headings.rows.empty() && !headings.columns.empty();
}

// Declared ahead because the leaves hold a reference to it while it makes leaves itself; their
// methods that call into the canvas are therefore defined after its class.
class CanvasAccessible;

// What a canvas's element and a table's heading share: no object of their own, no children, no
// text to set; the canvas is their parent, and its window theirs.
class LeafAccessible : public QAccessibleInterface {
public:
    explicit LeafAccessible(CanvasAccessible& canvas) : m_canvas(canvas) {}
    // The null object is also a mark: CanvasAccessible::indexOfChild tells a leaf from one of Qt's
    // child widgets by it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // A plain reference is enough, since the canvas's interface deletes its registered leaves in
    // its own destructor and so outlives them.
    CanvasAccessible& m_canvas;
};

// A heading of a table of elements: a row's or a column's.
class HeadingAccessible : public LeafAccessible {
public:
    HeadingAccessible(CanvasAccessible& table, bool row, int index)
        : LeafAccessible(table), m_row(row), m_index(index) {}
    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    // A heading has a text but no known place on the canvas, so it reports an empty rectangle.
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override {
        return m_row ? QAccessible::RowHeader : QAccessible::ColumnHeader;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

private:
    bool m_row;
    int m_index;
};

// One element of a canvas, read from its list as it stands whenever it is asked.
class ElementAccessible : public LeafAccessible,
                          public QAccessibleActionInterface,
                          public QAccessibleTableCellInterface {
public:
    ElementAccessible(CanvasAccessible& canvas, int index)
        : LeafAccessible(canvas), m_index(index) {}

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The press.
    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

    // A cell of a table.
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    int Index() const { return m_index; }

private:
    // Points into the canvas's cached list, which the next refresh replaces: use it within the
    // call and do not store it. Null when the list has become too short for the index.
    const ScreenElement* Element() const;

    // A position, not an identity: after a change the same interface speaks for whatever element
    // now stands at this place.
    int m_index;
};

// The canvas: its elements first, then its buttons. A list, or a table where the elements are
// the cells of one.
class CanvasAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CanvasAccessible(Canvas* canvas) : QAccessibleWidget(canvas, QAccessible::List) {
        // The lambda holds this interface, whose life may end before the canvas's, so the
        // connection is kept for the destructor to cut.
        m_changes =
            QObject::connect(canvas, &Canvas::ElementsChanged, canvas, [this] { TellChanges(); });
    }
    ~CanvasAccessible() override {
        // Cut first, so that no later change of the canvas can call into an interface that is
        // gone.
        QObject::disconnect(m_changes);
        // Registered interfaces belong to Qt's cache and are deleted through their ids, not with
        // delete.
        for (const auto& [key, id] : m_made) QAccessible::deleteAccessibleInterface(id);
    }

    Canvas* CanvasWidget() const { return static_cast<Canvas*>(widget()); }

    // The elements as they stand, read once for each change of the canvas.
    const std::vector<ScreenElement>& Elements() const {
        // Each of these three getters refreshes first, so a caller may ask in any order. The
        // reference returned keeps its address, but its contents change with the canvas's
        // generation.
        Refresh();
        return m_elements;
    }
    const ElementTable& Headings() const {
        Refresh();
        return m_headings;
    }
    bool Table() const {
        Refresh();
        return m_table;
    }

    // The interface of element `index`, or of a heading; made once and kept.
    QAccessibleInterface* ElementChild(int index) const {
        return Made(Key{0, index}, [&] { return new ElementAccessible(Self(), index); });
    }
    QAccessibleInterface* Heading(bool row, int index) const {
        return Made(Key{row ? 1 : 2, index},
                    [&] { return new HeadingAccessible(Self(), row, index); });
    }

    QAccessible::Role role() const override {
        // With nothing to walk the canvas is a mere pane, so a reader does not announce an empty
        // list. The role can change during the canvas's life, as the elements do.
        if (Elements().empty()) return QAccessible::Pane;
        return Table() ? QAccessible::Table : QAccessible::List;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->window()->windowTitle();
        if (t == QAccessible::Description) return CanvasWidget()->Client().CanvasDescription();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override {
        // Elements take the first indexes and Qt's child widgets follow. With 52 elements and one
        // button, 0 to 51 are elements and 52 is the button; child, indexOfChild and the events of
        // TellChanges all rely on this order.
        return static_cast<int>(Elements().size()) + QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int index) const override {
        const int elements = static_cast<int>(Elements().size());
        if (index < 0) return nullptr;
        if (index < elements) return ElementChild(index);
        return QAccessibleWidget::child(index - elements);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // A child without an object can be a leaf of this canvas. It is sought among those already
        // made, so the search creates nothing; a heading is not a child by index and gives -1.
        if (child && !child->object()) {
            for (const auto& [key, id] : m_made) {
                if (key.kind == 0 && QAccessible::accessibleInterface(id) == child) {
                    return key.index;
                }
            }
            return -1;
        }
        // Qt counts its own children from 0, so a found one is shifted past the elements; -1 must
        // stay -1 and not become a valid index.
        const int base = QAccessibleWidget::indexOfChild(child);
        return base < 0 ? -1 : base + static_cast<int>(Elements().size());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The point arrives in screen coordinates, which Qt's childAt takes as they are, while the
        // elements' rectangles are in the canvas's own.
        const QPoint p = widget()->mapFromGlobal(QPoint(x, y));
        // Buttons are asked first because they lie over the painted surface and would receive the
        // click.
        if (QAccessibleInterface* button = QAccessibleWidget::childAt(x, y)) return button;
        const int at = ElementAt(Elements(), p);
        return at < 0 ? nullptr : ElementChild(at);
    }
    QAccessibleInterface* focusChild() const override {
        const Canvas* canvas = CanvasWidget();
        // The cursor may stand nowhere (negative) or past the end of a list that has shrunk; in
        // both cases Qt's own answer is used.
        if (canvas->hasFocus() && canvas->Cursor() >= 0 &&
            canvas->Cursor() < static_cast<int>(Elements().size())) {
            return ElementChild(canvas->Cursor());
        }
        return QAccessibleWidget::focusChild();
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // Offered while the elements form a table, and asked anew each time, since the same canvas
        // can turn from a table into a list.
        if (type == QAccessible::TableInterface && Table()) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // ElementChild does not refresh the list, so this reference stays good through the loop.
        const std::vector<ScreenElement>& elements = Elements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (elements[i].row == row && elements[i].column == column) {
                return ElementChild(static_cast<int>(i));
            }
        }
        return nullptr;
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        const std::vector<ScreenElement>& elements = Elements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (elements[i].picked) cells << ElementChild(static_cast<int>(i));
        }
        return cells;
    }
    QString columnDescription(int column) const override {
        const auto& columns = Headings().columns;
        return column >= 0 && column < static_cast<int>(columns.size())
                   ? columns[static_cast<std::size_t>(column)]
                   : QString();
    }
    QString rowDescription(int row) const override {
        const auto& rows = Headings().rows;
        return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)]
                                                               : QString();
    }
    // Selection exists for single cells here, through their picked flag; rows and columns cannot
    // be selected, so these report none and refuse requests.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return static_cast<int>(Headings().columns.size()); }
    int rowCount() const override { return static_cast<int>(Headings().rows.size()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to update: cells are found by position, and Refresh rereads the list once the
    // generation has moved.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    struct Key {
        int kind;  // 0 an element, 1 a row heading, 2 a column heading
        int index;
        // Orders by kind, then by index, so element 3, row heading 3 and column heading 3 are
        // three separate entries of the map.
        bool operator<(const Key& o) const {
            return kind != o.kind ? kind < o.kind : index < o.index;
        }
    };

    // The lookups are const because Qt's queries are, yet the leaves they make need a reference
    // they can act through.
    CanvasAccessible& Self() const { return const_cast<CanvasAccessible&>(*this); }

    // Runs make just for a key not seen before, so asking twice for one child gives the same
    // interface. The map keeps the id that Qt assigned, and the pointer is looked up from it.
    template <class Make>
    QAccessibleInterface* Made(Key key, Make make) const {
        auto found = m_made.find(key);
        if (found != m_made.end()) return QAccessible::accessibleInterface(found->second);
        QAccessibleInterface* made = make();
        m_made[key] = QAccessible::registerAccessibleInterface(made);
        return made;
    }

    void Refresh() const {
        const unsigned now = CanvasWidget()->Generation();
        // Compared for equality, not order, so a generation counter that wraps round still counts
        // as a change.
        if (m_read && now == m_generation) return;
        const bool first = !m_read;
        m_read = true;
        m_generation = now;
        m_elements = CanvasWidget()->Client().CanvasElements();
        m_headings = CanvasWidget()->Client().CanvasTable();
        m_table = IsTable(m_elements, m_headings);
        // Only the first read sets the baseline for TellChanges. A later read must leave it alone:
        // if a reader asks between a change and its signal, the new list is cached already, and
        // the old one is still needed to find what differs.
        if (first) {
            m_told = m_elements;
            m_toldTable = m_table;
        }
    }

    // Tells an assistive technology how the elements differ from those it was last told of: a
    // new list (another month, a new grid) as a new order of the children, or a new table; within
    // the same list, each element whose name or state is new.
    void TellChanges() {
        // Until the list has been read once there is no baseline, and no one has been given
        // elements that could now be out of date.
        if (!m_read) return;
        // A copy, because sending an event can make a reader ask back and refresh the cached list
        // during the loop below.
        const std::vector<ScreenElement> now = Elements();
        const bool table = Table();
        std::vector<ScreenElement> before = std::move(m_told);
        const bool wasTable = m_toldTable;
        // The baseline moves on before any event goes out, so a change told once is not told again
        // by the next signal.
        m_told = now;
        m_toldTable = table;
        QObject* canvas = object();
        if (SameShape(before, now) && table == wasTable) {
            for (std::size_t i = 0; i < now.size(); ++i) {
                const ScreenElement& b = before[i];
                const ScreenElement& n = now[i];
                if (b.name != n.name) {
                    QAccessibleEvent named(canvas, QAccessible::NameChanged);
                    // The child index of an element equals its position in the list, since
                    // elements come before the buttons.
                    named.setChild(static_cast<int>(i));
                    QAccessible::updateAccessibility(&named);
                }
                // The flags say which states differ, not their new values: a card going from
                // checked to unchecked sets changed.checked to true, and the reader then asks
                // state() for the value.
                QAccessible::State changed;
                changed.checked = b.checked != n.checked;
                changed.selected = b.picked != n.picked;
                if (changed.checked || changed.selected) {
                    QAccessibleStateChangeEvent stated(canvas, changed);
                    stated.setChild(static_cast<int>(i));
                    QAccessible::updateAccessibility(&stated);
                }
            }
            return;
        }
        // Sent also when a table has just become a list or a list a table, so that a reader drops
        // the rows and columns it remembers.
        if (table || wasTable) {
            QAccessibleTableModelChangeEvent reset(canvas,
                                                   QAccessibleTableModelChangeEvent::ModelReset);
            QAccessible::updateAccessibility(&reset);
        }
        // Follows for tables as well as lists, since the children have changed in both cases.
        QAccessibleEvent reorder(canvas, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }

    // Whether two lists hold the same elements in the same places, whatever they say.
    static bool SameShape(const std::vector<ScreenElement>& a,
                          const std::vector<ScreenElement>& b) {
        // Also keeps the loop within bounds, as it indexes b by the length of a.
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].kind != b[i].kind || a[i].rect != b[i].rect || a[i].row != b[i].row ||
                a[i].column != b[i].column) {
                return false;
            }
        }
        return true;
    }

    mutable bool m_read = false;
    mutable unsigned m_generation = 0;
    mutable std::vector<ScreenElement> m_elements;
    mutable ElementTable m_headings;
    mutable bool m_table = false;
    // Ids of the leaves made so far. They are kept when the list shrinks; a leaf past the end then
    // answers as invalid and comes back to use if the list grows.
    mutable std::map<Key, QAccessible::Id> m_made;
    // The elements as an assistive technology was last told of them.
    mutable std::vector<ScreenElement> m_told;
    mutable bool m_toldTable = false;
    QMetaObject::Connection m_changes;
};

bool HeadingAccessible::isValid() const {
    const ElementTable& h = m_canvas.Headings();
    // Checked against the headings as they stand: with 8 columns left, a heading made earlier for
    // column 10 is no longer valid.
    return m_index >= 0 && m_index < static_cast<int>(m_row ? h.rows.size() : h.columns.size());
}

QWindow* LeafAccessible::window() const { return m_canvas.window(); }

QAccessibleInterface* LeafAccessible::parent() const { return &m_canvas; }

QString HeadingAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) return {};
    return m_row ? m_canvas.rowDescription(m_index) : m_canvas.columnDescription(m_index);
}

const ScreenElement* ElementAccessible::Element() const {
    const std::vector<ScreenElement>& elements = m_canvas.Elements();
    if (m_index < 0 || m_index >= static_cast<int>(elements.size())) return nullptr;
    return &elements[static_cast<std::size_t>(m_index)];
}

bool ElementAccessible::isValid() const { return Element() != nullptr; }

QString ElementAccessible::text(QAccessible::Text t) const {
    const ScreenElement* e = Element();
    if (!e) return {};
    if (t == QAccessible::Name) return e->name;
    return {};
}

QRect ElementAccessible::rect() const {
    const ScreenElement* e = Element();
    if (!e) return {};
    const Canvas* canvas = m_canvas.CanvasWidget();
    // Only the corner is mapped to the screen; the size carries over unchanged.
    return QRect(canvas->mapToGlobal(e->rect.topLeft()), e->rect.size());
}

QAccessible::Role ElementAccessible::role() const {
    const ScreenElement* e = Element();
    return e ? RoleOf(*e) : QAccessible::NoRole;
}

QAccessible::State ElementAccessible::state() const {
    QAccessible::State s;
    const ScreenElement* e = Element();
    if (!e) {
        // A reader may still hold an interface whose element is gone, so it is told so instead of
        // being given stale states.
        s.invalid = true;
        return s;
    }
    const Canvas* canvas = m_canvas.CanvasWidget();
    s.focusable = canvas->focusPolicy() != Qt::NoFocus;
    // The keyboard focus belongs to the canvas, so an element counts as focused when the canvas
    // has it and its cursor stands here.
    s.focused = canvas->hasFocus() && canvas->Cursor() == m_index;
    s.selectable = e->pressable;
    s.selected = e->picked;
    s.checkable = e->checkable;
    s.checked = e->checked;
    s.readOnly = !e->pressable;
    return s;
}

void* ElementAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast to the exact base matters: with several bases each lies at its own address, and Qt
    // turns the void pointer straight back into the interface it asked for.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::TableCellInterface && m_canvas.Table()) {
        return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
}

QStringList ElementAccessible::actionNames() const {
    const ScreenElement* e = Element();
    QStringList names;
    // A checkable element offers toggle in place of press, matching its check box role; doAction
    // accepts either name.
    if (e && e->pressable) names << (e->checkable ? toggleAction() : pressAction());
    names << setFocusAction();
    return names;
}

void ElementAccessible::doAction(const QString& name) {
    Canvas* canvas = m_canvas.CanvasWidget();
    if (name == setFocusAction()) {
        // An element has no widget to focus, so the canvas takes the focus and its cursor is put
        // on the element.
        canvas->setFocus(Qt::OtherFocusReason);
        canvas->SetCursor(m_index);
    } else if (name == pressAction() || name == toggleAction()) {
        canvas->PressElement(m_index);
    }
}

QStringList ElementAccessible::keyBindingsForAction(const QString& name) const {
    if (name == pressAction() || name == toggleAction()) return {"Space"};
    return {};
}

bool ElementAccessible::isSelected() const {
    const ScreenElement* e = Element();
    return e && e->picked;
}

QList<QAccessibleInterface*> ElementAccessible::columnHeaderCells() const {
    const ScreenElement* e = Element();
    // A negative column or row means that the element does not stand in one, so it has no heading
    // there.
    if (!e || e->column < 0) return {};
    return {m_canvas.Heading(false, e->column)};
}

QList<QAccessibleInterface*> ElementAccessible::rowHeaderCells() const {
    const ScreenElement* e = Element();
    if (!e || e->row < 0) return {};
    return {m_canvas.Heading(true, e->row)};
}

int ElementAccessible::columnIndex() const {
    const ScreenElement* e = Element();
    return e ? e->column : -1;
}

int ElementAccessible::rowIndex() const {
    const ScreenElement* e = Element();
    return e ? e->row : -1;
}

QAccessibleInterface* ElementAccessible::table() const { return &m_canvas; }

// The status line of a window: what it shows now, the picked date or the tested card.
class StatusAccessible : public QAccessibleInterface {
public:
    // Held through a QPointer, so once the screen is destroyed the methods answer with null or
    // empty values.
    explicit StatusAccessible(AnalyzerScreen* screen) : m_screen(screen) {}
    bool isValid() const override { return !m_screen.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_screen ? m_screen->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return m_screen ? QAccessible::queryAccessibleInterface(m_screen.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!m_screen || t != QAccessible::Name) return {};
        // A status set explicitly goes before the one worked out from the screen's present state.
        return m_screen->Status().isEmpty() ? m_screen->StatusText() : m_screen->Status();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    // AnalyzerScreen::Announce finds the status line among the window's children by this role, so
    // changing it would silence the announcements.
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

private:
    QPointer<AnalyzerScreen> m_screen;
};

// A window: a frame named by its caption, with its description; its children are Qt's, then the
// bar at the right end of its menu (Help), then its status line.
class ScreenAccessible : public QAccessibleWidget {
public:
    explicit ScreenAccessible(AnalyzerScreen* screen)
        : QAccessibleWidget(screen, QAccessible::Window) {}
    ~ScreenAccessible() override {
        // The id is 0 until the status line has been asked for, and then there is nothing to
        // delete.
        if (m_status) QAccessible::deleteAccessibleInterface(m_status);
    }

    AnalyzerScreen* Screen() const { return static_cast<AnalyzerScreen*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->windowTitle();
        if (t == QAccessible::Description) return Screen()->Description();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override {
        // The last 1 is the status line. With 3 children of Qt's and a visible corner bar the
        // count is 5: the bar is at index 3 and the status line at 4; without the bar the status
        // line moves to 3.
        return QAccessibleWidget::childCount() + (RightEnd() ? 1 : 0) + 1;
    }
    QAccessibleInterface* child(int index) const override {
        const int own = QAccessibleWidget::childCount();
        if (index < own) return QAccessibleWidget::child(index);
        if (QWidget* right = RightEnd(); right && index == own) {
            return QAccessible::queryAccessibleInterface(right);
        }
        if (index == childCount() - 1) return Status();
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        // Compared by interface, before any object is looked at, since the status line has none.
        if (child == Status()) return childCount() - 1;
        if (QWidget* right = RightEnd(); right && child->object() == right) {
            return QAccessibleWidget::childCount();
        }
        return QAccessibleWidget::indexOfChild(child);
    }

    QAccessibleInterface* Status() const {
        if (!m_status) {
            m_status = QAccessible::registerAccessibleInterface(new StatusAccessible(Screen()));
        }
        return QAccessible::accessibleInterface(m_status);
    }

private:
    // The bar in the right corner of the menu that holds the popups standing there.
    QWidget* RightEnd() const {
        QMenuBar* bar = Screen()->Menu();
        if (!bar) return nullptr;
        QWidget* corner = bar->cornerWidget(Qt::TopRightCorner);
        // A hidden corner is left out, which shifts the status line's index; childCount, child and
        // indexOfChild all ask here so that they agree.
        return corner && corner->isVisible() ? corner : nullptr;
    }

    mutable QAccessible::Id m_status = 0;
};

// The program under the name a screen reader gives it.
class ApplicationAccessible : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return kAccessibleApplicationName;
        return QAccessibleApplication::text(t);
    }
};

// The card a tested-card item picks, or 0 for another item.
int CardOfItem(const QAction* action) {
    // Items without a command and items that open a submenu are not cards, whatever number they
    // carry.
    if (!action->data().isValid() || action->menu()) return 0;
    const int command = action->data().toInt();
    if (command < cmFirstTestedCard || command > cmLastTestedCard) return 0;
    // The first command of the range gives card 1, the same reckoning as
    // AnalyzerScreen::SetTestedCard, so the card heard is the card picked.
    return command - cmFirstTestedCard + 1;
}

// An item of a tested-card menu, heard with its suit ("Hearts A") while its caption is the rank
// alone.
class CardItemAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit CardItemAccessible(QAction* action) : QAccessibleObject(action) {}
    // The cast holds because the constructor takes nothing but a QAction.
    QAction* Action() const { return static_cast<QAction*>(object()); }
    QMenu* Menu() const {
        const QList<QObject*> widgets = Action()->associatedObjects();
        // An action does not know its menu directly; it is the first menu among the objects the
        // action was added to. Null when there is none, which the callers check.
        for (QObject* o : widgets) {
            if (auto* menu = qobject_cast<QMenu*>(o)) return menu;
        }
        return nullptr;
    }

    QWindow* window() const override {
        QMenu* menu = Menu();
        return menu ? menu->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        QMenu* menu = Menu();
        return menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QString::fromStdString(CardName(CardOfItem(Action())));
        return {};
    }
    QRect rect() const override {
        QMenu* menu = Menu();
        if (!menu) return {};
        // The geometry is in the menu's coordinates, so its corner is mapped to the screen.
        const QRect r = menu->actionGeometry(Action());
        return QRect(menu->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.disabled = !Action()->isEnabled();
        QMenu* menu = Menu();
        // The menu's highlighted item stands in for focus, since an action cannot hold the
        // keyboard focus itself.
        s.focused = menu && menu->activeAction() == Action();
        s.invisible = !menu || !menu->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // A grayed item is not triggered, just as a click on it would do nothing.
        if (name == pressAction() && Action()->isEnabled()) Action()->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Qt calls this with a class name as key, starting at the object's own class and going up through
// its bases. Null means not ours, and Qt goes on to the next name or to its own interfaces.
QAccessibleInterface* MakeInterface(const QString& key, QObject* object) {
    if (!object) return nullptr;
    if (object == qApp && key == "QApplication") return new ApplicationAccessible;
    if (auto* screen = qobject_cast<AnalyzerScreen*>(object)) {
        // Answers at the AnalyzerScreen level alone; for a more derived name the null below lets
        // Qt climb to this one.
        if (key == AnalyzerScreen::staticMetaObject.className())
            return new ScreenAccessible(screen);
        return nullptr;
    }
    if (auto* canvas = qobject_cast<Canvas*>(object)) return new CanvasAccessible(canvas);
    // Menu items that pick no card get null here and keep Qt's usual interface.
    if (auto* action = qobject_cast<QAction*>(object); action && CardOfItem(action) != 0) {
        return new CardItemAccessible(action);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    // The static's initializer runs once, so a second call does not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(MakeInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace tarvex
