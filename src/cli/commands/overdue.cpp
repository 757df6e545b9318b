// overdue: every card's rating on the 'OVERDUE' chart and its grade as read on the chart.
#include "core/analyses/overdue.h"

#include <CLI/CLI.hpp>

#include "cli/commands/commands.h"
#include "cli/commands/figure_arguments.h"

namespace tarvex {

namespace {

constexpr int kRatingDecimals = 4;
constexpr int kGradeDecimals = 1;

}  // namespace

CommandCheck DefineOverdue(CLI::App&) {
    return [] {
        return CommandRun([](CsvWriter& csv) {
            const OverdueFigures f = Overdue(FigureWindowDraws().Window());
            csv.Row({"card", "name", "rating", "grade"});
            for (int c = 1; c <= kDeckSize; ++c) {
                csv.Row({c, CardName(c), FixedText(f.rating[c], kRatingDecimals, 0),
                         FixedText(OverdueGrade(f.barHeight[c]), kGradeDecimals, 0)});
            }
        });
    };
}

}  // namespace tarvex
