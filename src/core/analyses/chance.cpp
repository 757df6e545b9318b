#include "core/analyses/chance.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>

#include "core/history/draw_history.h"

namespace tarvex {

namespace {

// Boost works in long double by default; double already holds far more than the four decimals
// printed, and costs a fraction of the time.
using DoublePolicy = boost::math::policies::policy<boost::math::policies::promote_double<false>>;
using Binomial = boost::math::binomial_distribution<double, DoublePolicy>;
using ChiSquared = boost::math::chi_squared_distribution<double, DoublePolicy>;

constexpr int kExpectedWordsDecimals = 1;
constexpr double kAsExpected = 0.5;    // a p above this is a count like most
constexpr double kRarestSaid = 1.0e6;  // "once in N" is said up to this N

// C(n, k) for the small numbers of a ticket.
std::int64_t Choose(int n, int k) {
    std::int64_t c = 1;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

std::array<int, kDeckSize + 1> CountsOf(std::span<const Draw> draws) {
    std::array<int, kDeckSize + 1> counts{};
    for (const Draw& d : draws) {
        for (CardCode c : d) {
            if (IsCard(c)) ++counts[c];
        }
    }
    return counts;
}

}  // namespace

std::span<const Draw> PeriodDraws(std::span<const Draw> archive, int period) {
    return archive.last(static_cast<std::size_t>(DrawsInPeriod(period, int(archive.size()))));
}

int DrawsInPeriod(int period, int totalDraws) {
    if (period == kAllDrawsPeriod) return totalDraws;
    return std::min(PeriodLength(period), totalDraws);
}

double BinomialAtMost(int k, int n, int numerator, int denominator) {
    if (k >= n) return 1.0;
    const Binomial x(n, double(numerator) / denominator);
    return boost::math::cdf(x, k);
}

double BinomialAtLeast(int k, int n, int numerator, int denominator) {
    if (k <= 0) return 1.0;
    const Binomial x(n, double(numerator) / denominator);
    return boost::math::cdf(boost::math::complement(x, k - 1));
}

double ChiSquaredUpperTail(double statistic, int degreesOfFreedom) {
    const ChiSquared x(degreesOfFreedom);
    return boost::math::cdf(boost::math::complement(x, statistic));
}

CountChance BinomialChance(int count, int trials, int numerator, int denominator) {
    CountChance c;
    c.count = count;
    c.trials = trials;
    c.expectedNumerator = std::int64_t{trials} * numerator;
    c.expectedDenominator = denominator;
    c.expected = double(c.expectedNumerator) / double(denominator);
    const double tail = std::min(BinomialAtMost(count, trials, numerator, denominator),
                                 BinomialAtLeast(count, trials, numerator, denominator));
    c.p = std::min(1.0, 2.0 * tail);
    return c;
}

std::string RoundedFraction(std::int64_t numerator, std::int64_t denominator, int decimals) {
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // numerator / denominator * scale, rounded to the nearest with a half going up.
    const std::int64_t scaled = (2 * numerator * scale + denominator) / (2 * denominator);
    std::string text = std::to_string(scaled / scale);
    if (decimals > 0) {
        std::string fraction = std::to_string(scaled % scale);
        fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += "." + fraction;
    }
    return text;
}

std::string ExpectedText(const CountChance& chance, int decimals) {
    return RoundedFraction(chance.expectedNumerator, chance.expectedDenominator, decimals);
}

CardChances CardCountChances(std::span<const Draw> draws) {
    CardChances f;
    f.draws = static_cast<int>(draws.size());
    const auto counts = CountsOf(draws);
    for (int c = 1; c <= kDeckSize; ++c) f.cards[c] = CardChance(counts[c], f.draws);
    return f;
}

WholeChance WholeCountChance(std::span<const Draw> draws) {
    WholeChance w;
    w.draws = static_cast<int>(draws.size());
    const auto counts = CountsOf(draws);
    const double expected = double(w.draws) * kCardShareNumerator / kCardShareDenominator;
    double sum = 0;
    for (int c = 1; c <= kDeckSize; ++c) {
        const double off = counts[c] - expected;
        sum += off * off / expected;
    }
    constexpr double kFreeShare =
        double(kDeckSize - 1) / double(kDeckSize - kCardsPerDraw);  // 51/47
    w.statistic = kFreeShare * sum;
    w.p = ChiSquaredUpperTail(w.statistic, w.degreesOfFreedom);
    return w;
}

CompanionChances CompanionCountChances(std::span<const Draw> draws, int testedCard) {
    CompanionChances f;
    f.testedCard = testedCard;
    std::array<int, kDeckSize + 1> counts{};
    for (const Draw& d : draws) {
        if (!DrawHas(d, testedCard)) continue;
        ++f.drawn;
        for (CardCode c : d) {
            if (IsCard(c) && c != testedCard) ++counts[c];
        }
    }
    for (int c = 1; c <= kDeckSize; ++c) {
        if (c != testedCard) f.cards[c] = CompanionChance(counts[c], f.drawn);
    }
    return f;
}

std::vector<int> TicketMatches(std::span<const Draw> draws, const Draw& ticket) {
    std::vector<int> matches;
    matches.reserve(draws.size());
    for (const Draw& d : draws) {
        int m = 0;
        for (CardCode c : ticket) m += DrawHas(d, c) ? 1 : 0;
        matches.push_back(m);
    }
    return matches;
}

std::array<MatchCount, kTicketCards + 1> TicketSummary(std::span<const Draw> draws,
                                                       const Draw& ticket) {
    std::array<MatchCount, kTicketCards + 1> summary{};
    const auto n = static_cast<std::int64_t>(draws.size());
    for (int m = 0; m <= kTicketCards; ++m) {
        summary[m].matches = m;
        summary[m].expectedNumerator =
            n * Choose(kTicketCards, m) * Choose(kDeckSize - kTicketCards, kTicketCards - m);
    }
    for (int m : TicketMatches(draws, ticket)) ++summary[m].draws;
    return summary;
}

std::string ChanceInWords(const CountChance& chance, const std::string& tries) {
    std::string text = "expected " + ExpectedText(chance, kExpectedWordsDecimals) + " by chance; ";
    if (chance.p > kAsExpected) return text + "this count is as expected";
    text += "a count this far off comes by chance ";
    const double once = 1.0 / chance.p;
    if (!(once <= kRarestSaid)) return text + "less than once in a million " + tries;
    const auto n = static_cast<long long>(std::llround(once));
    return text + "once in " + std::to_string(n) + " " + tries;
}

const char* TimesWord(int count) { return count == 1 ? "time" : "times"; }

}  // namespace tarvex
