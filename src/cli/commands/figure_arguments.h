// What the figure commands of tarvex-cli share: the record they read and their --card and
// --period options.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/user_record.h"
#include "core/history/draw_history.h"

namespace CLI {
class App;
}

namespace tarvex {

// The record every figure command works from: every draw.
std::shared_ptr<const DrawRecord> FigureRecord();

// The newest 208 draws of the same record, for the figures of periods 1..5 of the two-year
// window, which read no other: only those are read from the store.
struct WindowDraws {
    std::vector<Draw> draws;  // oldest first
    int totalDraws = 0;       // every draw of the record

    // The two-year window of the whole record: its rows are these draws.
    TwoYearWindow Window() const;
};
WindowDraws FigureWindowDraws();

// The draws a figure of period 1..6 reads, oldest first: the newest 208 for periods 1..5 (only
// those are read from the store), every draw for period 6; with the count of all.
struct PeriodReading {
    std::shared_ptr<const std::vector<Draw>> draws;
    int totalDraws = 0;
};
PeriodReading FigurePeriodDraws(int period);

// The draws from DrawIndex `first` on, at most `count` of them, with the count of all.
UserDrawRun FigureDrawRun(int first, int count);

// The newest DrawIndex of the record; fails (not a usage error) when the record holds no draw,
// since then no index could be picked at all.
int NewestDrawIndex(const DrawRecord& record);
int NewestDrawIndex(int totalDraws);

// --card C, required, bound to `text`.
void AddCardOption(CLI::App& command, std::string& text);
/* throws UsageError unless `text` is 1..52 */
int ParseCard(const std::string& text);

// --period P, required, bound to `text`: P = 1..kPeriods for the periods of the two-year window,
// or 1..kAllDrawsPeriod with every draw since the first as the last.
void AddPeriodOption(CLI::App& command, std::string& text, int highest);
/* throws UsageError unless `text` is 1..highest */
int ParsePeriod(const std::string& text, int highest);

}  // namespace tarvex
