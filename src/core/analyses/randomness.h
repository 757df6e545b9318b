// Tests of whether the draws of a period look like random draws of five different cards out of
// 52, one after the other: the counts, the counts over time, the cards shared between draws, the
// runs and gaps of each card, and what a draw holds (the sum of its codes, its odd codes, its
// suits). Each gives a statistic and the chance of one at least as far out under random draws.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/history/cards.h"

namespace tarvex {

inline constexpr int kDefaultBlocks = 4;
inline constexpr int kFewestBlocks = 2;
inline constexpr int kMostBlocks = 12;  // the shortest period holds 12 draws
inline constexpr int kOverlapLags = 4;  // lags 1..4
inline constexpr int kRandomnessShuffles = 10000;
inline constexpr std::uint64_t kRandomnessSeed = 0x5EED1993;
inline constexpr int kFewestExpected = 5;  // a class of a chi-square test expects at least this
inline constexpr int kSumClasses = 10;     // the sums are put in at most this many classes
inline constexpr int kLongGapClass = 30;   // the gaps' classes: 0..29, then 30 and more

// A test's statistic and p are printed with these decimals, wherever they are shown.
inline constexpr int kTestStatisticDecimals = 3;
inline constexpr int kTestPDecimals = 4;

struct RandomnessTest {
    std::string test;  // "counts uneven", "blocks too even", "overlap lag 2", ...
    double statistic = 0;
    int degreesOfFreedom = 0;  // of the chi-square law the p is read from; 0: another law
    double p = 1;
};

// The tests, in this order (n draws of the period, oldest first):
// - "counts uneven", "counts too even": T = (51/47) sum (count - E)^2 / E over the 52 cards, the
//   statistic of WholeCountChance, upper and lower tail of chi-squared with 51 df.
// - "blocks uneven", "blocks too even": the draws in `blocks` consecutive blocks (block b, from 0,
//   holds draws floor(b n / B) to floor((b + 1) n / B) - 1), a 52 x B table of counts, S = (51/47)
//   sum (O - E)^2 / E with E = the card's count over the period x the block's share of the draws,
//   chi-squared with 51 (B - 1) df, upper and lower tail (an approximation, sound while a card
//   expects a draw or more a block; below that, both tails from the shufflings, as
//   BlockCountChance says).
// - "overlap lag L", L = 1..4: the cards draw k shares with draw k + L, summed over k, against its
//   exact law, the sum of n - L independent Hypergeometric(52, 5, 5); twice the smaller tail.
// - "runs": for each card drawn in some but not all draws, its runs of drawn and not drawn draws R
//   against Wald-Wolfowitz's mean and variance given its count, the statistic sum ((R - mean) /
//   sd)^2; p the share of `shuffles` shufflings of the period's draws (a fixed seed) with a
//   statistic at least as large, (1 + those) / (1 + shuffles): an error of at most 0.01 (two
//   standard errors) with 10,000. (The runs summed over the cards are 52 + 10 (n - 1) - 2 times the
//   cards shared at lag 1, so their sum would only repeat that test.)
// - "gaps": the finished gaps between the draws of each card (the open gap at the end is not a
//   gap), put together in classes 0..29 and 30 or more, against Geometric(5/52): Pearson's sum
//   (O - E)^2 / E; p from the same shufflings, the upper tail.
// - "sum", "odd/even", "suits": what each draw holds against its exact law (the sum of the five
//   codes, by counting the C(52, 5) sets; how many of the five codes are odd; the suits' pattern,
//   5, 4-1, 3-2, 3-1-1, 2-2-1 or 2-1-1-1, multivariate hypergeometric): the draws counted in
//   classes (the sums in up to 10 classes of about equal chance), neighbouring classes joined until
//   each expects at least 5 draws, Pearson's sum, chi-squared with classes - 1 df (an
//   approximation); fewer than two classes (a short period) is no test, p 1.
// More blocks than draws leave the blocks test undone (p 1).
/* periodDraws not empty, kFewestBlocks <= blocks, shuffles >= 1 */
std::vector<RandomnessTest> RandomnessTests(std::span<const Draw> periodDraws, int blocks,
                                            int shuffles = kRandomnessShuffles);

// The blocks statistic S alone, with both its tails: p the upper (this uneven or more), pEven the
// lower (this even or more). From the chi-square law when a card expects at least one draw a
// block (n 5/52 >= B); below that the law is far from chi-square (over 12 draws in 4 blocks a
// quarter of random records would look too even at p < 0.001), and both tails come from
// `shuffles` shufflings of the draws instead, which keep each card's count, as S does; df is then
// 0.
struct BlocksChance {
    double statistic = 0;
    int degreesOfFreedom = 0;
    double p = 1;
    double pEven = 1;
};
bool BlocksByChiSquare(int draws, int blocks);
// Fewer draws than blocks is no test: statistic 0, df 0, both p 1.
/* kFewestBlocks <= blocks, shuffles >= 1 */
BlocksChance BlockCountChance(std::span<const Draw> periodDraws, int blocks,
                              int shuffles = kRandomnessShuffles);

// P(S = s) for the sum S of the five codes of a random draw: mass[s - 15], s = 15..250.
std::span<const double> CodeSumLaw();

}  // namespace tarvex
