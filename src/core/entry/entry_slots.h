// The five cards being entered for one draw, the grid of 52 cards they are picked from, and the
// storing of a complete entry.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/archive/date_selection.h"
#include "core/history/cards.h"
#include "core/history/draw_history.h"
#include "core/history/layout.h"

namespace tarvex {

// Slots 1..5 at [0]..[4]; 0 is an empty slot.
using EntrySlots = std::array<CardCode, kCardsPerDraw>;

// Card grid: eight columns of seven cards, filled downwards column by column in code order. Each
// card owns the 41 by 39 pick box from (15 + 41 col, 140 + 39 row); its frame, letter, suit and
// selection mark stand at fixed offsets in that box.
inline constexpr int kEntryGridLeft = 15;
inline constexpr int kEntryGridTop = 140;
inline constexpr int kEntryCellWidth = 41;
inline constexpr int kEntryCellHeight = 39;
inline constexpr int kEntryGridColumns = 8;
inline constexpr int kEntryGridRows = 7;
// Clicks are taken only inside this area.
inline constexpr Box kEntryClickArea = {15, 143, 343, 410};

/* 1 <= card <= 52 */
constexpr int EntryGridColumn(int card) { return (card - 1) / kEntryGridRows; }
constexpr int EntryGridRow(int card) { return (card - 1) % kEntryGridRows; }

struct EntryCardCell {
    int card = 0;
    int column = 0, row = 0;
    Box pickBox;  // inclusive: the clicks that pick the card
    Box frame;    // dark blue, width 3
    int letterX = 0, letterY = 0;
    int suitX = 0, suitY = 0;
    Box mark;  // width 4: green while the card is in a slot, light grey to wipe it
};

// Where card k stands on the grid.
/* 1 <= card <= 52 */
EntryCardCell EntryCardCellOf(int card);

// The card a click at (x, y) picks: 0 outside the click area and on the four empty positions of
// the last column. The inverse of EntryCardCellOf's pick box within the click area.
int EntryCardAt(int x, int y);

// What a click did to the slots.
enum class EntryPickEffect {
    kNoCard,    // no card under the click: nothing changes
    kRemoved,   // the card was in a slot, which is now empty
    kAdded,     // the card went into the lowest empty slot
    kSlotsFull  // five cards are chosen already: a sixth is never taken, nothing changes
};

struct EntryPick {
    EntrySlots slots{};
    int card = 0;
    EntryPickEffect effect = EntryPickEffect::kNoCard;
};

// The slots a screen opens with: the cards of the draw in stored order, all 0 for the new draw.
EntrySlots EntrySlotsFromRow(const Draw& row);

// A click at (x, y): takes the card out when it is in a slot, otherwise puts it in the lowest
// empty slot; then the slots are sorted ascending (empty slots first). A click that changes
// nothing leaves the order as it was.
EntryPick PickEntryCard(const EntrySlots& slots, int x, int y);
// The same for a card already found, 1..52.
EntryPick PickEntryCardCode(const EntrySlots& slots, int card);

// Set while at least one slot is empty.
bool EntryInvalid(const EntrySlots& slots);

// The message under the slots, written over the other one: blue when valid, red when not.
struct EntryMessage {
    PlacedText text;
    bool valid = false;
};
EntryMessage EntryMessageFor(const EntrySlots& slots);

// One slot box and what it shows: a filled slot a blank at (blankX, 77), then the letter at
// (letterX, 77) and the suit at (suitX, 80); an empty slot a light grey panel that wipes it.
// Before either, the inside of the box is wiped: a letter reaches past the blank and the wipe
// panel (the J's hook left of its place, a Q right of a narrower letter's blank), and what the
// slot showed before must not stay beside its new card.
struct EntrySlotView {
    CardCode card = 0;
    bool red = false;  // card above 26
    Box box;           // green panel, width 3
    Box inside;        // within the box's border
    int blankX = 0, letterX = 0, textY = 0;
    int suitX = 0, suitY = 0;
    Box wipe;  // empty slot: light grey panel, width 1
};

// Everything the entry redraw shows: the slots, the selection marks of the chosen cards, the
// validity flag and the message.
struct EntryView {
    std::array<EntrySlotView, kCardsPerDraw> slots{};
    std::array<bool, kDeckSize + 1> marked{};  // marked[c]: card c is in a slot
    bool entryInvalid = true;
    EntryMessage message;
};
EntryView EntryViewOf(const EntrySlots& slots);

// The outcome of "Save New Data and Exit".
struct EntrySave {
    std::string error;  // empty when the draw was stored
};

// Stores a draw at DrawIndex `index` wherever the record is kept: an empty string on success,
// otherwise the reason, with nothing changed.
using StoreDrawFunction = std::function<std::string(int index, const Draw& draw)>;

// Stores the five slots, in slot order, through `store` as the cards of the picked draw (its
// DrawIndex, so a pick made before the record grew still names the same draw). Refused, `store`
// not called, when a slot is empty, when the pick is at odds with itself or names no draw of the
// window nor the new draw of `record`, or when there is no store; refused with the store's own
// reason when it fails (a full record, a full disk). `record` is the one `store` writes to.
EntrySave SaveEntry(const StoreDrawFunction& store, const DrawRecord& record,
                    const PickedDraw& picked, const EntrySlots& slots);

}  // namespace tarvex
