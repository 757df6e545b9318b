// The overdue grading: how far each card has fallen behind its share of draws in the two-year
// window, recent spans weighing more, and what the 'OVERDUE' chart draws for it.
#pragma once

#include <array>

#include "core/analyses/chart_parts.h"
#include "core/history/bar_chart.h"
#include "core/history/draw_history.h"

namespace tarvex {

inline constexpr int kOverdueChartHeight = 331;
inline constexpr int kOverdueBarStep = 4;          // bars grow in steps of this many pixels
inline constexpr int kOverduePixelsPerGrade = 33;  // one unit of the fixed 0..10 scale
inline constexpr int kOverdueTopGrade = 10;

using RealPerCard = std::array<double, kDeckSize + 1>;  // [c] for card c = 1..52; [0] unused

struct OverdueFigures {
    // spanCounts[p][c]: draws of span p = 1..5 that hold card c.
    std::array<CardCounts, kPeriods + 1> spanCounts{};
    RealPerCard rawRating{};  // before the shift
    RealPerCard rating{};     // after the shift: never negative when any raw rating was
    double lowest = 0;        // the lowest raw rating, never above 0
    double highest = -200;    // the highest raw rating
    double shift = 0;         // subtracted from every raw rating: the lowest when below 0
    double range = 0;         // highest - lowest after the shift
    int scale = 1;
    double factor = 0;       // scale / 4
    CardCounts barHeight{};  // 4 Trunc(rating factor), in pixels
    RealPerCard grade{};     // the bar height read on the 0..10 scale

    // The grades 1..10 marked and written 2 wide at (18, 347 - 33 v), 0 at the baseline; a bar
    // per card, its guide one pixel above its top.
    BarChart drawing;
};

// The scale of a rating range: 331 pixels over the range, truncated, at least 1. An empty range
// (every rating 0 after the shift, give or take rounding) is taken as one unit, so that every bar
// is a stub.
int OverdueScale(double range);

// A card's grade as read on the chart: its bar height in units of the fixed 0..10 scale.
constexpr double OverdueGrade(int barHeight) {
    return static_cast<double>(barHeight) / kOverduePixelsPerGrade;
}

OverdueFigures Overdue(const TwoYearWindow& window);

}  // namespace tarvex
