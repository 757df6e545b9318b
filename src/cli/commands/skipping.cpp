// skipping --card C --period P: how often each gap between two draws of the card occurred.
#include "core/analyses/skipping.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "cli/commands/commands.h"
#include "cli/commands/figure_arguments.h"

namespace tarvex {

namespace {

struct SkippingArguments {
    std::string card;
    std::string period;
};

}  // namespace

CommandCheck DefineSkipping(CLI::App& command) {
    auto args = std::make_shared<SkippingArguments>();
    AddCardOption(command, args->card);
    AddPeriodOption(command, args->period, kAllDrawsPeriod);
    return [args] {
        const int tested = ParseCard(args->card);
        const int p = ParsePeriod(args->period, kAllDrawsPeriod);
        return CommandRun([tested, p](CsvWriter& csv) {
            const GapCounts counts = SkippingGaps(FigureRecord()->History().archive, tested, p);
            csv.Row({"gap", "count"});
            // The last gap, kLongGapCell, stands for every gap of that many draws or more.
            for (int gap = 0; gap < kGapCells; ++gap) csv.Row({gap, counts[gap]});
        });
    };
}

}  // namespace tarvex
