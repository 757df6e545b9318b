// chart --upto N: how often each card was drawn from the first draw up to DrawIndex N.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/commands/commands.h"
#include "cli/commands/figure_arguments.h"
#include "core/archive/frequency_chart.h"

namespace tarvex {

CommandCheck DefineChart(CLI::App& command) {
    auto upto = std::make_shared<std::string>();
    command
        .add_option("--upto", *upto,
                    "N = 0..the newest DrawIndex: the last draw counted (0 is January 2, 1993)")
        ->type_name("N")
        ->required();
    return [upto] {
        // The range of N is the record's, so the record is read before any row is written.
        auto record = FigureRecord();
        const int last = ParseWholeNumber(*upto, "upto", 0, NewestDrawIndex(*record));
        return CommandRun([record, last](CsvWriter& csv) {
            const FrequencyChartFigures f = FrequencyChart(*record, last);
            csv.Row({"card", "name", "count"});
            for (int c = 1; c <= kDeckSize; ++c) csv.Row({c, CardName(c), f.counts[c]});
        });
    };
}

}  // namespace tarvex
