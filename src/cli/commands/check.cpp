// check A,B,C,D,E --period P [--summary | --total]: a ticket of five cards against every draw of a
// period, how many draws matched 0..5 of its cards against what pure chance gives, or all its
// matches together against their exact law.
#include <CLI/CLI.hpp>
#include <memory>
#include <string_view>

#include "cli/commands/commands.h"
#include "cli/commands/figure_arguments.h"
#include "core/analyses/chance.h"
#include "core/analyses/chart_parts.h"
#include "core/history/calendar.h"
#include "core/history/command_line.h"

namespace tarvex {

namespace {

// Bound to the options during the parse and shared with the check. The run copies the two flags
// and gets the ticket and the period as parsed values.
struct CheckArguments {
    std::string ticket;
    std::string period;
    bool summary = false;
    bool total = false;
};

// Five different card codes separated by commas, nothing else.
Draw ParseTicket(const std::string& text) {
    // A CardsError is turned into a UsageError, so that a bad ticket counts as a bad command line
    // and not as work that failed.
    try {
        return ParseCards(text);
    } catch (const CardsError&) {
        throw UsageError("bad ticket " + Quoted(text) +
                         ": expected five different cards 1..52 separated by commas");
    }
}

}  // namespace

// The check settles the ticket and the period and reads the draws; the run then writes one of
// three tables, each with its own header: the total, the summary, or a row for every draw.
CommandCheck DefineCheck(CLI::App& command) {
    auto args = std::make_shared<CheckArguments>();
    command.add_option("TICKET", args->ticket, "A,B,C,D,E: five different cards 1..52")
        ->type_name("A,B,C,D,E")
        ->required();
    AddPeriodOption(command, args->period, kAllDrawsPeriod);
    command.add_flag("--summary", args->summary,
                     "matches,draws,expected: the draws that matched 0..5 cards, and pure chance");
    command.add_flag("--total", args->total,
                     "draws,matches,expected,p: all the matches together against their exact law, "
                     "a Hypergeometric(52, 5, 5) a draw (p twice the smaller tail)");
    return [args] {
        // The arguments are all judged before the record is read, so a bad command line is
        // reported even when the record could not be read.
        if (args->summary && args->total)
            throw UsageError("--summary and --total exclude each other");
        const Draw ticket = ParseTicket(args->ticket);
        const int p = ParsePeriod(args->period, kAllDrawsPeriod);
        PeriodReading reading = FigurePeriodDraws(p);
        std::shared_ptr<const std::vector<Draw>> read = std::move(reading.draws);
        // The count of the whole record, which can be larger than the number of draws read. The
        // run needs it to turn a place in the period into a DrawIndex.
        const int total = reading.totalDraws;
        return CommandRun([read, ticket, p, total, summary = args->summary,
                           together = args->total](CsvWriter& csv) {
            const auto draws = PeriodDraws(*read, p);
            if (together) {
                // Five cards against five out of 52 match 25/52 of a card a draw on average, so
                // 208 draws expect 100 matches.
                const MatchTotal t = TicketTotal(draws, ticket);
                csv.Row({"draws", "matches", "expected", "p"});
                csv.Row({t.draws, t.matches,
                         RoundedFraction(t.expectedNumerator, kCardShareDenominator,
                                         kMatchesExpectedDecimals),
                         FixedText(t.p, kTotalPDecimals, 0)});
                return;
            }
            if (summary) {
                csv.Row({"matches", "draws", "expected"});
                // A draw matches exactly one number of cards from 0 to 5, so the draws column adds
                // up to the draws of the period, and so does the expected column apart from
                // rounding.
                for (const MatchCount& m : TicketSummary(draws, ticket)) {
                    csv.Row({m.matches, m.draws,
                             RoundedFraction(m.expectedNumerator, kTicketDenominator,
                                             kMatchesExpectedDecimals)});
                }
                return;
            }
            csv.Row({"index", "date", "matches"});
            const std::vector<int> matches = TicketMatches(draws, ticket);
            // The period is the newest end of the record, so its first index is the total less its
            // length. With 1000 draws in the record and the 12 of period 5, the rows run from 988
            // to 999.
            const int first = total - static_cast<int>(draws.size());
            // Entry i of matches belongs to draw i of the period, oldest first, so one counter
            // gives both the index and the matches.
            for (std::size_t i = 0; i < matches.size(); ++i) {
                const int index = first + static_cast<int>(i);
                csv.Row({index, DrawDateText(index), matches[i]});
            }
        });
    };
}

}  // namespace tarvex
