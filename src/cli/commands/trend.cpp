// trend --card C --from N: the trend graph's line of one card from DrawIndex N on, draw by draw.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>

#include "cli/commands/commands.h"
#include "cli/commands/figure_arguments.h"
#include "core/archive/trend_graph.h"

namespace tarvex {

namespace {

struct TrendArguments {
    std::string card;
    std::string from;
};

}  // namespace

CommandCheck DefineTrend(CLI::App& command) {
    auto args = std::make_shared<TrendArguments>();
    AddCardOption(command, args->card);
    command
        .add_option("--from", args->from,
                    "N = 0..the newest DrawIndex: the first draw of the graph, which shows at "
                    "most 600")
        ->type_name("N")
        ->required();
    return [args] {
        const int tested = ParseCard(args->card);
        // The range of N is the record's, so the record is read before any row is written: the
        // draws the graph shows, and the count of all. An N that is no index reads none, and is
        // then refused against the count.
        int wanted = -1;
        try {
            wanted = ParseWholeNumber(args->from, "from", 0, kMaxDraws - 1);
        } catch (const UsageError&) {
        }
        auto run = std::make_shared<const UserDrawRun>(
            FigureDrawRun(std::max(wanted, 0), wanted < 0 ? 0 : kTrendMaxDraws));
        const int first = ParseWholeNumber(args->from, "from", 0, NewestDrawIndex(run->totalDraws));
        return CommandRun([run, tested, first](CsvWriter& csv) {
            const TrendGraphFigures g =
                TrendGraph(run->draws, run->firstIndex, run->totalDraws, first, tested);
            csv.Row({"index", "drawn", "row"});
            for (const TrendPoint& p : g.points) csv.Row({p.drawIndex, p.drawn ? 1 : 0, p.y});
        });
    };
}

}  // namespace tarvex
