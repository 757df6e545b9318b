/*
 * Turns clicks on the card grid into five sorted slots, works out what the screen shows for them,
 * and passes a complete entry to a store. A click goes through EntryCardAt to PickEntryCardCode,
 * which returns changed slots and leaves the caller's own untouched. Nothing is kept here between
 * calls, so the caller must carry the returned slots into the next pick, EntryViewOf and
 * SaveEntry.
 */
#include "core/entry/entry_slots.h"

#include <algorithm>
#include <utility>

namespace tarvex {

namespace {

// Offsets of a card's parts from the top left corner of its pick box.
constexpr Box kFrameInBox = {1, 1, 38, 36};
constexpr Box kMarkInBox = {5, 5, 34, 33};
constexpr int kLetterDx = 9, kLetterDy = 11;
constexpr int kSuitDx = 20, kSuitDy = 14;

// Slot i (1..5) stands 55 pixels right of slot i - 1.
constexpr int kSlotPitch = 55;
constexpr int kSlotTextY = 77;
constexpr int kSlotSuitY = 80;

constexpr int kMessageY = 112;

// A panel's border of width 3 takes its top and left edge and the pixel beside them, and the two
// pixels inside its right and bottom edge as well as those edges.
constexpr int kSlotBorderLeading = 2;
constexpr int kSlotBorderTrailing = 3;

Box Offset(const Box& b, int dx, int dy) {
    return {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
}

bool InClickArea(int x, int y) {
    return x >= kEntryClickArea.left && x <= kEntryClickArea.right && y >= kEntryClickArea.top &&
           y <= kEntryClickArea.bottom;
}

// Exchanges in the fixed order i < j: empty slots (0) come first, the cards follow ascending.
void SortSlots(EntrySlots& slots) {
    for (std::size_t i = 0; i + 1 < slots.size(); ++i) {
        for (std::size_t j = i + 1; j < slots.size(); ++j) {
            if (slots[i] > slots[j]) std::swap(slots[i], slots[j]);
        }
    }
}

}  // namespace

// Card 10 falls in column 9 / 7 = 1, row 9 % 7 = 2, so its pick box runs from (56, 218) to (96,
// 256), both corners included.
EntryCardCell EntryCardCellOf(int card) {
    EntryCardCell cell;
    cell.card = card;
    cell.column = EntryGridColumn(card);
    cell.row = EntryGridRow(card);
    const int x = kEntryGridLeft + kEntryCellWidth * cell.column;
    const int y = kEntryGridTop + kEntryCellHeight * cell.row;
    cell.pickBox = {x, y, x + kEntryCellWidth - 1, y + kEntryCellHeight - 1};
    cell.frame = Offset(kFrameInBox, x, y);
    cell.letterX = x + kLetterDx;
    cell.letterY = y + kLetterDy;
    cell.suitX = x + kSuitDx;
    cell.suitY = y + kSuitDy;
    cell.mark = Offset(kMarkInBox, x, y);
    return cell;
}

int EntryCardAt(int x, int y) {
    // Must come before the divisions: x 14 would give -1 / 41, which truncates to column 0 and
    // would pick a card left of the grid.
    if (!InClickArea(x, y)) return 0;
    const int column = (x - kEntryGridLeft) / kEntryCellWidth;
    const int row = (y - kEntryGridTop) / kEntryCellHeight;
    // The click area includes x 343, and (343 - 15) / 41 is 8, one past the last column.
    if (column >= kEntryGridColumns || row >= kEntryGridRows) return 0;
    const int card = kEntryGridRows * column + row + 1;
    return card <= kDeckSize ? card : 0;
}

EntrySlots EntrySlotsFromRow(const Draw& row) { return row; }

EntryPick PickEntryCardCode(const EntrySlots& slots, int card) {
    EntryPick pick{slots, card, EntryPickEffect::kNoCard};
    // Also catches the 0 of a click that missed. Searching for 0 below would find an empty slot
    // and report a removal.
    if (!IsCard(card)) {
        pick.card = 0;
        return pick;
    }
    const auto held = std::find(pick.slots.begin(), pick.slots.end(), card);
    if (held != pick.slots.end()) {
        *held = 0;
        pick.effect = EntryPickEffect::kRemoved;
    } else {
        const auto empty = std::find(pick.slots.begin(), pick.slots.end(), CardCode{0});
        // Returns before the sort, so a full entry still in its stored order keeps that order.
        if (empty == pick.slots.end()) {
            pick.effect = EntryPickEffect::kSlotsFull;
            return pick;
        }
        *empty = static_cast<CardCode>(card);
        pick.effect = EntryPickEffect::kAdded;
    }
    // Adding 9 to {0, 0, 5, 17, 40} fills [0], giving {9, 0, 5, 17, 40}, and sorting makes it {0,
    // 5, 9, 17, 40}.
    SortSlots(pick.slots);
    return pick;
}

EntryPick PickEntryCard(const EntrySlots& slots, int x, int y) {
    return PickEntryCardCode(slots, EntryCardAt(x, y));
}

// Tests for emptiness only; SaveEntry also puts the slots through DrawError.
bool EntryInvalid(const EntrySlots& slots) {
    return std::find(slots.begin(), slots.end(), CardCode{0}) != slots.end();
}

EntryMessage EntryMessageFor(const EntrySlots& slots) {
    if (EntryInvalid(slots)) return {{60, kMessageY, "Data is INVALID and CAN'T be Saved"}, false};
    return {{57, kMessageY, "    Data is VALID and CAN be Saved   "}, true};
}

EntryView EntryViewOf(const EntrySlots& slots) {
    EntryView view;
    for (int i = 1; i <= kCardsPerDraw; ++i) {
        EntrySlotView& s = view.slots[static_cast<std::size_t>(i - 1)];
        s.card = slots[static_cast<std::size_t>(i - 1)];
        s.red = IsRedCard(s.card);
        s.box = {kSlotPitch * i - 10, 67, kSlotPitch * i + 35, 103};
        // Slot 1's box, 45..90 by 67..103, leaves 47..87 by 69..100.
        s.inside = {s.box.left + kSlotBorderLeading, s.box.top + kSlotBorderLeading,
                    s.box.right - kSlotBorderTrailing, s.box.bottom - kSlotBorderTrailing};
        s.blankX = kSlotPitch * i + 5;
        s.letterX = kSlotPitch * i;
        s.textY = kSlotTextY;
        s.suitX = kSlotPitch * i + 15;
        s.suitY = kSlotSuitY;
        s.wipe = {kSlotPitch * i, 79, kSlotPitch * i + 26, 91};
        // Empty slots are passed over, so marked[0] stays false.
        if (IsCard(s.card)) view.marked[s.card] = true;
    }
    view.entryInvalid = EntryInvalid(slots);
    view.message = EntryMessageFor(slots);
    return view;
}

// The checks run in order and the first failure is the one reported. The store is called last, at
// most once.
EntrySave SaveEntry(const StoreDrawFunction& store, const DrawRecord& record,
                    const PickedDraw& picked, const EntrySlots& slots) {
    EntrySave save;
    // The screen's flag may be stale or never set: the slots themselves decide.
    if (EntryInvalid(slots)) {
        save.error = "a card slot is empty: all five cards are needed before the draw is stored";
        return save;
    }
    if (std::string error = DrawError(slots); !error.empty()) {
        save.error = error;
        return save;
    }
    // Compares the pick with the total it was made under, not the record's present one, so growth
    // of the record since then does not refuse it.
    if (picked.calendarCursor != DrawIndexOfWindowRow(picked.entryTotal, picked.entryDraw)) {
        save.error = "the picked draw " + std::to_string(picked.calendarCursor) +
                     " does not match window row " + std::to_string(picked.entryDraw) + " of " +
                     std::to_string(picked.entryTotal) + " draws";
        return save;
    }
    // Here the row is taken from the record as it stands now. A negative index is refused whatever
    // row it maps to.
    const int row = record.RowOfArchiveIndex(picked.calendarCursor);
    if (picked.calendarCursor < 0 || row < 1 || row > kNewDrawRow) {
        save.error = "draw index " + std::to_string(picked.calendarCursor) +
                     " is neither one of the 208 newest draws nor the next draw of a record of " +
                     std::to_string(record.TotalDraws()) + " draws";
        return save;
    }
    // Calling an empty std::function would throw, so it becomes an ordinary error.
    if (!store) {
        save.error = "there is nowhere to store the draw";
        return save;
    }
    save.error = store(picked.calendarCursor, slots);
    return save;
}

}  // namespace tarvex
