// The skipping habit of a card: how many draws pass between one of its draws and the next, counted
// over the whole archive, and the 10 by 10 table that shows it.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/analyses/chart_parts.h"
#include "core/history/cards.h"

namespace tarvex {

inline constexpr int kGapCells = 100;
inline constexpr int kLongGapCell = 99;  // every gap of 99 draws or more
inline constexpr int kSkipTableSide = 10;

// counts[g]: gaps of exactly g draws for g = 0..98; counts[99]: gaps of 99 and more.
using GapCounts = std::array<int, kGapCells>;

/* 1 <= testedCard <= 52, 1 <= period <= 6; archive: DrawIndex 0 first */
GapCounts SkippingGaps(std::span<const Draw> archive, int testedCard, int period);

struct SkipCell {
    int gap = 0;  // 10 r + c; 99 stands for 99 and more
    int count = 0;
    ChartRect wipe;  // light grey panel that clears the number area first
    ChartText text;  // the count right-aligned 3 wide, given whole when longer; empty for 0
};

struct SkippingFigures {
    int testedCard = 0;
    int period = 0;
    GapCounts counts{};

    ChartText cardLetter;  // the letter and a blank, at (588, 7)
    int suitX = 0;
    int suitY = 0;
    std::array<SkipCell, kGapCells> cells;  // row by row, cell 10 r + c

    ChartText titleWipe;          // ten blanks over the number of draws, at (200, 7)
    ChartText title;              // the period's title with its blanks, at (240, 7)
    bool showsDrawCount = false;  // period 6 only
    ChartText drawCount;          // the number of draws in the record, at (200, 7)

    // The fixed table.
    std::vector<ChartText> columnHeadings;  // "0".."9"
    std::vector<ChartText> rowLabels;       // "10".."90"
    std::vector<ChartLine> gridLines;       // width 2, blue
    std::vector<ChartLine> borderLines;     // width 5, red
};

/* 0 <= column <= 9: the x of the counts of that column (the units of the gap) */
constexpr int SkipCellTextX(int column) { return 147 + 40 * column; }
/* 0 <= row <= 9: the y of the counts of that row (the tens of the gap) */
constexpr int SkipCellTextY(int row) { return 70 + 30 * row; }

// The gap (0..99) of the table cell that holds (x, y), the grid lines around it included on its
// left and top; -1 outside the cells (the headings, the labels, the border).
constexpr int SkipCellAt(int x, int y) {
    constexpr int kLeft = 139;  // the cells begin right of the label column's border
    constexpr int kTop = 63;    // and below the heading row's
    constexpr int kCellWidth = 40;
    constexpr int kCellHeight = 30;
    if (x < kLeft || y < kTop) return -1;
    const int column = (x - kLeft) / kCellWidth;
    const int row = (y - kTop) / kCellHeight;
    if (column >= kSkipTableSide || row >= kSkipTableSide) return -1;
    return kSkipTableSide * row + column;
}

/* 1 <= testedCard <= 52, 1 <= period <= 6; archive: DrawIndex 0 first */
SkippingFigures SkippingTable(std::span<const Draw> archive, int testedCard, int period);

}  // namespace tarvex
