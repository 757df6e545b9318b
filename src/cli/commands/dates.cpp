// dates FIRST LAST: the date of every draw index in a range, past the record too.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/commands/commands.h"
#include "core/history/calendar.h"

namespace tarvex {

namespace {

// The upper bound for both ends, which also keeps the output to 100,000 rows at most. The help
// texts repeat the number by hand.
constexpr int kLastDatedIndex = 99999;

struct DatesArguments {
    std::string first;
    std::string last;
};

}  // namespace

// Works from the calendar alone and never opens the record, so indexes with no draw yet get a date
// too.
CommandCheck DefineDates(CLI::App& command) {
    auto args = std::make_shared<DatesArguments>();
    command.add_option("FIRST", args->first, "first draw index, 0..99999")
        ->type_name("NUMBER")
        ->required();
    command.add_option("LAST", args->last, "last draw index, FIRST..99999")
        ->type_name("NUMBER")
        ->required();
    return [args] {
        const int first = ParseWholeNumber(args->first, "FIRST", 0, kLastDatedIndex);
        // Checked from 0 and not from FIRST, so that "10 5" reaches the message below that quotes
        // both ends.
        const int last = ParseWholeNumber(args->last, "LAST", 0, kLastDatedIndex);
        if (last < first) {
            throw UsageError("LAST " + Quoted(args->last) + " is before FIRST " +
                             Quoted(args->first));
        }
        return CommandRun([first, last](CsvWriter& csv) {
            csv.Row({"index", "date"});
            // Both ends are included: "7 7" writes one row.
            for (int i = first; i <= last; ++i) csv.Row({i, DrawDateText(i)});
        });
    };
}

}  // namespace tarvex
