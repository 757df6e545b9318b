// backtest [--window W]: the program's own ideas of the next draw (hot, cold, overdue, trend,
// skipping) and a random pick, each tried on every draw it could have predicted.
#include "core/analyses/backtest.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "cli/commands/commands.h"
#include "cli/commands/figure_arguments.h"
#include "core/analyses/chance.h"
#include "core/analyses/chart_parts.h"

namespace tarvex {

namespace {

// Printed below the options in the command's help. The text describes what Backtest computes and
// is not built from it, so a rule changed there has to be changed here by hand.
constexpr const char* kBacktestRules =
    "For every draw from DrawIndex W on, each rule picks five cards from the W draws before it\n"
    "(ties to the lower code); hits counts the picked cards the draw held, expected = draws x\n"
    "25/52, and p is twice the smaller tail of the exact law of hits under random draws (a\n"
    "Hypergeometric(52, 5, 5) a draw, independent, since each draw is new to its five).\n"
    "  hot, cold: the five most and least often drawn.\n"
    "  overdue: the five highest 'OVERDUE' ratings of a record of those W draws (under 208, the\n"
    "    older spans are empty, which moves every rating alike).\n"
    "  trend: the five highest regression factors over the W draws.\n"
    "  skipping: the five whose skipping table over the W draws gives the highest chance now:\n"
    "    of the finished gaps at least as long as the draws since the card was last drawn, the\n"
    "    share that ended there.\n"
    "  random: five cards at random, from a fixed seed.";

}  // namespace

CommandCheck DefineBacktest(CLI::App& command) {
    // The parse writes into this string after the function has returned, so the check keeps a
    // share of it. Without --window the default stays in place and goes through the same parsing
    // as a given value.
    auto window = std::make_shared<std::string>(std::to_string(kDefaultBacktestWindow));
    command
        .add_option("--window", *window,
                    "W = 208, 104, 52, 26 or 12: the draws each rule looks back over, 208 unless "
                    "given")
        ->type_name("W");
    command.footer(kBacktestRules);
    return [window] {
        int w = 0;
        try {
            // A word or a number out of range must not end in the general message about ranges:
            // "abc" and "100" are both refused with the list of the five windows.
            w = ParseWholeNumber(*window, "window", 1, kDefaultBacktestWindow);
        } catch (const UsageError&) {
            w = 0;  // refused below, with the values it may take
        }
        if (!IsBacktestWindow(w)) {
            throw UsageError("bad window " + Quoted(*window) + ": expected 208, 104, 52, 26 or 12");
        }
        // Read in the check and not in the run, so a record that cannot be read stops the command
        // before its header row is out.
        auto record = FigureRecord();
        return CommandRun([record, w](CsvWriter& csv) {
            csv.Row({"rule", "draws", "hits", "expected", "p"});
            // The whole archive goes in: W sets how far back a rule looks, not how many draws it
            // is tried on.
            for (const BacktestRule& r : Backtest(record->History().archive, w)) {
                // The expectation arrives as a numerator over the 52 cards and is divided only
                // here: 104 draws expect 104 x 25 / 52 = 50 hits.
                csv.Row({r.rule, r.draws, r.hits,
                         RoundedFraction(r.expectedNumerator, kDeckSize, kHitsExpectedDecimals),
                         FixedText(r.p, kHitsPDecimals, 0)});
            }
        });
    };
}

}  // namespace tarvex
