// randomness --period P [--blocks B]: tests of whether the draws of a period look like random
// draws, one row a test.
#include "core/analyses/randomness.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "cli/commands/commands.h"
#include "cli/commands/figure_arguments.h"
#include "core/analyses/chance.h"
#include "core/analyses/chart_parts.h"

namespace tarvex {

namespace {

// Printed below the options in the command's help. Its numbers, such as the shufflings, the
// classes and the lags, are written out by hand and must follow any change to the tests. Two
// examples of its block rules: 10 draws in 4 blocks start at 0, 2, 5 and 7, so the blocks hold 2,
// 3, 2 and 3 draws; and 26 draws give a card 2.5 expected draws, enough for the chi-square law
// with 2 blocks but not with 4.
constexpr const char* kTestMethods =
    "Each row: the test, its statistic, the degrees of freedom of the chi-square law its p is\n"
    "read from (empty when p comes from another law), and p, the chance of a statistic at least\n"
    "this far out under random draws of five different cards out of 52.\n"
    "  counts uneven, counts too even: T = (51/47) sum (count - E)^2 / E over the 52 cards (the\n"
    "    statistic of chance --whole), chi-squared with 51 df, upper and lower tail.\n"
    "  blocks uneven, blocks too even: the draws in B consecutive blocks (block b from 0 holds\n"
    "    draws floor(b n/B) to floor((b+1) n/B) - 1 of the period, oldest first); S = (51/47)\n"
    "    sum (O - E)^2 / E over the 52 x B counts, E = the card's count over the period x the\n"
    "    block's share of the draws; chi-squared with 51 (B - 1) df, upper and lower tail, while\n"
    "    a card expects a draw or more a block (n 5/52 >= B); below that, both tails from the\n"
    "    shufflings below (df empty), the chi-square law being far off there.\n"
    "  overlap lag L (L = 1..4): the cards draw k shares with draw k + L, summed; exact law: the\n"
    "    sum of n - L independent Hypergeometric(52, 5, 5); p twice the smaller tail.\n"
    "  runs: each card's runs of drawn and not drawn draws R against Wald-Wolfowitz's mean and\n"
    "    variance given its count, sum ((R - mean) / sd)^2; p: the share of 10,000 shufflings of\n"
    "    the period's draws (fixed seed) with a statistic at least as large, (1 + k) / 10,001,\n"
    "    within 0.01 of the exact p (two standard errors).\n"
    "  gaps: the finished gaps between each card's draws (the open gap at the end is not a gap)\n"
    "    in classes 0..29 and 30 or more, Pearson's sum against Geometric(5/52); p from the same\n"
    "    shufflings, upper tail.\n"
    "  sum, odd/even, suits: each draw's sum of codes (exact law counted over the C(52,5) sets;\n"
    "    up to 10 classes of about equal chance), its number of odd codes (hypergeometric), its\n"
    "    suits' pattern 5, 4-1, 3-2, 3-1-1, 2-2-1, 2-1-1-1 (multivariate hypergeometric);\n"
    "    neighbouring classes joined until each expects 5 draws; Pearson's sum, chi-squared with\n"
    "    classes - 1 df (an approximation); fewer than two classes (a short period) is no test,\n"
    "    and p is 1.";

struct RandomnessArguments {
    std::string period;
    // The default is kept as text, so it takes the same way through ParseWholeNumber as a value
    // from the command line.
    std::string blocks = std::to_string(kDefaultBlocks);
};

}  // namespace

// Everything that can be refused is refused in the check: first the two arguments, then an empty
// record, then a period too short for its blocks. The run is left with the tests and their rows.
CommandCheck DefineRandomness(CLI::App& command) {
    auto args = std::make_shared<RandomnessArguments>();
    AddPeriodOption(command, args->period, kAllDrawsPeriod);
    command
        .add_option("--blocks", args->blocks,
                    "B = 2..12: the blocks the period's draws are cut into over time, 4 unless "
                    "given")
        ->type_name("B");
    command.footer(kTestMethods);
    return [args] {
        const int p = ParsePeriod(args->period, kAllDrawsPeriod);
        const int blocks = ParseWholeNumber(args->blocks, "blocks", kFewestBlocks, kMostBlocks);
        // Read once, here: the checks below and the later run work on the same draws, even if the
        // stored record changes in between.
        PeriodReading reading = FigurePeriodDraws(p);
        std::shared_ptr<const std::vector<Draw>> read = std::move(reading.draws);
        const int total = reading.totalDraws;
        // Called for its exception alone, and before the block check, which would also stop an
        // empty record but would describe it as a short period.
        NewestDrawIndex(total);  // a record without a draw has nothing to test
        const auto draws = PeriodDraws(*read, p);
        // Fewer draws than blocks would leave a block empty: with 3 draws in 4 blocks, block 0
        // would end at floor(3/4) - 1 = -1. Its expected counts would be 0, and the statistic
        // divides by them. Exactly as many draws as blocks is allowed, one draw a block.
        if (static_cast<int>(draws.size()) < blocks) {
            // A CommandFailure and not a UsageError, because both arguments are good in
            // themselves; it is the record that is too short for them.
            throw CommandFailure("the period holds " + std::to_string(draws.size()) +
                                 " draws, fewer than the " + std::to_string(blocks) + " blocks");
        }
        // The run holds its own share of the draws, since the check's local variables are gone by
        // the time it starts.
        return CommandRun([read, p, blocks](CsvWriter& csv) {
            // Cut again from the shared vector instead of capturing the check's `draws`, so the
            // run depends only on what it owns.
            const auto period = PeriodDraws(*read, p);
            csv.Row({"test", "statistic", "df", "p"});
            for (const RandomnessTest& t : RandomnessTests(period, blocks)) {
                // The df field is left empty when the test reports no degrees of freedom, which
                // tells a reader that p was not read from a chi-square law; a 0 there would look
                // like a real value.
                csv.Row({t.test, FixedText(t.statistic, kTestStatisticDecimals, 0),
                         t.degreesOfFreedom > 0 ? std::to_string(t.degreesOfFreedom) : "",
                         FixedText(t.p, kTestPDecimals, 0)});
            }
        });
    };
}

}  // namespace tarvex
