// What the "How Much Is Chance" window shows for a period: the randomness tests of its draws and
// the backtest of every rule, each figure as text with the decimals tarvex-cli randomness and
// tarvex-cli backtest print.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/history/cards.h"

namespace tarvex {

struct TestLine {
    std::string test;       // "counts uneven", ...
    std::string statistic;  // "61.234"
    std::string df;         // "51"; empty when p comes from another law than chi-square
    std::string p;          // "0.0123"
};

struct RuleLine {
    std::string rule;  // "hot", ...
    int draws = 0;
    int hits = 0;
    std::string expected;  // "86.54"
    std::string p;
};

struct ChanceFigures {
    int period = 0;               // 1..6; 0: no figures
    int draws = 0;                // the draws of the period
    int blocks = 0;               // the blocks of the tests over time
    int window = 0;               // the draws each rule of the backtest looks back over
    std::vector<TestLine> tests;  // empty when the period holds fewer draws than blocks
    std::vector<RuleLine> rules;
};

// The backtest's window for a period: the period's own length, 208 for every draw.
/* 1 <= period <= 6 */
int BacktestWindowOfPeriod(int period);

// The figures of `period` (1..6) of `archive` (DrawIndex 0 first): the randomness tests of the
// period's draws in kDefaultBlocks blocks, and the backtest over the whole archive with the
// period's window.
/* 1 <= period <= 6 */
ChanceFigures FiguresAgainstChance(std::span<const Draw> archive, int period);

// "Backtest over the whole record: each rule picks five cards from the 52 draws before each
// draw.": what the backtest's rows are taken over.
std::string BacktestWindowText(int window);

}  // namespace tarvex
