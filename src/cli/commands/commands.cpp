/*
 * Joins the separate command files into one constant table and hands it out as a span. An entry
 * ties the word typed by the user and its summary to the function that adds the arguments and
 * returns the check. Nothing is built or run here: a caller walks the span and calls define on a
 * subcommand for each entry.
 */
#include "cli/commands/commands.h"

namespace tarvex {

namespace {

// The name and the summary have the same type, so swapping them would still compile. Column names
// in a summary are plain text: when a command's header row changes, its entry has to follow by
// hand.
constexpr CommandDefinition kCommands[] = {
    {"dates", "index,date for every draw index FIRST..LAST", DefineDates},
    {"record", "index,date,card1..card5 for every draw of your record", DefineRecord},
    {"frequency", "card,name,count over one period of the two-year window", DefineFrequency},
    {"regression", "period,factor,correlation,percent,frequency of one card, periods 1..5",
     DefineRegression},
    {"conjunction", "card,name,count: draws of one period shared with the tested card",
     DefineConjunction},
    {"overdue", "card,name,rating,grade of the 'OVERDUE' chart", DefineOverdue},
    {"skipping", "gap,count: the gaps between one card's draws over one period", DefineSkipping},
    {"chance", "card,name,count,expected,p,adjusted: one period's counts against pure chance",
     DefineChance},
    {"check", "index,date,matches: a ticket of five cards against one period's draws", DefineCheck},
    {"randomness", "test,statistic,df,p: one period's draws against random draws, test by test",
     DefineRandomness},
    {"backtest", "rule,draws,hits,expected,p: the program's ideas of the next draw, tried",
     DefineBacktest},
    {"chart", "card,name,count from the first draw up to DrawIndex N", DefineChart},
    {"trend", "index,drawn,row of one card's trend graph from DrawIndex N on", DefineTrend},
    {"export", "writes your record to FILE as CSV, to back it up", DefineExport},
    {"import", "adds or changes draws from a CSV FILE, all of them or none", DefineImport},
    {"history", "every change made to your record, oldest first", DefineHistory},
    {"undo", "reverses the newest change to your record", DefineUndo},
};

}  // namespace

// The span points into a constant table of static lifetime, so a caller may keep it as long as it
// likes.
std::span<const CommandDefinition> CliCommands() { return kCommands; }

}  // namespace tarvex
