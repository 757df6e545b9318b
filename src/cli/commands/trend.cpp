// trend --card C --from N: the trend graph's line of one card from DrawIndex N on, draw by draw.
#include <CLI/CLI.hpp>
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
        // The range of N is the record's, so the record is read before any row is written.
        auto record = FigureRecord();
        const int first = ParseWholeNumber(args->from, "from", 0, NewestDrawIndex(*record));
        return CommandRun([record, tested, first](CsvWriter& csv) {
            const TrendGraphFigures g = TrendGraph(*record, first, tested);
            csv.Row({"index", "drawn", "row"});
            for (const TrendPoint& p : g.points) csv.Row({p.drawIndex, p.drawn ? 1 : 0, p.y});
        });
    };
}

}  // namespace tarvex
