// frequency --period P: how often each card was drawn in one period of the two-year window.
#include "core/analyses/frequency.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "cli/commands/commands.h"
#include "cli/commands/figure_arguments.h"
#include "core/history/draw_history.h"
#include "core/history/record_csv.h"

namespace tarvex {

CommandCheck DefineFrequency(CLI::App& command) {
    auto period = std::make_shared<std::string>();
    AddPeriodOption(command, *period, kPeriods);
    return [period] {
        const int p = ParsePeriod(*period, kPeriods);
        return CommandRun([p](CsvWriter& csv) {
            const FrequencyFigures f = Frequencies(FigureWindowDraws().Window(), p);
            csv.Row({"card", "name", "count"});
            for (int c = 1; c <= kDeckSize; ++c) csv.Row({c, CardName(c), f.counts[c]});
        });
    };
}

}  // namespace tarvex
