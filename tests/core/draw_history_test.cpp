/*
 * Checks a record of draws held twice: an archive with every draw from index 0, and a ring whose
 * 208 slots keep the latest ones. A window presents the ring oldest first as rows 1 to 208, and
 * row 209 stands for the draw still to come. The tests build a history from a numbered archive,
 * wrap it in a record, store draws by window row or by archive index, and then compare the views
 * again. Draw numbers, ring slots and rows count from 1, archive indexes from 0, so draw number n
 * sits at index n - 1.
 */
#include "core/history/draw_history.h"

#include <gtest/gtest.h>

#include "core/history/record_csv.h"

namespace tarvex {
namespace {

// A record of `total` draws whose draw number n is recognisable from its cards.
std::vector<Draw> NumberedArchive(int total) {
    std::vector<Draw> archive;
    for (int n = 1; n <= total; ++n) {
        // The fifth card moves up once per 44 draws, so a draw repeats only after 44 x 5 = 220.
        // Draw 387 gives a = 35 and a fifth card of 51. Draws that share a ring slot lie 208 apart
        // and therefore differ, which lets a slot left with its former draw show up in a
        // comparison.
        const int a = (n - 1) % 44 + 1;  // a..a + 3 stay below 48
        archive.push_back({static_cast<CardCode>(a), static_cast<CardCode>(a + 1),
                           static_cast<CardCode>(a + 2), static_cast<CardCode>(a + 3),
                           static_cast<CardCode>(48 + (n - 1) / 44 % 5)});
    }
    return archive;
}

// An ASSERT that fails here leaves only this helper; the calling test runs on, so one fault may be
// followed by further failures.
void ExpectInvariants(const DrawRecord& record) {
    ASSERT_EQ(HistoryError(record.History()), "");
    ASSERT_EQ(record.TotalDraws(), static_cast<int>(record.History().archive.size()));
    // Row by row, the ring's view must equal the archive's, so a store that reached only one of
    // the two fails here.
    for (int k = 1; k <= kWindowRows; ++k) {
        const int index = record.ArchiveIndexOfRow(k);
        ASSERT_EQ(record.WindowRow(k), record.ArchiveDraw(index)) << "row " << k;
    }
    EXPECT_EQ(record.WindowRow(kNewDrawRow), kNoDraw);
}

TEST(DrawHistory, PlacementWithTheRingJustFull) {
    const DrawHistory h = HistoryFromArchive(NumberedArchive(416));  // 2 x 208
    // A full ring counts as position 208 of the current pass, not position 0 of the next: 1 x 208
    // + 208 = 416. The oldest draw is then in slot 1, and rows and slots coincide.
    EXPECT_EQ(h.ringPosition, 208);
    EXPECT_EQ(h.ringWraps, 1);
    EXPECT_EQ(TotalDraws(h), 416);
    const TwoYearWindow w = BuildTwoYearWindow(h);
    for (int k = 1; k <= kWindowRows; ++k) EXPECT_EQ(w.Row(k), h.RingSlot(k)) << k;
}

TEST(DrawHistory, PlacementWithRingPosition179) {
    const DrawHistory h = HistoryFromArchive(NumberedArchive(387));
    EXPECT_EQ(h.ringPosition, 179);
    EXPECT_EQ(h.ringWraps, 1);
    const TwoYearWindow w = BuildTwoYearWindow(h);
    // The window starts just after the newest slot: row k is slot (179 + k - 1) % 208 + 1. Row 29
    // gives 207 + 1 = 208, and row 30 wraps to slot 1.
    const std::pair<int, int> rowSlot[] = {{1, 180}, {29, 208}, {30, 1}, {208, 179}};
    for (auto [row, slot] : rowSlot) EXPECT_EQ(w.Row(row), h.RingSlot(slot)) << row;
    EXPECT_EQ(w.Row(kNewDrawRow), kNoDraw);
    // Slots 1 to 179 hold the second pass, indexes 208 to 386; slots 180 to 208 still hold indexes
    // 179 to 207 of the first.
    EXPECT_EQ(h.RingSlot(1), h.archive[208]);
    EXPECT_EQ(h.RingSlot(179), h.archive[386]);
    EXPECT_EQ(h.RingSlot(180), h.archive[179]);
    EXPECT_EQ(h.RingSlot(208), h.archive[207]);
}

TEST(DrawHistory, HistoryErrorNamesABrokenInvariant) {
    DrawHistory h = HistoryFromArchive(NumberedArchive(387));
    EXPECT_EQ(HistoryError(h), "");
    // Each fault goes into its own copy, so an error can only come from that one change. Slot 5
    // should match archive index 212.
    DrawHistory ring = h;
    ring.RingSlot(5)[0] = 52;
    EXPECT_NE(HistoryError(ring), "");
    DrawHistory count = h;
    // 208 + 178 makes 386, one short of the 387 draws in the archive.
    count.ringPosition = 178;
    EXPECT_NE(HistoryError(count), "");
    DrawHistory draw = h;
    // Index 3 left the ring long ago, its slot now holding index 211, so the repeated card can
    // only be found by checking the archive's draws themselves.
    draw.archive[3][1] = draw.archive[3][0];
    EXPECT_NE(HistoryError(draw), "");
}

TEST(DrawHistory, PeriodTables) {
    // The first five periods end at row 208, so each starts at 209 - length: 209 - 52 = 157. The
    // last start, 209, lies beyond the stored rows. A segment is half the length.
    const int start[] = {1, 105, 157, 183, 197, 209};
    const int length[] = {208, 104, 52, 26, 12};
    const int segment[] = {104, 52, 26, 13, 6};
    for (int p = 1; p <= kAllDrawsPeriod; ++p) EXPECT_EQ(PeriodStartRow(p), start[p - 1]);
    for (int p = 1; p <= kPeriods; ++p) {
        EXPECT_EQ(PeriodLength(p), length[p - 1]);
        EXPECT_EQ(PeriodSegmentLength(p), segment[p - 1]);
    }
}

TEST(DrawRecord, ChangingAnOldDrawUpdatesWindowRingAndArchiveTogether) {
    DrawRecord record(HistoryFromArchive(NumberedArchive(387)));
    const Draw changed = {52, 51, 50, 49, 1};
    // These rows are both ends of the window and both sides of the ring's seam: slots 180, 208, 1
    // and 179.
    for (int row : {1, 29, 30, 208}) {
        SCOPED_TRACE(row);
        ASSERT_EQ(record.StoreDraw(row, changed), "");
        const int index = record.ArchiveIndexOfRow(row);
        EXPECT_EQ(record.ArchiveDraw(index), changed);
        // RingSlotOfDraw counts draws from 1, hence index + 1.
        EXPECT_EQ(record.History().RingSlot(RingSlotOfDraw(index + 1)), changed);
        EXPECT_EQ(record.TotalDraws(), 387);
        ExpectInvariants(record);
    }
}

TEST(DrawRecord, StoringTheNewDrawGrowsTheRecordByThePlacementRule) {
    DrawRecord record(HistoryFromArchive(NumberedArchive(387)));
    const Draw next = {3, 1, 4, 15, 9};
    // Row 2 is read before the store because the new draw takes slot 180, which held row 1; the
    // old row 2 then becomes the oldest.
    const Draw oldestBefore = record.WindowRow(2);
    ASSERT_EQ(record.StoreDraw(kNewDrawRow, next), "");
    EXPECT_EQ(record.TotalDraws(), 388);
    EXPECT_EQ(record.History().ringPosition, 180);
    EXPECT_EQ(record.History().ringWraps, 1);
    EXPECT_EQ(record.WindowRow(208), next);
    EXPECT_EQ(record.WindowRow(1), oldestBefore);  // the window moved on by one draw
    EXPECT_EQ(record.ArchiveDraw(387), next);
    ExpectInvariants(record);
}

TEST(DrawRecord, TheNewDrawAfterSlot208StartsTheNextPass) {
    DrawRecord record(HistoryFromArchive(NumberedArchive(416)));
    ASSERT_EQ(record.StoreDraw(kNewDrawRow, {1, 2, 3, 4, 5}), "");
    // 2 x 208 + 1 = 417: the wrap count rises together with the return to slot 1.
    EXPECT_EQ(record.History().ringPosition, 1);
    EXPECT_EQ(record.History().ringWraps, 2);
    EXPECT_EQ(record.TotalDraws(), 417);
    ExpectInvariants(record);
}

TEST(DrawRecord, RefusesABadDrawAndKeepsTheRecord) {
    DrawRecord record(HistoryFromArchive(NumberedArchive(387)));
    const DrawHistory before = record.History();
    // A repeated card, a code below 1 and a code above 52. Each is tried on an old row and on the
    // new-draw row, since one replaces and the other appends.
    const Draw bad[] = {{1, 2, 3, 4, 4}, {0, 2, 3, 4, 5}, {1, 2, 3, 4, 53}};
    for (const Draw& d : bad) {
        EXPECT_NE(record.StoreDraw(100, d), "");
        EXPECT_NE(record.StoreDraw(kNewDrawRow, d), "");
    }
    // Rows run from 1 to 209, so these are the nearest values outside.
    EXPECT_NE(record.StoreDraw(0, {1, 2, 3, 4, 5}), "");
    EXPECT_NE(record.StoreDraw(210, {1, 2, 3, 4, 5}), "");
    EXPECT_EQ(record.TotalDraws(), 387);
    EXPECT_EQ(record.History().archive, before.archive);
    EXPECT_EQ(record.History().recentRing, before.recentRing);
}

TEST(DrawRecord, WindowRowsAndDrawIndexesMapBothWays) {
    struct Case {
        int total, row, index;
    };
    // The index is total - 209 + row. Index 387 is row 209 while the record holds 387 draws and
    // row 208 once it holds 388: a row shifts as the record grows, an index does not.
    const Case cases[] = {{387, 1, 179},   {387, 208, 386}, {387, 209, 387},
                          {388, 208, 387}, {388, 209, 388}, {32767, 209, 32767}};
    for (const Case& c : cases) {
        EXPECT_EQ(DrawIndexOfWindowRow(c.total, c.row), c.index) << c.total << " " << c.row;
        EXPECT_EQ(WindowRowOfDrawIndex(c.total, c.index), c.row) << c.total << " " << c.index;
    }
    const DrawRecord record(HistoryFromArchive(NumberedArchive(387)));
    for (int k = 1; k <= kNewDrawRow; ++k)
        EXPECT_EQ(record.RowOfArchiveIndex(record.ArchiveIndexOfRow(k)), k);
}

TEST(DrawRecord, ANewDrawStoredAndCorrectedByItsIndexStaysOneDraw) {
    DrawRecord record(HistoryFromArchive(NumberedArchive(387)));
    const Draw entered = {3, 1, 4, 15, 9};
    // With 387 draws, index 387 is one past the archive's end and therefore appends. The same call
    // further down finds the draw present and replaces it.
    ASSERT_EQ(record.StoreDrawAt(387, entered), "");
    EXPECT_EQ(record.TotalDraws(), 388);
    EXPECT_EQ(record.RowOfArchiveIndex(387), 208);
    EXPECT_EQ(record.WindowRow(208), entered);
    EXPECT_EQ(record.WindowRow(kNewDrawRow), kNoDraw);
    ExpectInvariants(record);

    const Draw corrected = {3, 1, 4, 15, 10};
    ASSERT_EQ(record.StoreDrawAt(387, corrected), "");
    EXPECT_EQ(record.TotalDraws(), 388);
    EXPECT_EQ(record.ArchiveDraw(387), corrected);
    EXPECT_EQ(record.WindowRow(208), corrected);
    ExpectInvariants(record);

    // By row the same correction is row 208 now, not the new-draw row.
    ASSERT_EQ(record.StoreDraw(208, entered), "");
    EXPECT_EQ(record.TotalDraws(), 388);
    EXPECT_EQ(record.ArchiveDraw(387), entered);
    ExpectInvariants(record);
}

TEST(DrawRecord, StoreDrawAtRefusesIndexesOutsideTheWindow) {
    DrawRecord record(HistoryFromArchive(NumberedArchive(387)));
    const DrawHistory before = record.History();
    // Indexes 179 to 387 are open to storing here. Index 0 exists in the archive but is older than
    // the window, so it is refused too.
    for (int index : {-1, 0, 178, 388, 1000}) {
        EXPECT_NE(record.StoreDrawAt(index, {1, 2, 3, 4, 5}), "") << index;
    }
    EXPECT_EQ(record.TotalDraws(), 387);
    EXPECT_EQ(record.History().archive, before.archive);
    EXPECT_EQ(record.History().recentRing, before.recentRing);
    EXPECT_EQ(record.StoreDrawAt(179, {1, 2, 3, 4, 5}), "");  // window row 1
    EXPECT_EQ(record.WindowRow(1), (Draw{1, 2, 3, 4, 5}));
}

TEST(DrawRecord, The16BitCountersCapTheRecordAt32767Draws) {
    // One draw below the limit, so the first store must still succeed and the next must fail.
    DrawRecord record(HistoryFromArchive(NumberedArchive(kMaxDraws - 1)));
    ASSERT_EQ(record.StoreDraw(kNewDrawRow, {1, 2, 3, 4, 5}), "");
    EXPECT_EQ(record.TotalDraws(), 32767);
    ExpectInvariants(record);
    const DrawHistory before = record.History();
    const std::string byRow = record.StoreDraw(kNewDrawRow, {6, 7, 8, 9, 10});
    const std::string byIndex = record.StoreDrawAt(32767, {6, 7, 8, 9, 10});
    for (const std::string& error : {byRow, byIndex}) {
        EXPECT_NE(error.find("32,767"), std::string::npos) << error;
    }
    EXPECT_EQ(record.TotalDraws(), 32767);
    // The refusal has to come before any counter, slot or archive entry moves; a half-done append
    // would leave them disagreeing.
    EXPECT_EQ(record.History().ringPosition, before.ringPosition);
    EXPECT_EQ(record.History().ringWraps, before.ringWraps);
    EXPECT_EQ(record.History().archive, before.archive);
    EXPECT_EQ(record.History().recentRing, before.recentRing);
    EXPECT_EQ(record.WindowRow(kNewDrawRow), kNoDraw);
    // The newest draws can still be corrected.
    EXPECT_EQ(record.StoreDraw(208, {6, 7, 8, 9, 10}), "");
    ExpectInvariants(record);
}

TEST(BuiltinRecord, HoldsTheTellingRowsAndKeepsEveryInvariant) {
    const DrawRecord record(BuiltinHistory());
    EXPECT_EQ(record.TotalDraws(), 387);
    EXPECT_EQ(record.History().ringPosition, 179);
    EXPECT_EQ(record.History().ringWraps, 1);
    ExpectInvariants(record);
    struct Telling {
        int index;
        Draw cards;
    };
    // The first three draws, then the window's first row, the two rows at the ring's seam and the
    // newest row. Cards are compared in stored order, which is not sorted.
    const Telling rows[] = {
        {0, {46, 13, 33, 52, 40}},   {1, {47, 52, 26, 18, 34}},  {2, {47, 4, 2, 1, 14}},
        {179, {24, 23, 17, 45, 42}}, {207, {17, 47, 33, 30, 6}}, {208, {21, 17, 52, 35, 5}},
        {386, {24, 18, 16, 15, 11}},
    };
    for (const Telling& t : rows) EXPECT_EQ(record.ArchiveDraw(t.index), t.cards) << t.index;
    EXPECT_EQ(record.WindowRow(1), record.ArchiveDraw(179));
    EXPECT_EQ(record.WindowRow(29), record.ArchiveDraw(207));
    EXPECT_EQ(record.WindowRow(30), record.ArchiveDraw(208));
    EXPECT_EQ(record.WindowRow(208), record.ArchiveDraw(386));
}

}  // namespace
}  // namespace tarvex
