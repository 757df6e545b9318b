// The trend of one card from a picked draw onward: one pixel right per draw, one down when the
// card is missing and 9.4 up when it is drawn, for at most 600 draws.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/history/cards.h"
#include "core/history/draw_history.h"
#include "core/history/layout.h"

namespace tarvex {

inline constexpr int kTrendMaxDraws = 600;
inline constexpr int kTrendStartX = 7;
inline constexpr int kTrendZeroY = 220;
inline constexpr int kTrendGridLevels = 9;  // dotted lines at +1..+9 and -1..-9
inline constexpr int kTrendGridPitch = 18;

// One point of the line: the line runs from the previous point (the first from (7, 220)) to
// (x, y). level is the exact running value; y is it truncated toward zero.
struct TrendPoint {
    int drawIndex = 0;
    bool drawn = false;  // the tested card is among the draw's five cards
    int x = 0;
    double level = 0;
    int y = 0;
    double gridLevel = 0;  // the level in grid steps above the zero line: +1.0 on the "+ 1" line
};

// A dotted grid line at one level, and its label "+ 3" / "- 3".
struct TrendGridLine {
    int level = 0;  // -9..-1, 1..9
    Segment line;
    PlacedText label;
};

struct TrendGraphFigures {
    int firstIndex = 0;    // the picked draw
    int lastIndex = 0;     // the last draw on the graph
    int drawsAhead = 0;    // n: TotalDraws - firstIndex
    int drawsShown = 0;    // min(n, 600)
    PlacedText countText;  // "387  Draws", "1 Draw", "600  Draws"
    PlacedText fromText;   // the picked draw's DrawDateText
    PlacedText toText;     // "Wednesday  February 26, 1997": two spaces after the weekday
    int testedCard = 0;
    bool testedCardRed = false;
    int glyphX = 0, glyphY = 0, glyphGap = 0;  // letter at (x, y), suit picture at (x + gap, y + 3)
    Segment zeroLine;
    PlacedText zeroLabel;
    std::vector<TrendGridLine> grid;  // +1..+9, then -1..-9
    int startX = kTrendStartX;
    int startY = kTrendZeroY;
    std::vector<TrendPoint> points;
};

// "Wednesday  February 26, 1997": the weekday, two spaces, the month, the day in two characters,
// a comma and the year.
/* index >= 0 */
std::string TrendEndDateText(int index);

// The graph of testedCard from firstIndex on.
/* 0 <= firstIndex < record.TotalDraws(), 1 <= testedCard <= 52 */
TrendGraphFigures TrendGraph(const DrawRecord& record, int firstIndex, int testedCard);
// The same from a run of the record's draws, `run` starting at DrawIndex `runFirst`, in a record
// of `totalDraws` draws: the run must hold every draw the graph shows.
/* runFirst <= firstIndex < totalDraws, the run reaches min(firstIndex + 600, totalDraws) */
TrendGraphFigures TrendGraph(std::span<const Draw> run, int runFirst, int totalDraws,
                             int firstIndex, int testedCard);

}  // namespace tarvex
