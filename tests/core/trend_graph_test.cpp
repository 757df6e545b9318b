/*
 * Checks the figures of a line graph that climbs when the tested card is drawn and sinks when it
 * is not. The built-in record pins real dates and first points, while generated records control
 * exactly which draws hold card 1. Each draw moves the level by +9.4 pixels or -1 pixel from a
 * zero line at y 220, and most expected numbers follow from that. The tests also cover the
 * 600-draw window, the rounding to pixels and the fixed grid and labels.
 */
#include "core/archive/trend_graph.h"

#include <gtest/gtest.h>

#include "core/history/calendar.h"
#include "core/history/record_csv.h"

namespace tarvex {
namespace {

// The record is built on first use and then shared by the tests, which read it through a const
// reference.
const DrawRecord& Builtin() {
    static const DrawRecord record(BuiltinHistory());
    return record;
}

// `total` draws; card 1 is in draw i exactly when hit(i).
template <typename Hit>
DrawRecord RecordWithCardOne(int total, Hit hit) {
    // The first slot is card 1 on a hit and card 2 otherwise, so card 2 is drawn exactly when card
    // 1 is not. The other four cards start at 3 and can never be either.
    std::vector<Draw> archive;
    for (int i = 0; i < total; ++i) {
        const CardCode a = static_cast<CardCode>(i % 40 + 3);  // a..a + 3 within 3..46
        archive.push_back({static_cast<CardCode>(hit(i) ? 1 : 2), a, static_cast<CardCode>(a + 1),
                           static_cast<CardCode>(a + 2), static_cast<CardCode>(a + 3)});
    }
    return DrawRecord(HistoryFromArchive(std::move(archive)));
}

// Starts at index 0, so each point's x is simply 8 + drawIndex, and the 387 points end at 8 + 386
// = 394. The line itself begins one pixel further left, on the zero line.
TEST(TrendGraph, TheWholeBuiltinRecord) {
    const TrendGraphFigures g = TrendGraph(Builtin(), 0, 1);
    EXPECT_EQ(g.drawsAhead, 387);
    EXPECT_EQ(g.drawsShown, 387);
    EXPECT_EQ(g.lastIndex, 386);
    EXPECT_EQ(g.countText, (PlacedText{10, 5, "387  Draws"}));
    EXPECT_EQ(g.fromText, (PlacedText{140, 5, "Saturday January  2, 1993"}));
    EXPECT_EQ(g.toText, (PlacedText{140, 20, "Wednesday  February 26, 1997"}));
    EXPECT_EQ(g.startX, 7);
    EXPECT_EQ(g.startY, 220);
    ASSERT_EQ(g.points.size(), 387u);
    EXPECT_EQ(g.points.back().x, 394);
    EXPECT_EQ(g.points.back().drawIndex, 386);

    // The 2 of Clubs is missing from the first two draws and among the third's.
    const int expected[][2] = {{8, 221}, {9, 222}, {10, 212}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.points[static_cast<std::size_t>(i)].x, expected[i][0]);
        EXPECT_EQ(g.points[static_cast<std::size_t>(i)].y, expected[i][1]);
    }
    EXPECT_DOUBLE_EQ(g.points[2].level, 212.6);
    EXPECT_FALSE(g.points[0].drawn);
    EXPECT_TRUE(g.points[2].drawn);
    for (const TrendPoint& p : g.points) {
        EXPECT_EQ(p.drawn, DrawHas(Builtin().ArchiveDraw(p.drawIndex), 1)) << p.drawIndex;
        EXPECT_EQ(p.x, 8 + p.drawIndex);
    }
}

// The first point stands at x 8 whatever index the graph starts from. One hit gives 220 - 9.4 =
// 210.6, drawn at 210. The start and end dates differ in their spacing after the weekday, and a
// single draw takes the singular "Draw".
TEST(TrendGraph, TheNewestDrawAlone) {
    const TrendGraphFigures g = TrendGraph(Builtin(), 386, 24);
    EXPECT_EQ(g.countText.text, "1 Draw");
    EXPECT_EQ(g.fromText.text, "Wednesday February 26, 1997");
    EXPECT_EQ(g.toText.text, "Wednesday  February 26, 1997");
    ASSERT_EQ(g.points.size(), 1u);
    EXPECT_EQ(g.points[0].x, 8);
    EXPECT_TRUE(g.points[0].drawn);  // the Spades Q is in the newest draw
    EXPECT_EQ(g.points[0].y, 210);
}

TEST(TrendGraph, EndDateText) {
    EXPECT_EQ(TrendEndDateText(0), "Saturday  January  2, 1993");
    EXPECT_EQ(TrendEndDateText(386), "Wednesday  February 26, 1997");
    // Index 387 lies one past the built-in record, so the date is worked out from the index and
    // needs no stored draw.
    EXPECT_EQ(TrendEndDateText(387), "Saturday  March  1, 1997");
}

// One window: the record's length, the first index asked for, then the expected count text and
// last index.
struct Span {
    int total;
    int first;
    const char* count;
    int last;
};

// The last index is the smaller of first + 599 and total - 1. From 5,400 of 6,000 draws both give
// 5,999, a full 600; from 5,401 the record ends first and leaves 599. The cases sit on either side
// of that edge for two record lengths.
TEST(TrendGraph, AtMostSixHundredDrawsAndNeverPastTheNewest) {
    const Span spans[] = {
        {6000, 0, "600  Draws", 599},        {6000, 5399, "600  Draws", 5998},
        {6000, 5400, "600  Draws", 5999},    {6000, 5401, "599  Draws", 5999},
        {6000, 5998, "2  Draws", 5999},      {32767, 32166, "600  Draws", 32765},
        {32767, 32167, "600  Draws", 32766}, {32767, 32168, "599  Draws", 32766},
        {32767, 32700, "67  Draws", 32766},  {32767, 32766, "1 Draw", 32766},
    };
    for (const Span& s : spans) {
        SCOPED_TRACE(std::to_string(s.total) + " from " + std::to_string(s.first));
        const DrawRecord record = RecordWithCardOne(s.total, [](int i) { return i % 9 == 0; });
        const TrendGraphFigures g = TrendGraph(record, s.first, 1);
        EXPECT_EQ(g.countText.text, s.count);
        EXPECT_EQ(g.lastIndex, s.last);
        // An assertion, because the next lines call back() on the points.
        ASSERT_EQ(static_cast<int>(g.points.size()), s.last - s.first + 1);
        EXPECT_EQ(g.points.back().drawIndex, s.last);
        // A full window puts its last point at 8 + 599 = 607.
        EXPECT_LE(g.points.back().x, 607);
        EXPECT_EQ(g.toText.text, TrendEndDateText(s.last));
    }
}

TEST(TrendGraph, TheLevelIsExactAndTruncatedTowardZero) {
    // Five draws with the card, then 47 without: back at the zero line exactly.
    const DrawRecord atShare = RecordWithCardOne(52, [](int i) { return i < 5; });
    const TrendGraphFigures level = TrendGraph(atShare, 0, 1);
    // Five hits lift the line by 5 x 9.4 = 47. An error that left the level slightly under a whole
    // number would be truncated to the pixel above, so these values also test that no error builds
    // up.
    EXPECT_EQ(level.points[4].y, 173);  // 220 - 47
    EXPECT_DOUBLE_EQ(level.points[4].level, 173.0);
    EXPECT_EQ(level.points.back().y, 220);
    EXPECT_DOUBLE_EQ(level.points.back().level, 220.0);

    // Drawn every time: the line climbs past the top of the window, where truncation toward zero
    // differs from rounding down.
    const DrawRecord always = RecordWithCardOne(600, [](int) { return true; });
    const TrendGraphFigures climb = TrendGraph(always, 0, 1);
    EXPECT_EQ(climb.points[22].y, 3);   // 220 - 23 x 9.4 = 3.8
    // After 24 hits the level is 220 - 225.6 = -5.6. Truncation gives -5, where rounding down
    // would give -6.
    EXPECT_EQ(climb.points[23].y, -5);  // -5.6
    EXPECT_EQ(climb.points[599].y, -5420);
    EXPECT_DOUBLE_EQ(climb.points[599].level, -5420.0);

    // Never drawn: one pixel down per draw.
    const TrendGraphFigures sink = TrendGraph(always, 0, 2);
    EXPECT_EQ(sink.points[599].y, 820);
}

// The grid level is the height above the zero line divided by the 18 pixels between grid lines,
// positive upward although y grows downward. It comes from the untruncated level, so it keeps
// fractions that the pixel y loses.
TEST(TrendGraph, GridLevelCountsGridStepsAboveTheZeroLine) {
    // Five draws with the card lift the line 47 pixels: 47 / 18 grid steps; 47 more without it
    // bring it back to the zero line.
    const DrawRecord atShare = RecordWithCardOne(52, [](int i) { return i < 5; });
    const TrendGraphFigures g = TrendGraph(atShare, 0, 1);
    EXPECT_DOUBLE_EQ(g.points[0].gridLevel, 9.4 / 18);
    EXPECT_DOUBLE_EQ(g.points[4].gridLevel, 47.0 / 18);
    EXPECT_DOUBLE_EQ(g.points.back().gridLevel, 0.0);
    // Eighteen draws without the card sink it to the "- 1" line.
    const DrawRecord never = RecordWithCardOne(18, [](int) { return false; });
    EXPECT_DOUBLE_EQ(TrendGraph(never, 0, 1).points.back().gridLevel, -1.0);
    for (const TrendPoint& p : g.points) {
        EXPECT_DOUBLE_EQ(p.gridLevel, (220 - p.level) / 18) << p.drawIndex;
    }
}

TEST(TrendGraph, GridZeroLineAndTestedCard) {
    const TrendGraphFigures g = TrendGraph(Builtin(), 100, 52);
    EXPECT_EQ(g.zeroLine, (Segment{10, 220, 610, 220}));
    EXPECT_EQ(g.zeroLabel, (PlacedText{624, 212, "0"}));
    ASSERT_EQ(g.grid.size(), 18u);
    // The nine upper lines come first in the list, at 0..8, and the nine lower ones follow at
    // 9..17. Each label sits 8 pixels above its line, so level +1 has its line at 202 and its
    // label at 194.
    for (int k = 1; k <= 9; ++k) {
        const TrendGridLine& up = g.grid[static_cast<std::size_t>(k - 1)];
        const TrendGridLine& down = g.grid[static_cast<std::size_t>(k + 8)];
        EXPECT_EQ(up.level, k);
        EXPECT_EQ(up.line, (Segment{8, 220 - 18 * k, 610, 220 - 18 * k}));
        EXPECT_EQ(up.label, (PlacedText{613, 212 - 18 * k, "+ " + std::to_string(k)}));
        EXPECT_EQ(down.level, -k);
        EXPECT_EQ(down.line, (Segment{8, 220 + 18 * k, 610, 220 + 18 * k}));
        EXPECT_EQ(down.label, (PlacedText{616, 212 + 18 * k, "- " + std::to_string(k)}));
    }
    EXPECT_EQ(g.testedCard, 52);
    EXPECT_TRUE(g.testedCardRed);
    EXPECT_EQ(g.glyphX, 590);
    EXPECT_EQ(g.glyphY, 5);
    EXPECT_EQ(g.glyphGap, 10);
    // Codes 26 and 27 are the last black and the first red card.
    EXPECT_FALSE(TrendGraph(Builtin(), 100, 26).testedCardRed);
    EXPECT_TRUE(TrendGraph(Builtin(), 100, 27).testedCardRed);
}

}  // namespace
}  // namespace tarvex
