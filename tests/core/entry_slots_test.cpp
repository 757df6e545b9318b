/*
 * Checks how five cards are picked for a draw and saved. A click is mapped to a card in a grid,
 * the card is put into or taken out of five slots, and the slots decide the validity, message and
 * marks that are shown. Saving joins those slots with a picked date and hands an archive index and
 * a draw to a store function, which here writes to a record in memory or stands in for one that
 * counts or fails. The picked date has to follow the record when it grows, because the window row
 * of a draw then changes.
 */
#include "core/entry/entry_slots.h"

#include <gtest/gtest.h>

#include "core/history/calendar.h"
#include "core/history/record_csv.h"

namespace tarvex {
namespace {

// The built-in record's draw at index 0. Its cards are not in ascending order, so a test can tell
// whether the slots were sorted.
constexpr EntrySlots kFirstDraw = {46, 13, 33, 52, 40};

// A click in the middle of card k's pick box.
std::pair<int, int> ClickOn(int card) {
    // The halved sums round down: card 1 gives x = (15 + 55) / 2 = 35 and y = (140 + 178) / 2 =
    // 159, well inside its box.
    const EntryCardCell cell = EntryCardCellOf(card);
    return {(cell.pickBox.left + cell.pickBox.right) / 2,
            (cell.pickBox.top + cell.pickBox.bottom) / 2};
}

// Expected geometry of one card, in pixels. Boxes are written left, top, right, bottom.
struct CellCase {
    int card;
    int column, row;
    Box pickBox, frame;
    int letterX, letterY, suitX, suitY;
    Box mark;
};

TEST(EntryGrid, CellsOfTheCards) {
    // Cards run down columns of seven: card 52 is in column 51 / 7 = 7, row 51 % 7 = 2. Columns
    // are 41 pixels apart and rows 39, so its pick box starts at 15 + 7 x 41 = 302 and 140 + 2 x
    // 39 = 218. The other positions keep fixed offsets from the pick box, such as 9 and 11 for the
    // letter.
    const CellCase cases[] = {
        {1, 0, 0, {15, 140, 55, 178}, {16, 141, 53, 176}, 24, 151, 35, 154, {20, 145, 49, 173}},
        {7, 0, 6, {15, 374, 55, 412}, {16, 375, 53, 410}, 24, 385, 35, 388, {20, 379, 49, 407}},
        {8, 1, 0, {56, 140, 96, 178}, {57, 141, 94, 176}, 65, 151, 76, 154, {61, 145, 90, 173}},
        {52,
         7,
         2,
         {302, 218, 342, 256},
         {303, 219, 340, 254},
         311,
         229,
         322,
         232,
         {307, 223, 336, 251}},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.card);
        const EntryCardCell cell = EntryCardCellOf(c.card);
        EXPECT_EQ(cell.column, c.column);
        EXPECT_EQ(cell.row, c.row);
        EXPECT_EQ(cell.pickBox, c.pickBox);
        EXPECT_EQ(cell.frame, c.frame);
        EXPECT_EQ(cell.letterX, c.letterX);
        EXPECT_EQ(cell.letterY, c.letterY);
        EXPECT_EQ(cell.suitX, c.suitX);
        EXPECT_EQ(cell.suitY, c.suitY);
        EXPECT_EQ(cell.mark, c.mark);
    }
}

TEST(EntryGrid, ClicksPickTheCardUnderThem) {
    // A card of 0 means that the point picks nothing.
    struct Click {
        int x, y, card;
    };
    // Box edges belong to the box: x = 55 is still card 1 and x = 56 is card 8. The click area
    // cuts the outer rows shorter than their pick boxes, so y = 142 and y = 411 pick nothing
    // although the boxes of cards 1 and 7 reach 140 and 412. The last column ends with card 52,
    // which leaves the grid positions below it empty.
    const Click clicks[] = {
        {15, 143, 1},  {342, 227, 52}, {342, 300, 0}, {343, 227, 0},  {14, 143, 0},
        {15, 142, 0},  {15, 410, 7},   {15, 411, 0},  {344, 200, 0},  {55, 150, 1},
        {56, 150, 8},  {30, 178, 1},   {30, 179, 2},  {301, 160, 43}, {302, 160, 50},
        {320, 257, 0}, {320, 256, 52}, {-5, -5, 0},   {1000, 200, 0},
    };
    for (const Click& c : clicks) {
        EXPECT_EQ(EntryCardAt(c.x, c.y), c.card) << c.x << "," << c.y;
    }
}

TEST(EntryGrid, EveryPixelOfTheClickAreaAgreesWithThePickBoxes) {
    // Compares the lookup with a plain search through all the boxes, pixel by pixel. Boxes are 41
    // x 39 pixels counting both edges, the same as their spacing, so they neither overlap nor
    // leave gaps and a point has at most one owner.
    for (int y = kEntryClickArea.top; y <= kEntryClickArea.bottom; ++y) {
        for (int x = kEntryClickArea.left; x <= kEntryClickArea.right; ++x) {
            int owner = 0;
            for (int k = 1; k <= kDeckSize; ++k) {
                const Box b = EntryCardCellOf(k).pickBox;
                if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) owner = k;
            }
            ASSERT_EQ(EntryCardAt(x, y), owner) << x << "," << y;
        }
    }
}

TEST(EntrySlots, PicksOnAnOldDraw) {
    // Opened on the first draw: stored order, valid.
    EntrySlots slots = EntrySlotsFromRow(kFirstDraw);
    EXPECT_EQ(slots, kFirstDraw);
    EXPECT_FALSE(EntryInvalid(slots));
    EXPECT_EQ(EntryMessageFor(slots).text,
              (PlacedText{57, 112, "    Data is VALID and CAN be Saved   "}));

    // One click and what it must lead to; each step starts from the slots the step before left
    // behind.
    struct Step {
        int card;
        EntryPickEffect effect;
        EntrySlots after;
        bool invalid;
    };
    // Picking a card that is already in a slot takes it out. After a change the cards stand in
    // ascending order with the empty slots, 0, in front: taking 13 out of 46, 13, 33, 52, 40
    // leaves 0, 33, 40, 46, 52. A sixth card changes nothing, and the entry stays valid.
    const Step steps[] = {
        {13, EntryPickEffect::kRemoved, {0, 33, 40, 46, 52}, true},    // Clubs A out
        {4, EntryPickEffect::kAdded, {4, 33, 40, 46, 52}, false},      // Clubs 5 in
        {1, EntryPickEffect::kSlotsFull, {4, 33, 40, 46, 52}, false},  // a sixth card
        {46, EntryPickEffect::kRemoved, {0, 4, 33, 40, 52}, true},
        {40, EntryPickEffect::kRemoved, {0, 0, 4, 33, 52}, true},
        {40, EntryPickEffect::kAdded, {0, 4, 33, 40, 52}, true},
        {2, EntryPickEffect::kAdded, {2, 4, 33, 40, 52}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.card);
        const auto [x, y] = ClickOn(s.card);
        const EntryPick pick = PickEntryCard(slots, x, y);
        EXPECT_EQ(pick.card, s.card);
        EXPECT_EQ(pick.effect, s.effect);
        EXPECT_EQ(pick.slots, s.after);
        EXPECT_EQ(EntryInvalid(pick.slots), s.invalid);
        const EntryMessage message = EntryMessageFor(pick.slots);
        EXPECT_EQ(message.valid, !s.invalid);
        EXPECT_EQ(message.text.text, s.invalid ? "Data is INVALID and CAN'T be Saved"
                                               : "    Data is VALID and CAN be Saved   ");
        // The two messages start at different x positions, so a redraw has to take the position
        // along with the text.
        EXPECT_EQ(message.text.x, s.invalid ? 60 : 57);
        slots = pick.slots;
    }
}

TEST(EntrySlots, AClickThatTakesNothingKeepsTheStoredOrder) {
    // On an empty grid position, and a sixth card: the draw's own order stays.
    const EntryPick empty = PickEntryCard(kFirstDraw, 342, 300);
    // Sorting must happen only when a card goes in or out; otherwise a stray click would reorder a
    // stored draw.
    EXPECT_EQ(empty.effect, EntryPickEffect::kNoCard);
    EXPECT_EQ(empty.card, 0);
    EXPECT_EQ(empty.slots, kFirstDraw);
    const EntryPick sixth = PickEntryCardCode(kFirstDraw, 1);
    EXPECT_EQ(sixth.effect, EntryPickEffect::kSlotsFull);
    EXPECT_EQ(sixth.slots, kFirstDraw);
}

TEST(EntrySlots, TheNewDrawFillsFromTheLowestEmptySlot) {
    EntrySlots slots = EntrySlotsFromRow(kNoDraw);
    EXPECT_TRUE(EntryInvalid(slots));
    // Cards arrive in mixed order to show the sorting: 26 lands between 1 and 27. The last pick
    // repeats 52 and so removes it, which makes a complete entry invalid again.
    const std::pair<int, EntrySlots> picks[] = {
        {52, {0, 0, 0, 0, 52}},   {1, {0, 0, 0, 1, 52}},     {27, {0, 0, 1, 27, 52}},
        {26, {0, 1, 26, 27, 52}}, {14, {1, 14, 26, 27, 52}}, {52, {0, 1, 14, 26, 27}},
    };
    for (const auto& [card, after] : picks) {
        slots = PickEntryCardCode(slots, card).slots;
        EXPECT_EQ(slots, after) << card;
    }
    EXPECT_TRUE(EntryInvalid(slots));
}

TEST(EntrySlots, TheRedrawShowsSlotsMarksAndMessage) {
    const EntryView view = EntryViewOf({0, 4, 33, 40, 52});
    EXPECT_TRUE(view.entryInvalid);
    EXPECT_FALSE(view.message.valid);
    for (int c = 1; c <= kDeckSize; ++c) {
        // The marks are indexed by card code, not by slot, and the empty slot's 0 must not mark a
        // card.
        EXPECT_EQ(view.marked[static_cast<std::size_t>(c)], c == 4 || c == 33 || c == 40 || c == 52)
            << c;
    }
    const EntrySlotView& first = view.slots[0];
    EXPECT_EQ(first.card, 0);
    // The expected values for the first slot also hold for an empty one, whose place still has to
    // be wiped and framed.
    EXPECT_EQ(first.box, (Box{45, 67, 90, 103}));
    EXPECT_EQ(first.wipe, (Box{55, 79, 81, 91}));
    // Everything within the green border, which covers x 44..46 and 88..90, y 66..68 and
    // 101..103.
    EXPECT_EQ(first.inside, (Box{47, 69, 87, 100}));
    // Slots are 55 pixels apart: 47 + 4 x 55 = 267.
    EXPECT_EQ(view.slots[4].inside, (Box{267, 69, 307, 100}));
    const EntrySlotView& third = view.slots[2];
    EXPECT_EQ(third.card, 33);
    EXPECT_TRUE(third.red);
    EXPECT_EQ(third.blankX, 170);
    EXPECT_EQ(third.letterX, 165);
    EXPECT_EQ(third.textY, 77);
    EXPECT_EQ(third.suitX, 180);
    EXPECT_EQ(third.suitY, 80);
    EXPECT_FALSE(view.slots[1].red);  // card 4
    EXPECT_FALSE(EntryViewOf(kFirstDraw).entryInvalid);
}

// Each call builds a separate record, so a test may change its own without touching another's.
DrawRecord BuiltinCopy() { return DrawRecord(BuiltinHistory()); }

// The store the program uses when the record lives only in memory.
StoreDrawFunction StoreInto(DrawRecord& record) {
    // The record is captured by reference, so it must outlive the returned function. Storing by
    // index rather than by row lets a repeated save find the same draw after the record has grown.
    return [&record](int index, const Draw& draw) { return record.StoreDrawAt(index, draw); };
}

EntrySave SaveInto(DrawRecord& record, const PickedDraw& picked, const EntrySlots& slots) {
    return SaveEntry(StoreInto(record), record, picked, slots);
}

TEST(SaveEntry, RefusesAnEmptySlotWhateverTheScreenThinks) {
    DrawRecord record = BuiltinCopy();
    const DrawHistory before = record.History();
    const PickedDraw picked = OpenDateSelection(DateScreen::kEntry, record.TotalDraws());
    // The empty slot comes first, everywhere and last, so a check of one position alone would not
    // pass.
    for (const EntrySlots& slots :
         {EntrySlots{0, 4, 33, 40, 52}, EntrySlots{0, 0, 0, 0, 0}, EntrySlots{4, 33, 40, 52, 0}}) {
        const EntrySave save = SaveInto(record, picked, slots);
        EXPECT_NE(save.error, "");
    }
    EXPECT_EQ(record.History().archive, before.archive);
    EXPECT_EQ(record.History().recentRing, before.recentRing);
}

TEST(SaveEntry, ANewDrawSavedAndCorrectedAtOnceStaysOneDraw) {
    DrawRecord record = BuiltinCopy();
    PickedDraw picked = OpenDateSelection(DateScreen::kEntry, record.TotalDraws());
    picked = StepPickedDraw(DateScreen::kEntry, picked, DateStep::kOneAhead, record.TotalDraws());
    // The three values are the archive index, the window row and the number of draws the pick was
    // made for. Here the pick is the draw to come: 387 - 209 + 209 = 387.
    ASSERT_EQ(picked, (PickedDraw{387, 209, 387}));
    // Kept as it was before the save, to be used again once the record has grown.
    const PickedDraw stale = picked;

    const EntrySlots entered = {3, 17, 29, 41, 50};
    EntrySave save = SaveInto(record, picked, entered);
    ASSERT_EQ(save.error, "");
    EXPECT_EQ(record.TotalDraws(), 388);
    EXPECT_EQ(record.ArchiveDraw(387), entered);
    // The pick as the date selection takes it up to the grown record.
    picked = FollowRecord(DateScreen::kEntry, picked, record.TotalDraws());
    // The index stays while the row drops by one. Without this step the pick would still point at
    // row 209, now the draw after the one just saved.
    EXPECT_EQ(picked, (PickedDraw{387, 208, 388}));
    EXPECT_EQ(record.WindowRow(208), entered);
    EXPECT_EQ(record.WindowRow(209), kNoDraw);
    EXPECT_EQ(CalendarFor(DateScreen::kEntry, picked, record).selectedDateText,
              "Saturday March  1, 1997");

    // Picked again at once and one card changed: draw 387 changes, no draw is added.
    EntrySlots corrected = EntrySlotsFromRow(record.WindowRow(picked.entryDraw));
    // Taking 50 out leaves 0, 3, 17, 29, 41, and 51 then fills the free slot. The order matters:
    // with five cards in place, 51 would be refused first.
    corrected = PickEntryCardCode(corrected, 50).slots;
    corrected = PickEntryCardCode(corrected, 51).slots;
    save = SaveInto(record, picked, corrected);
    ASSERT_EQ(save.error, "");
    EXPECT_EQ(record.TotalDraws(), 388);
    EXPECT_EQ(record.ArchiveDraw(387), (Draw{3, 17, 29, 41, 51}));
    EXPECT_EQ(FollowRecord(DateScreen::kEntry, picked, record.TotalDraws()),
              (PickedDraw{387, 208, 388}));

    // The pick made before the record grew still names draw 387.
    save = SaveInto(record, stale, entered);
    ASSERT_EQ(save.error, "");
    EXPECT_EQ(record.TotalDraws(), 388);
    EXPECT_EQ(record.ArchiveDraw(387), entered);
    EXPECT_EQ(HistoryError(record.History()), "");

    // Every row is dated by its own draw; row 209 is the next one.
    for (int k = 1; k <= kNewDrawRow; ++k) {
        // With 388 draws, row k is index 388 - 209 + k = 180 + k - 1.
        const PickedDraw row{DrawIndexOfWindowRow(388, k), k, 388};
        const CalendarView view = CalendarFor(DateScreen::kEntry, row, record);
        EXPECT_EQ(view.selectedDateText, DrawDateText(180 + k - 1)) << k;
        // Row 209 has a date but no cards; index 388 is past the archive's end.
        if (k < kNewDrawRow) {
            EXPECT_EQ(view.cards[0].code, record.ArchiveDraw(180 + k - 1)[0]);
        }
    }
    EXPECT_EQ(CalendarFor(DateScreen::kEntry, {388, 209, 388}, record).selectedDateText,
              "Wednesday March  5, 1997");
}

TEST(SaveEntry, RefusesAPickAtOddsWithItself) {
    DrawRecord record = BuiltinCopy();
    // With 387 draws, row 208 is index 386, not 100. Trusting either value could overwrite a draw
    // the user did not mean, so nothing is stored.
    const EntrySave save = SaveInto(record, {100, 208, 387}, {1, 2, 3, 4, 5});
    EXPECT_NE(save.error, "");
    EXPECT_EQ(record.TotalDraws(), 387);
    EXPECT_EQ(record.ArchiveDraw(100), BuiltinCopy().ArchiveDraw(100));
}

TEST(SaveEntry, AFullRecordRefusesTheNewDrawButTakesCorrections) {
    std::vector<Draw> archive;
    for (int i = 0; i < kMaxDraws; ++i) {
        // The first card stays within 1 to 48, so a + 4 reaches 52 at most and the five cards are
        // distinct.
        const CardCode a = static_cast<CardCode>(i % 48 + 1);
        archive.push_back({a, static_cast<CardCode>(a + 1), static_cast<CardCode>(a + 2),
                           static_cast<CardCode>(a + 3), static_cast<CardCode>(a + 4)});
    }
    DrawRecord record(HistoryFromArchive(std::move(archive)));
    ASSERT_EQ(record.TotalDraws(), 32767);
    PickedDraw picked = OpenDateSelection(DateScreen::kEntry, record.TotalDraws());
    picked = StepPickedDraw(DateScreen::kEntry, picked, DateStep::kOneAhead, record.TotalDraws());
    EXPECT_EQ(picked.calendarCursor, 32767);
    EntrySave save = SaveInto(record, picked, {1, 2, 3, 4, 52});
    // The limit is reported through the save's error, and the record keeps its size.
    EXPECT_NE(save.error.find("32,767"), std::string::npos) << save.error;
    EXPECT_EQ(record.TotalDraws(), 32767);
    EXPECT_EQ(record.WindowRow(209), kNoDraw);

    // One step back is row 208, index 32766, which replaces a draw and needs no room.
    picked = StepPickedDraw(DateScreen::kEntry, picked, DateStep::kOneBack, record.TotalDraws());
    save = SaveInto(record, picked, {1, 2, 3, 4, 52});
    EXPECT_EQ(save.error, "");
    EXPECT_EQ(record.ArchiveDraw(32766), (Draw{1, 2, 3, 4, 52}));
    EXPECT_EQ(HistoryError(record.History()), "");
}

TEST(SaveEntry, AsksTheStoreOnlyForACompleteEntryOfAPickedDraw) {
    DrawRecord record = BuiltinCopy();
    const PickedDraw newest = OpenDateSelection(DateScreen::kEntry, record.TotalDraws());
    struct Case {
        const char* name;
        PickedDraw picked;
        EntrySlots slots;
    };
    // The last two picks agree with themselves, 387 - 209 + 0 = 178 and 387 - 209 + 210 = 388, so
    // they can be refused only for lying outside rows 1 to 209.
    const Case refused[] = {
        {"an empty slot", newest, {0, 4, 33, 40, 52}},
        {"a card twice", newest, {4, 4, 33, 40, 52}},
        {"a pick at odds with itself", {100, 208, 387}, {1, 2, 3, 4, 5}},
        {"a draw older than the window", {178, 0, 387}, {1, 2, 3, 4, 5}},
        {"a draw after the next", {388, 210, 387}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        // This store counts its calls and reports no failure, so an error in the result must come
        // from the checks made before it.
        const StoreDrawFunction counting = [&calls](int, const Draw&) {
            ++calls;
            return std::string();
        };
        const EntrySave save = SaveEntry(counting, record, c.picked, c.slots);
        EXPECT_NE(save.error, "");
        EXPECT_EQ(calls, 0);
    }
    // The pick and the cards are good here; the missing store alone has to give the error.
    EXPECT_NE(SaveEntry(nullptr, record, newest, {1, 2, 3, 4, 5}).error, "");
}

TEST(SaveEntry, AFailingStoreIsReported) {
    DrawRecord record = BuiltinCopy();
    PickedDraw picked = OpenDateSelection(DateScreen::kEntry, record.TotalDraws());
    picked = StepPickedDraw(DateScreen::kEntry, picked, DateStep::kOneAhead, record.TotalDraws());
    // A start value that is no valid index, so the later check also proves that the store was
    // called.
    int storedIndex = -1;
    Draw storedDraw = kNoDraw;
    // Notes what it was given and then fails without touching the record.
    const StoreDrawFunction full = [&](int index, const Draw& draw) {
        storedIndex = index;
        storedDraw = draw;
        return std::string("no space left on the disk");
    };
    const EntrySave save = SaveEntry(full, record, picked, {3, 17, 29, 41, 50});
    // The store's own text comes back unchanged. The record still holds 387 draws, so saving does
    // not alter it except through the store.
    EXPECT_EQ(save.error, "no space left on the disk");
    EXPECT_EQ(storedIndex, 387);
    EXPECT_EQ(storedDraw, (Draw{3, 17, 29, 41, 50}));
    EXPECT_EQ(record.TotalDraws(), 387);
}

}  // namespace
}  // namespace tarvex
