// The elements a screen shows: one list, made from the figures it draws, that the tooltips, the
// keyboard cursor, the copy of the figures and a screen reader all read.
#pragma once

#include <QRect>
#include <QString>
#include <vector>

#include "core/history/card_columns.h"
#include "core/history/layout.h"

namespace tarvex {

enum class ElementKind {
    kBar,    // a card's column of a card chart
    kCell,   // a cell of a table (the Patterns grid, the Skipping Habit Table)
    kDay,    // a day of the month calendar that holds a draw
    kLine,   // a line of the Regression chart
    kRow,    // a row of figures (the Regression chart's periods)
    kPoint,  // a point of the Trend graph
    kCard,   // a card of the entry grid or of the random cards
};

struct ScreenElement {
    QRect rect;  // where it stands and answers the mouse, in client coordinates
    QRect mark;  // where the keyboard's mark rings it, where that is not `rect`
    ElementKind kind = ElementKind::kBar;
    QString name;            // what a screen reader says: the card's name first where there is one
    QString toolTip;         // what the mouse shows over it
    bool picked = false;     // the picked day, the tested card
    bool checkable = false;  // a card of the entry grid
    bool checked = false;    // ... that is in a slot
    bool pressable = false;  // a press does what a click at `pressAt` does
    QPoint pressAt;
    // Its place in a table, 0-based; -1 outside one.
    int row = -1;
    int column = -1;
};

// The headings of a table of elements: one text per row and per column.
struct ElementTable {
    std::vector<QString> rows;
    std::vector<QString> columns;
};

// The rectangle of an inclusive box.
inline QRect RectOf(const Box& b) {
    return QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom));
}

// The column of card `card` (1..52) under a card chart, from `top` to `bottom` inclusive.
inline QRect CardColumnRect(int card, int top, int bottom) {
    return QRect(CardColumnLeft(card), top, kCardColumnWidth, bottom - top + 1);
}

// `card` (the name the command line gives it) and then `text`, unless `text` begins with it; the
// lines of `text` become sentences of one line.
QString NameStartingWith(const QString& card, const QString& text);

// The index of the element that answers at `p`: the first whose rectangle holds it; -1 for none.
int ElementAt(const std::vector<ScreenElement>& elements, QPoint p);

enum class CursorMove { kNext, kPrevious, kFirst, kLast, kUp, kDown, kLeft, kRight };

// Where the keyboard cursor goes from element `from` (-1: none yet: the first, or the last for a
// move back) on `move`. Next and previous follow the list, and so do left and right outside a
// table; in a table the four ways keep to the cell's row or column. Up and down outside a table go
// to the nearest element whose centre lies that way, in line first. Stays put where there is no
// element that way; -1 only for an empty list.
int MoveCursor(const std::vector<ScreenElement>& elements, int from, CursorMove move);

}  // namespace tarvex
