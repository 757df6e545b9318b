// check A,B,C,D,E --period P [--summary]: a ticket of five cards against every draw of a period,
// or how many draws matched 0..5 of its cards against what pure chance gives.
#include <CLI/CLI.hpp>
#include <memory>
#include <string_view>

#include "cli/commands/commands.h"
#include "cli/commands/figure_arguments.h"
#include "core/analyses/chance.h"
#include "core/history/calendar.h"

namespace tarvex {

namespace {

constexpr int kMatchesExpectedDecimals = 2;

struct CheckArguments {
    std::string ticket;
    std::string period;
    bool summary = false;
};

// Five different card codes separated by commas, nothing else.
Draw ParseTicket(const std::string& text) {
    const std::string reason =
        "bad ticket " + Quoted(text) + ": expected five different cards 1..52 separated by commas";
    Draw ticket = kNoDraw;
    std::size_t start = 0;
    for (int i = 0; i < kTicketCards; ++i) {
        const std::size_t comma = text.find(',', start);
        const bool last = i == kTicketCards - 1;
        if (last != (comma == std::string::npos)) throw UsageError(reason);
        const std::string_view field =
            std::string_view(text).substr(start, last ? std::string::npos : comma - start);
        int card = 0;
        try {
            card = ParseWholeNumber(field, "card", 1, kDeckSize);
        } catch (const UsageError&) {
            throw UsageError(reason);
        }
        if (DrawHas(ticket, card)) throw UsageError(reason);
        ticket[static_cast<std::size_t>(i)] = static_cast<CardCode>(card);
        start = comma + 1;
    }
    return ticket;
}

}  // namespace

CommandCheck DefineCheck(CLI::App& command) {
    auto args = std::make_shared<CheckArguments>();
    command.add_option("TICKET", args->ticket, "A,B,C,D,E: five different cards 1..52")
        ->type_name("A,B,C,D,E")
        ->required();
    AddPeriodOption(command, args->period, kAllDrawsPeriod);
    command.add_flag("--summary", args->summary,
                     "matches,draws,expected: the draws that matched 0..5 cards, and pure chance");
    return [args] {
        const Draw ticket = ParseTicket(args->ticket);
        const int p = ParsePeriod(args->period, kAllDrawsPeriod);
        // Periods 1..5 take the newest 208 draws alone, period 6 every draw.
        std::shared_ptr<const std::vector<Draw>> read;
        int total = 0;
        if (p == kAllDrawsPeriod) {
            auto record = FigureRecord();
            read = std::shared_ptr<const std::vector<Draw>>(record, &record->History().archive);
            total = record->TotalDraws();
        } else {
            WindowDraws window = FigureWindowDraws();
            total = window.totalDraws;
            read = std::make_shared<const std::vector<Draw>>(std::move(window.draws));
        }
        return CommandRun([read, ticket, p, total, summary = args->summary](CsvWriter& csv) {
            const auto draws = PeriodDraws(*read, p);
            if (summary) {
                csv.Row({"matches", "draws", "expected"});
                for (const MatchCount& m : TicketSummary(draws, ticket)) {
                    csv.Row({m.matches, m.draws,
                             RoundedFraction(m.expectedNumerator, kTicketDenominator,
                                             kMatchesExpectedDecimals)});
                }
                return;
            }
            csv.Row({"index", "date", "matches"});
            const std::vector<int> matches = TicketMatches(draws, ticket);
            const int first = total - static_cast<int>(draws.size());
            for (std::size_t i = 0; i < matches.size(); ++i) {
                const int index = first + static_cast<int>(i);
                csv.Row({index, DrawDateText(index), matches[i]});
            }
        });
    };
}

}  // namespace tarvex
