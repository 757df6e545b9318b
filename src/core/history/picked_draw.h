// The draw picked on a date-selection screen, as the screens it opens read it.
#pragma once

namespace tarvex {

// On the entry screen calendarCursor == entryTotal - 209 + entryDraw always; the other two
// date-selection screens leave entryDraw and entryTotal alone.
struct PickedDraw {
    int calendarCursor = 0;  // DrawIndex of the picked draw
    int entryDraw = 0;       // entry screen: window row 1..209 (209 = the next, new draw)
    int entryTotal = 0;      // entry screen: the TotalDraws the rows were counted from

    friend bool operator==(const PickedDraw&, const PickedDraw&) = default;
};

}  // namespace tarvex
