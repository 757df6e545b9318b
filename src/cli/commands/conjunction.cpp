// conjunction --card C --period P: for every card, the draws of the period it shares with the
// tested card; for the tested card itself, the draws of the period that hold it.
#include "core/analyses/conjunction.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "cli/commands/commands.h"
#include "cli/commands/figure_arguments.h"

namespace tarvex {

namespace {

struct ConjunctionArguments {
    std::string card;
    std::string period;
};

}  // namespace

CommandCheck DefineConjunction(CLI::App& command) {
    auto args = std::make_shared<ConjunctionArguments>();
    AddCardOption(command, args->card);
    AddPeriodOption(command, args->period, kPeriods);
    return [args] {
        const int tested = ParseCard(args->card);
        const int p = ParsePeriod(args->period, kPeriods);
        return CommandRun([tested, p](CsvWriter& csv) {
            const ConjunctionFigures f = Conjunction(FigureWindowDraws().Window(), tested, p);
            csv.Row({"card", "name", "count"});
            for (int c = 1; c <= kDeckSize; ++c) {
                // The chart leaves the tested card's own count at 0; its row gives "Drawn:".
                csv.Row({c, CardName(c), c == tested ? f.drawn : f.counts[c]});
            }
        });
    };
}

}  // namespace tarvex
