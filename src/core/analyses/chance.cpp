/*
 * Works out how likely observed card counts are under fair dealing, and puts the result into
 * numbers and sentences. One card's count is judged by binomial tails, all the counts together by
 * a chi-squared statistic, and a ticket's total matches by an exact law built up by convolution. A
 * two-sided p is twice the smaller tail, capped at 1. Functions that test many cards pass their p
 * values through HolmAdjusted, and the wording functions start from a finished CountChance.
 * Expected values are also kept as whole-number fractions, so that their printed rounding is
 * exact.
 */
#include "core/analyses/chance.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "core/history/draw_history.h"

namespace tarvex {

namespace {

// Boost works in long double by default; double already holds far more than the four decimals
// printed, and costs a fraction of the time.
using DoublePolicy = boost::math::policies::policy<boost::math::policies::promote_double<false>>;
using Binomial = boost::math::binomial_distribution<double, DoublePolicy>;
using ChiSquared = boost::math::chi_squared_distribution<double, DoublePolicy>;

constexpr int kExpectedWordsDecimals = 1;
constexpr double kAsExpected = 0.5;        // a p above this is a count like most
constexpr double kRarestSaid = 1.0e6;      // "once in N" is said up to this N
constexpr double kFewestCardsSaid = 0.05;  // below this the number of cards is not said
// Masses smaller than this stand at the ends of a law only; no printed figure could show them.
constexpr double kNegligibleMass = 1e-250;
// Two p that are equal worked out differently may differ in their last bits.
constexpr double kSamePRelative = 1e-12;

// C(n, k) for the small numbers of a ticket.
std::int64_t Choose(int n, int k) {
    std::int64_t c = 1;
    // After step i, c equals C(n - k + i, i), so each division is exact. For C(5, 2) it goes 1 * 4
    // / 1 = 4, then 4 * 5 / 2 = 10. Multiplying before dividing is what keeps it whole.
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

// The largest k in -1..n with P(X <= k) <= bound, for X binomial(n, numerator / denominator).
int HighestLowerTailAtMost(double bound, int n, int numerator, int denominator, bool strictly) {
    // The tail grows with k, so within changes from true to false at most once, which is what
    // makes the bisection valid.
    const auto within = [&](int k) {
        const double tail = BinomialAtMost(k, n, numerator, denominator);
        return strictly ? tail < bound : tail <= bound;
    };
    int lo = -1, hi = n;  // within(lo) holds (P(X <= -1) = 0), and everything above hi fails
    if (within(hi)) return hi;
    // Keeps within(lo) true and within(hi) false until they are neighbours. mid lies strictly
    // between them, so it is at least 0 and the tail is never asked for a negative count.
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (within(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// The smallest k in 0..n+1 with P(X >= k) <= bound.
int LowestUpperTailAtMost(double bound, int n, int numerator, int denominator, bool strictly) {
    // Here the tail shrinks as k grows, so the search mirrors the one above: lo fails, hi holds,
    // and hi is the answer.
    const auto within = [&](int k) {
        const double tail = BinomialAtLeast(k, n, numerator, denominator);
        return strictly ? tail < bound : tail <= bound;
    };
    int lo = 0, hi = n + 1;  // within(hi) holds (P(X >= n + 1) = 0)
    if (within(lo)) return lo;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (within(mid))
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

// P(p(X) <= level), or < level, for X binomial: the counts whose twice-the-smaller-tail is that
// small are those of a low tail k <= a and of a high tail k >= b.
double ShareWithPBelow(double level, int n, int numerator, int denominator, bool strictly) {
    // A p is capped at 1, so every count qualifies once the level reaches 1, or passes it when the
    // comparison is strict.
    if (strictly ? level > 1 : level >= 1) return 1;
    // The level is halved because p is twice a tail: p <= 0.05 means that the smaller tail is <=
    // 0.025.
    const int a = HighestLowerTailAtMost(level / 2, n, numerator, denominator, strictly);
    const int b = LowestUpperTailAtMost(level / 2, n, numerator, denominator, strictly);
    // The two tails touch or overlap, so together they cover every count, and adding them could
    // count some twice.
    if (a >= b - 1) return 1;
    // a = -1 and b = n + 1 mean that no count on that side is rare enough, so that side adds
    // nothing.
    const double low = a < 0 ? 0 : BinomialAtMost(a, n, numerator, denominator);
    const double high = b > n ? 0 : BinomialAtLeast(b, n, numerator, denominator);
    return std::min(1.0, low + high);
}

// Indexed by card code, with cell 0 left unused. Entries that are not cards, as in an empty row,
// are skipped and never used as an index.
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
    // DrawsInPeriod caps the length at the archive's size, which last() requires. A record shorter
    // than the period gives all its draws.
    return archive.last(static_cast<std::size_t>(DrawsInPeriod(period, int(archive.size()))));
}

int DrawsInPeriod(int period, int totalDraws) {
    if (period == kAllDrawsPeriod) return totalDraws;
    return std::min(PeriodLength(period), totalDraws);
}

double BinomialAtMost(int k, int n, int numerator, int denominator) {
    // From n upwards the tail is certain, and Boost would reject a count above n. Callers must
    // keep k at 0 or more.
    if (k >= n) return 1.0;
    const Binomial x(n, double(numerator) / denominator);
    return boost::math::cdf(x, k);
}

double BinomialAtLeast(int k, int n, int numerator, int denominator) {
    if (k <= 0) return 1.0;
    const Binomial x(n, double(numerator) / denominator);
    // P(X >= k) is P(X > k - 1). The complement form computes the upper tail directly, so a tiny
    // one keeps the digits that 1 - cdf would lose.
    return boost::math::cdf(boost::math::complement(x, k - 1));
}

double ChiSquaredUpperTail(double statistic, int degreesOfFreedom) {
    const ChiSquared x(degreesOfFreedom);
    return boost::math::cdf(boost::math::complement(x, statistic));
}

double ChiSquaredLowerTail(double statistic, int degreesOfFreedom) {
    const ChiSquared x(degreesOfFreedom);
    return boost::math::cdf(x, statistic);
}

double DiscreteLaw::AtMost(int value) const {
    // mass[i] belongs to the value lowest + i. Values below the law give 0 and values beyond its
    // end give the whole sum, capped at 1 against rounding.
    const long last = long{value} - lowest;
    if (last < 0) return 0;
    const auto end = mass.begin() + std::min<long>(last + 1, static_cast<long>(mass.size()));
    return std::min(1.0, std::accumulate(mass.begin(), end, 0.0));
}

double DiscreteLaw::AtLeast(int value) const {
    const long first = std::max(0L, long{value} - lowest);
    if (first >= static_cast<long>(mass.size())) return 0;
    return std::min(1.0, std::accumulate(mass.begin() + first, mass.end(), 0.0));
}

double DiscreteLaw::TwoSided(int value) const {
    // Both tails include the value itself, so the smaller can exceed one half. A law with a single
    // certain value has both tails at 1, and doubling gives 2 before the cap.
    return std::min(1.0, 2.0 * std::min(AtMost(value), AtLeast(value)));
}

// Convolution: each pair of masses adds its product at the sum of their values, so two laws over
// 0..5 give eleven masses over 0..10. Neither law may have an empty mass, as the size is worked
// out by subtracting 1.
DiscreteLaw SumOfTwo(const DiscreteLaw& a, const DiscreteLaw& b) {
    DiscreteLaw c;
    c.lowest = a.lowest + b.lowest;
    c.mass.assign(a.mass.size() + b.mass.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.mass.size(); ++i) {
        const double ai = a.mass[i];
        if (ai == 0) continue;
        double* out = c.mass.data() + i;
        for (std::size_t j = 0; j < b.mass.size(); ++j) out[j] += ai * b.mass[j];
    }
    // Trimming negligible ends keeps repeated sums short. At least one mass remains, and lowest
    // moves up by the number cut from the front so that the remaining masses keep their values.
    std::size_t first = 0;
    while (first + 1 < c.mass.size() && c.mass[first] < kNegligibleMass) ++first;
    std::size_t end = c.mass.size();
    while (end > first + 1 && c.mass[end - 1] < kNegligibleMass) --end;
    c.mass = std::vector<double>(c.mass.begin() + static_cast<long>(first),
                                 c.mass.begin() + static_cast<long>(end));
    c.lowest += static_cast<int>(first);
    return c;
}

// Doubles the law instead of adding it copies times. For 5 copies, sum takes the single law, power
// grows to 2 and then 4 copies, and sum takes that too: 1 + 4 = 5. With 0 copies or fewer the
// starting law is returned.
DiscreteLaw SumOfIndependent(const DiscreteLaw& one, int copies) {
    DiscreteLaw sum;  // nothing yet: 0 for certain
    DiscreteLaw power = one;
    for (int left = copies; left > 0; left /= 2) {
        if (left % 2 == 1) sum = SumOfTwo(sum, power);
        // The last round needs no further doubling, which would be the largest convolution of all
        // and go unused.
        if (left > 1) power = SumOfTwo(power, power);
    }
    return sum;
}

const DiscreteLaw& SharedCardsLaw() {
    // The number of cards two independent five-card hands share, built once on first use. For m =
    // 0 the mass is C(47, 5) / C(52, 5) = 1533939 / 2598960, about 0.59.
    static const DiscreteLaw law = [] {
        DiscreteLaw l;
        // A new law already holds the mass of a certain 0, which would otherwise shift every value
        // by one.
        l.mass.clear();
        for (int m = 0; m <= kCardsPerDraw; ++m) {
            l.mass.push_back(double(Choose(kCardsPerDraw, m) *
                                    Choose(kDeckSize - kCardsPerDraw, kCardsPerDraw - m)) /
                             double(Choose(kDeckSize, kCardsPerDraw)));
        }
        return l;
    }();
    return law;
}

CountChance BinomialChance(int count, int trials, int numerator, int denominator) {
    CountChance c;
    c.count = count;
    c.trials = trials;
    c.shareNumerator = numerator;
    c.shareDenominator = denominator;
    // Widened before multiplying, and kept beside the double so that ExpectedText can round the
    // exact fraction.
    c.expectedNumerator = std::int64_t{trials} * numerator;
    c.expectedDenominator = denominator;
    c.expected = double(c.expectedNumerator) / double(denominator);
    const double tail = std::min(BinomialAtMost(count, trials, numerator, denominator),
                                 BinomialAtLeast(count, trials, numerator, denominator));
    c.p = std::min(1.0, 2.0 * tail);
    return c;
}

// The share of all possible counts whose p is no larger than this one's. The level is raised by a
// hair so that the observed count, and one equally rare on the other side, are not lost to a
// difference in the last bits.
double ChanceOfAsFarOff(const CountChance& chance) {
    return ShareWithPBelow(chance.p * (1 + kSamePRelative), chance.trials, chance.shareNumerator,
                           chance.shareDenominator, false);
}

double CardsAsFarOff(const CountChance& chance, int cards) {
    // Expected numbers add up even for dependent cards, so multiplying is right although the cards
    // of a draw exclude one another.
    return cards * ChanceOfAsFarOff(chance);
}

double CardsBelow(double level, int trials, int numerator, int denominator, int cards) {
    return cards * ShareWithPBelow(level, trials, numerator, denominator, true);
}

// Holm's step-down adjustment, returned in the order of the input. For p = 0.01, 0.04, 0.03 the
// sorted values are scaled by 3, 2 and 1 to 0.03, 0.06 and 0.04; the last is raised to 0.06,
// giving 0.03, 0.06, 0.06.
std::vector<double> HolmAdjusted(std::span<const double> p) {
    std::vector<std::size_t> order(p.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> adjusted(p.size());
    double highest = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const double scaled = std::min(1.0, double(p.size() - i) * p[order[i]]);
        // The running maximum keeps a larger p from getting a smaller adjusted value, and gives
        // equal p the same one.
        highest = std::max(highest, scaled);
        adjusted[order[i]] = highest;
    }
    return adjusted;
}

// Works in whole numbers throughout, so no binary fraction can tip a half the wrong way. It
// expects a numerator of 0 or more, a positive denominator, and products that fit in 64 bits.
std::string RoundedFraction(std::int64_t numerator, std::int64_t denominator, int decimals) {
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // numerator / denominator * scale, rounded to the nearest with a half going up.
    const std::int64_t scaled = (2 * numerator * scale + denominator) / (2 * denominator);
    std::string text = std::to_string(scaled / scale);
    if (decimals > 0) {
        std::string fraction = std::to_string(scaled % scale);
        // Restores leading zeros lost in the conversion: 1/52 with two decimals gives scaled = 2,
        // whose fraction "2" becomes "02", for "0.02".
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
    std::array<double, kDeckSize> p{};
    for (int c = 1; c <= kDeckSize; ++c) {
        f.cards[c] = CardChance(counts[c], f.draws);
        // The p array starts at 0 while card codes start at 1, hence the shift here and when the
        // adjusted values are read back.
        p[c - 1] = f.cards[c].p;
    }
    const std::vector<double> adjusted = HolmAdjusted(p);
    for (int c = 1; c <= kDeckSize; ++c) f.adjusted[c] = adjusted[c - 1];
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
    // A draw never repeats a card, so the counts vary less than independent ones would. The plain
    // sum averages 52 * (1 - 5/52) = 47, while a chi-squared with 51 degrees of freedom averages
    // 51; the factor makes the two agree.
    constexpr double kFreeShare =
        double(kDeckSize - 1) / double(kDeckSize - kCardsPerDraw);  // 51/47
    w.statistic = kFreeShare * sum;
    w.p = ChiSquaredUpperTail(w.statistic, w.degreesOfFreedom);
    // The opposite tail: it is small when the counts are more even than chance would leave them.
    w.pEven = ChiSquaredLowerTail(w.statistic, w.degreesOfFreedom);
    return w;
}

CompanionChances CompanionCountChances(std::span<const Draw> draws, int testedCard) {
    CompanionChances f;
    f.testedCard = testedCard;
    std::array<int, kDeckSize + 1> counts{};
    for (const Draw& d : draws) {
        // Only draws holding the tested card count as trials, so f.drawn, not the number of draws,
        // is what the companions are measured against.
        if (!DrawHas(d, testedCard)) continue;
        ++f.drawn;
        for (CardCode c : d) {
            if (IsCard(c) && c != testedCard) ++counts[c];
        }
    }
    std::vector<double> p;
    for (int c = 1; c <= kDeckSize; ++c) {
        if (c == testedCard) continue;
        f.cards[c] = CompanionChance(counts[c], f.drawn);
        p.push_back(f.cards[c].p);
    }
    const std::vector<double> adjusted = HolmAdjusted(p);
    // The p list has no entry for the tested card, so i falls one further behind c once that card
    // is passed.
    for (int c = 1, i = 0; c <= kDeckSize; ++c) {
        if (c != testedCard) f.adjusted[c] = adjusted[static_cast<std::size_t>(i++)];
    }
    return f;
}

std::vector<int> TicketMatches(std::span<const Draw> draws, const Draw& ticket) {
    std::vector<int> matches;
    matches.reserve(draws.size());
    for (const Draw& d : draws) {
        int m = 0;
        // Counts by ticket position, whatever the order of the cards in the draw.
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
        // Only the numerator is stored. Over all m these add up to n * C(kDeckSize, kTicketCards),
        // so that binomial coefficient is the divisor.
        summary[m].expectedNumerator =
            n * Choose(kTicketCards, m) * Choose(kDeckSize - kTicketCards, kTicketCards - m);
    }
    for (int m : TicketMatches(draws, ticket)) ++summary[m].draws;
    return summary;
}

MatchTotal TicketTotal(std::span<const Draw> draws, const Draw& ticket) {
    MatchTotal t;
    t.draws = static_cast<int>(draws.size());
    for (int m : TicketMatches(draws, ticket)) t.matches += m;
    t.expectedNumerator = std::int64_t{t.draws} * kTicketCards * kCardsPerDraw;
    t.expected = double(t.expectedNumerator) / kCardShareDenominator;
    // Matches within one draw depend on each other, so their total is not binomial. The exact law
    // of one draw is summed over the independent draws instead.
    t.p = SumOfIndependent(SharedCardsLaw(), t.draws).TwoSided(t.matches);
    return t;
}

std::string ChanceInWords(const CountChance& chance, const std::string& tries, int cards) {
    std::string text = "expected " + ExpectedText(chance, kExpectedWordsDecimals) + " by chance; ";
    if (chance.p > kAsExpected) return text + "this count is as expected";
    text += "for one card chosen beforehand, a count this far off comes ";
    const double share = ChanceOfAsFarOff(chance);
    const double once = 1.0 / share;
    // A share that has shrunk to 0 makes once infinite; it fails this comparison and so never
    // reaches llround.
    if (!(once <= kRarestSaid)) {
        text += "less than once in a million " + tries;
    } else {
        text += "once in " + std::to_string(std::llround(once)) + " " + tries;
    }
    const double among = cards * share;
    const std::string of = " of " + std::to_string(cards) + " cards a count this far off";
    // Below 0.05 the "%.1f" further down would print 0.0, so a bound is given instead. With 52
    // cards, a share of 0.0005 gives 0.026 and takes this path, while 0.01 gives 0.52 and prints
    // 0.5.
    if (among < kFewestCardsSaid) return text + "; chance alone gives fewer than 0.1" + of;
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", among);
    return text + "; chance alone gives about " + number + of;
}

const char* TimesWord(int count) { return count == 1 ? "time" : "times"; }

}  // namespace tarvex
