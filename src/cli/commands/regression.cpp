// regression --card C: the texts of the regression analyzer's five period rows for one card.
#include "core/analyses/regression.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string_view>

#include "cli/commands/commands.h"
#include "cli/commands/figure_arguments.h"

namespace tarvex {

namespace {

// A text of the screen without its padding and its brackets: "{ 0.130%}" becomes "0.130".
std::string_view Unpadded(std::string_view text, std::string_view open = {},
                          std::string_view close = {}) {
    if (text.starts_with(open)) text.remove_prefix(open.size());
    if (text.ends_with(close)) text.remove_suffix(close.size());
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

CommandCheck DefineRegression(CLI::App& command) {
    auto card = std::make_shared<std::string>();
    AddCardOption(command, *card);
    return [card] {
        const int c = ParseCard(*card);
        return CommandRun([c](CsvWriter& csv) {
            const RegressionFigures f = Regression(FigureWindowDraws().Window(), c);
            csv.Row({"period", "factor", "correlation", "percent", "frequency"});
            for (const RegressionPeriod& p : f.periods) {
                csv.Row({p.period, Unpadded(p.factor), Unpadded(p.correlationText),
                         Unpadded(p.percent, "{", "%}"), Unpadded(p.frequency, {}, "%")});
            }
        });
    };
}

}  // namespace tarvex
