/*
 * Finds elements in a screen's list by point or by keyboard move, and puts names together. An
 * element is known by its index, so list order decides which of two overlapping ones answers and
 * where a step forward or back goes. MoveCursor settles empty lists and indexes out of range
 * before Nearest measures from the current element.
 */
#include "gui/shell/screen_elements.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace tarvex {

QString NameStartingWith(const QString& card, const QString& text) {
    QString name = text;
    // Line breaks go before the prefix test, which therefore sees the joined text: "A\nB" is
    // compared as "A. B".
    name.replace('\n', ". ");
    if (card.isEmpty() || name.startsWith(card)) return name;
    return card + ", " + name;
}

int ElementAt(const std::vector<ScreenElement>& elements, QPoint p) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].rect.contains(p)) return static_cast<int>(i);
    }
    return -1;
}

namespace {

bool InTable(const ScreenElement& e) { return e.row >= 0 && e.column >= 0; }

// The nearest element that way: in a table the next cell of the same row or column; elsewhere
// the element whose centre lies that way, nearest along the way first and then across it.
int Nearest(const std::vector<ScreenElement>& elements, int from, int dx, int dy) {
    const ScreenElement& here = elements[static_cast<std::size_t>(from)];
    const bool table = InTable(here);
    const QPoint c = here.rect.center();
    int best = from;
    long bestAlong = std::numeric_limits<long>::max();
    long bestAcross = std::numeric_limits<long>::max();
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        const ScreenElement& e = elements[static_cast<std::size_t>(i)];
        long along = 0;
        long across = 0;
        if (table && InTable(e)) {
            // Counted in the direction of the move: going left from column 3, dx is -1, so column
            // 1 gives (1 - 3) * -1 = 2 and column 4 gives -1.
            along = dx != 0 ? (e.column - here.column) * dx : (e.row - here.row) * dy;
            across = dx != 0 ? std::labs(e.row - here.row) : std::labs(e.column - here.column);
            // A table's arrows keep to the row or the column.
            if (across != 0) continue;
        } else {
            const QPoint d = e.rect.center() - c;
            along = dx != 0 ? d.x() * dx : d.y() * dy;
            across = dx != 0 ? std::labs(d.y()) : std::labs(d.x());
        }
        // Drops what lies behind or level, the starting element with it; if nothing is left,
        // `best` is still `from`.
        if (along <= 0) continue;
        // The offset across weighs first: 100 pixels along and 5 across beats 10 along and 6
        // across. On a full tie the earlier element stays.
        if (across < bestAcross || (across == bestAcross && along < bestAlong)) {
            best = i;
            bestAlong = along;
            bestAcross = across;
        }
    }
    return best;
}

}  // namespace

int MoveCursor(const std::vector<ScreenElement>& elements, int from, CursorMove move) {
    const int count = static_cast<int>(elements.size());
    if (count == 0) return -1;
    // An index past the end counts as no cursor too; moves other than last and previous then enter
    // at the first element.
    if (from < 0 || from >= count) {
        return move == CursorMove::kLast || move == CursorMove::kPrevious ? count - 1 : 0;
    }
    switch (move) {
        case CursorMove::kNext:
            return std::min(from + 1, count - 1);
        case CursorMove::kPrevious:
            return std::max(from - 1, 0);
        case CursorMove::kFirst:
            return 0;
        case CursorMove::kLast:
            return count - 1;
        case CursorMove::kUp:
            return Nearest(elements, from, 0, -1);
        case CursorMove::kDown:
            return Nearest(elements, from, 0, 1);
        case CursorMove::kLeft:
            if (!InTable(elements[static_cast<std::size_t>(from)])) return std::max(from - 1, 0);
            return Nearest(elements, from, -1, 0);
        case CursorMove::kRight:
            if (!InTable(elements[static_cast<std::size_t>(from)])) {
                return std::min(from + 1, count - 1);
            }
            return Nearest(elements, from, 1, 0);
    }
    return from;
}

}  // namespace tarvex
