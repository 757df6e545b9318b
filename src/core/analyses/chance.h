// The figures set against pure chance: under draws of five different cards out of 52 at random,
// how many times a card would come, how far off a count may stand before it is rare, and what a
// ticket of five cards would match.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/history/cards.h"

namespace tarvex {

// A card is among the five of a draw with chance 5/52; among the other four of a draw that holds
// a given card with chance 4/51.
inline constexpr int kCardShareNumerator = kCardsPerDraw;
inline constexpr int kCardShareDenominator = kDeckSize;
inline constexpr int kCompanionShareNumerator = kCardsPerDraw - 1;
inline constexpr int kCompanionShareDenominator = kDeckSize - 1;

// The 52 counts of a period add up to five times its draws, so only 51 of them are free.
inline constexpr int kWholeDegreesOfFreedom = kDeckSize - 1;

// The draws of period 1..6 out of an archive (DrawIndex 0 first): the newest 208, 104, 52, 26 or
// 12 of them, or every draw; fewer when the archive is shorter.
/* 1 <= period <= 6 */
std::span<const Draw> PeriodDraws(std::span<const Draw> archive, int period);
// How many draws that is in a record of `totalDraws`.
/* 1 <= period <= 6 */
int DrawsInPeriod(int period, int totalDraws);

// P(X <= k) and P(X >= k) for X binomial(n, numerator / denominator).
/* 0 <= k <= n, 0 < numerator < denominator */
double BinomialAtMost(int k, int n, int numerator, int denominator);
double BinomialAtLeast(int k, int n, int numerator, int denominator);

// P(X >= statistic) and P(X <= statistic) for X chi-squared with `degreesOfFreedom`.
/* statistic >= 0, degreesOfFreedom >= 1 */
double ChiSquaredUpperTail(double statistic, int degreesOfFreedom);
double ChiSquaredLowerTail(double statistic, int degreesOfFreedom);

// The law of a random whole number: mass[i] = P(X = lowest + i); outside, nothing.
struct DiscreteLaw {
    int lowest = 0;
    std::vector<double> mass{1.0};

    double AtMost(int value) const;   // P(X <= value)
    double AtLeast(int value) const;  // P(X >= value)
    // min(1, 2 min(P(X <= value), P(X >= value))): twice the smaller tail.
    double TwoSided(int value) const;
};

// The law of the sum of `copies` independent draws from `one` (copies >= 0), worked by repeated
// squaring of the convolution. Masses below 1e-250 at either end are left out: they could never
// show in a printed figure.
DiscreteLaw SumOfIndependent(const DiscreteLaw& one, int copies);
// The law of X + Y for independent X and Y, trimmed the same way.
DiscreteLaw SumOfTwo(const DiscreteLaw& x, const DiscreteLaw& y);

// The cards two random draws share, or a fixed ticket and a random draw: Hypergeometric(52, 5,
// 5), P(m) = C(5, m) C(47, 5 - m) / C(52, 5) for m = 0..5.
const DiscreteLaw& SharedCardsLaw();

// One count of `trials` tries, each a success with chance numerator / denominator, set against
// chance: the expected count trials * numerator / denominator (kept exact, as a fraction) and the
// two-sided chance of a count at least this far out, min(1, 2 min(P(X <= count), P(X >= count))).
struct CountChance {
    int count = 0;
    int trials = 0;
    int shareNumerator = 1;  // the chance of a success, shareNumerator / shareDenominator
    int shareDenominator = 2;
    std::int64_t expectedNumerator = 0;  // expected = expectedNumerator / expectedDenominator
    std::int64_t expectedDenominator = 1;
    double expected = 0;
    double p = 1;
};
/* 0 <= count <= trials, 0 < numerator < denominator */
CountChance BinomialChance(int count, int trials, int numerator, int denominator);

// A card's count over `draws` draws: binomial(draws, 5/52).
inline CountChance CardChance(int count, int draws) {
    return BinomialChance(count, draws, kCardShareNumerator, kCardShareDenominator);
}
// A card's count among the `drawn` draws that hold the tested card: binomial(drawn, 4/51).
inline CountChance CompanionChance(int count, int drawn) {
    return BinomialChance(count, drawn, kCompanionShareNumerator, kCompanionShareDenominator);
}

// How often chance alone gives a count this far off, by the same measure: the probability, for
// one count chosen beforehand, that its p is at most this count's p. Never above p (the tails of
// a binomial are lumpy, and twice the smaller tail counts a side that may hold less), often
// well below it.
double ChanceOfAsFarOff(const CountChance& chance);

// Among `cards` counts of the same kind (52 cards, or a tested card's 51 companions), how many
// chance alone gives a count this far off, on average: cards x ChanceOfAsFarOff. Exact, whatever
// the counts have to do with one another, since an average of a sum is the sum of the averages.
double CardsAsFarOff(const CountChance& chance, int cards);

// Among `cards` counts over `trials` tries with chance numerator / denominator, how many chance
// alone gives a p below `level`, on average (1.74 of 52 cards at p < 0.05 over 208 draws).
/* 0 < level, trials >= 0, 0 < numerator < denominator */
double CardsBelow(double level, int trials, int numerator, int denominator, int cards);

// Holm's step-down adjustment of a family of p: with the p in ascending order p(1) <= ... <=
// p(m), adjusted(i) = max over j <= i of min(1, (m - j + 1) p(j)), each given back in the place
// of its own p. A card whose adjusted p is below a level is unusual at that level even though
// the lowest of the m was looked for.
std::vector<double> HolmAdjusted(std::span<const double> p);

// The fraction numerator / denominator (both >= 0, denominator > 0) in fixed-point decimals,
// rounded to the nearest, a half upward: exact, with no binary rounding on the way.
std::string RoundedFraction(std::int64_t numerator, std::int64_t denominator, int decimals);

// The expected count of a chance in `decimals` decimals, exactly rounded.
std::string ExpectedText(const CountChance& chance, int decimals);

// Every card's count over some draws against binomial(n, 5/52).
struct CardChances {
    int draws = 0;
    std::array<CountChance, kDeckSize + 1> cards{};  // cards[c] for card c = 1..52
    std::array<double, kDeckSize + 1> adjusted{};    // Holm over the 52 cards' p
};
CardChances CardCountChances(std::span<const Draw> draws);

// The 52 counts together: T = (51/47) sum (count - E)^2 / E with E = n 5/52, chi-squared with 51
// degrees of freedom under random draws (each draw holds exactly five cards, so the counts are not
// independent; 47/51 is the share of a count's variance left in every free direction).
struct WholeChance {
    int draws = 0;
    double statistic = 0;
    int degreesOfFreedom = kWholeDegreesOfFreedom;
    double p = 1;      // the upper tail of the statistic: the counts are this uneven or more
    double pEven = 1;  // the lower tail: the counts are this even or more
};
/* draws not empty */
WholeChance WholeCountChance(std::span<const Draw> draws);

// The companions of a tested card, as the Conjunction Analyzer counts them: among the draws that
// hold the tested card, how many hold each other card, against binomial(drawn, 4/51).
struct CompanionChances {
    int testedCard = 0;
    int drawn = 0;                                   // draws that hold the tested card
    std::array<CountChance, kDeckSize + 1> cards{};  // the tested card's own entry is left empty
    std::array<double, kDeckSize + 1> adjusted{};    // Holm over the 51 companions' p
};
/* 1 <= testedCard <= 52 */
CompanionChances CompanionCountChances(std::span<const Draw> draws, int testedCard);

// A ticket of five different cards against some draws: how many of its cards each draw held, and
// how many draws matched 0..5 of them against what pure chance gives,
// n C(5, m) C(47, 5 - m) / C(52, 5).
inline constexpr int kTicketCards = kCardsPerDraw;
struct MatchCount {
    int matches = 0;
    int draws = 0;
    std::int64_t expectedNumerator = 0;  // over kTicketDenominator
};
inline constexpr std::int64_t kTicketDenominator = 2598960;  // C(52, 5)
std::vector<int> TicketMatches(std::span<const Draw> draws, const Draw& ticket);
std::array<MatchCount, kTicketCards + 1> TicketSummary(std::span<const Draw> draws,
                                                       const Draw& ticket);

// All the matches of a ticket over some draws together, against their exact law under random
// draws: the sum of one Hypergeometric(52, 5, 5) a draw, expected 25/52 a draw, p twice the
// smaller tail. A ticket picked from the same draws it is checked on does better than this law:
// the law holds only for a ticket fixed before the draws.
// The expected numbers of matching draws, and the p of a ticket's total, are printed with these
// decimals, wherever they are shown.
inline constexpr int kMatchesExpectedDecimals = 2;
inline constexpr int kTotalPDecimals = 4;

struct MatchTotal {
    int draws = 0;
    int matches = 0;
    std::int64_t expectedNumerator = 0;  // expected = expectedNumerator / kCardShareDenominator
    double expected = 0;
    double p = 1;
};
MatchTotal TicketTotal(std::span<const Draw> draws, const Draw& ticket);

// The figures in the words a player reads, for a tooltip: "expected 20.0 by chance; for one card
// chosen beforehand, a count this far off comes once in 8 periods; chance alone gives about 6.5
// of 52 cards a count this far off" (27 of 208), or "...; this count is as expected" when p >
// 0.5. "Once in N" is 1 / ChanceOfAsFarOff, the number of cards CardsAsFarOff. `tries`
// names what the count was taken over, in the plural ("periods"); `cards` how many counts of the
// kind the chart shows (52, or 51 companions).
std::string ChanceInWords(const CountChance& chance, const std::string& tries, int cards);

// "time" for a count of 1, "times" for any other: "drawn 1 time", "drawn 3 times".
const char* TimesWord(int count);

}  // namespace tarvex
