// chance --period P [--whole | --card C]: the counts of a period set against pure chance, card by
// card (with Holm's adjustment over the family), all 52 together (both tails), or the companions
// of one card.
#include "core/analyses/chance.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "cli/commands/commands.h"
#include "cli/commands/figure_arguments.h"
#include "core/analyses/chart_parts.h"

namespace tarvex {

namespace {

constexpr int kExpectedDecimals = 2;
constexpr int kPDecimals = 4;
constexpr int kStatisticDecimals = 3;

// What the parse fills in. The two texts are turned into numbers by the check, so a bad one gets
// this program's own message.
struct ChanceArguments {
    std::string period;
    std::string card;
    bool whole = false;
};

// The row shape of both card lists. The chance and its adjusted p come from two separate arrays,
// so the caller has to index both with the same card code.
void CardRow(CsvWriter& csv, int card, const CountChance& chance, double adjusted) {
    csv.Row({card, CardName(card), chance.count, ExpectedText(chance, kExpectedDecimals),
             FixedText(chance.p, kPDecimals, 0), FixedText(adjusted, kPDecimals, 0)});
}

}  // namespace

CommandCheck DefineChance(CLI::App& command) {
    auto args = std::make_shared<ChanceArguments>();
    AddPeriodOption(command, args->period, kAllDrawsPeriod);
    // Given at all, even empty, --card asks for the companions.
    const CLI::Option* card =
        command
            .add_option("--card", args->card,
                        "C = 1..52: the companions of this card, against binomial(drawn, 4/51); "
                        "adjusted over the 51")
            ->type_name("C");
    command.add_flag("--whole", args->whole,
                     "one row for all 52 counts together: the chi-square statistic, 51 df; p the "
                     "upper tail (this uneven or more), p_even the lower (this even or more)");
    return [args, card] {
        const int p = ParsePeriod(args->period, kAllDrawsPeriod);
        // Asks whether the option was given, not whether its text is empty. An empty --card
        // therefore reaches ParseCard and is refused, where a test of the text would quietly write
        // the table of all cards.
        const bool companions = card->count() > 0;
        if (companions && args->whole) throw UsageError("--card and --whole exclude each other");
        // Card codes start at 1, so 0 can tell the run that no card is tested.
        const int tested = companions ? ParseCard(args->card) : 0;
        const std::shared_ptr<const std::vector<Draw>> read = FigurePeriodDraws(p).draws;
        // Called only for the exception it throws on an empty record; the index itself is dropped.
        NewestDrawIndex(static_cast<int>(read->size()));  // without a draw there is no figure
        return CommandRun([read, p, tested, whole = args->whole](CsvWriter& csv) {
            // For periods 1..5 the reading holds up to 208 draws whatever the period, so it still
            // has to be cut: period 3 keeps the newest 52 of them.
            const auto draws = PeriodDraws(*read, p);
            if (whole) {
                const WholeChance w = WholeCountChance(draws);
                // Each form has columns of its own, so the header is written inside the branch
                // that is taken.
                csv.Row({"draws", "statistic", "df", "p", "p_even"});
                csv.Row({w.draws, FixedText(w.statistic, kStatisticDecimals, 0), w.degreesOfFreedom,
                         FixedText(w.p, kPDecimals, 0), FixedText(w.pEven, kPDecimals, 0)});
                return;
            }
            csv.Row({"card", "name", "count", "expected", "p", "adjusted"});
            if (tested != 0) {
                const CompanionChances f = CompanionCountChances(draws, tested);
                for (int c = 1; c <= kDeckSize; ++c) {
                    // The tested card is no companion of itself. Leaving it out gives 51 rows, the
                    // same 51 the adjustment is made over.
                    if (c != tested) CardRow(csv, c, f.cards[c], f.adjusted[c]);
                }
                return;
            }
            const CardChances f = CardCountChances(draws);
            for (int c = 1; c <= kDeckSize; ++c) CardRow(csv, c, f.cards[c], f.adjusted[c]);
        });
    };
}

}  // namespace tarvex
