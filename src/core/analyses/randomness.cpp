/*
 * Builds a list of test rows from a period's draws, each with a statistic and its p.
 * RandomnessTests calls the helpers in a fixed order and collects their results. A p is read from
 * a chi-square tail or an exact law, or else found by shuffling the order of the draws and
 * counting how often the statistic comes out as far. Both shuffling routines seed their own
 * generator alike, so the same draws give the same p on each call.
 */
#include "core/analyses/randomness.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "core/analyses/chance.h"
#include "core/analyses/fixed_random.h"

namespace tarvex {

namespace {

using CardMask = std::uint64_t;

// A draw holds no card twice, which narrows the counts: with E = 5n/52, the 52 terms (O - E)^2 / E
// average 47/52 each, 47 in all, and this factor raises that to the 51 degrees of freedom.
constexpr double kFreeCountShare =
    double(kDeckSize - 1) / double(kDeckSize - kCardsPerDraw);  // 51/47
constexpr double kDrawnShare = double(kCardShareNumerator) / kCardShareDenominator;
constexpr int kSuits = 4;
constexpr int kSuitPatterns = 6;  // 5, 4-1, 3-2, 3-1-1, 2-2-1, 2-1-1-1
constexpr int kLowestSum = 1 + 2 + 3 + 4 + 5;
constexpr int kHighestSum = 48 + 49 + 50 + 51 + 52;
// Two statistics that are equal worked out from the same counts may differ in their last bits.
constexpr double kSameStatisticRelative = 1e-9;

// Card c sets bit c - 1, so codes 1..52 fit in 64 bits; a code of 0 would make the shift invalid.
CardMask CardMaskOf(const Draw& d) {
    CardMask m = 0;
    for (CardCode c : d) m |= CardMask{1} << (c - 1);
    return m;
}

double Combinations(int n, int k) {
    double c = 1;
    // Multiplying before dividing keeps each step a whole number: C(5, 2) goes 1 * 4 / 1 = 4, then
    // 4 * 5 / 2 = 10.
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

// Pearson's sum over classes in their natural order, neighbours joined until each class expects
// at least kFewestExpected of the n draws (what is left at the end joins the last class).
RandomnessTest PearsonRow(std::string name, const std::vector<int>& observed,
                          const std::vector<double>& chance, int n) {
    std::vector<std::pair<int, double>> classes;  // observed, expected
    int o = 0;
    double e = 0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        o += observed[i];
        e += chance[i] * n;
        // Expected counts 2, 4, 6, 1 close a class at 2 + 4 = 6 and another at 6; the last 1 then
        // joins the second, leaving classes of 6 and 7 and one degree of freedom.
        if (e >= kFewestExpected) {
            classes.emplace_back(o, e);
            o = 0;
            e = 0;
        }
    }
    if (e > 0 || o > 0) {
        if (classes.empty()) {
            classes.emplace_back(o, e);
        } else {
            classes.back().first += o;
            classes.back().second += e;
        }
    }
    // One class holds all the draws and leaves no degree of freedom, so the row is kept but
    // reports p 1.
    if (classes.size() < 2) return {std::move(name), 0, 0, 1};
    double statistic = 0;
    for (const auto& [observedCount, expected] : classes) {
        const double off = observedCount - expected;
        statistic += off * off / expected;
    }
    const int df = static_cast<int>(classes.size()) - 1;
    return {std::move(name), statistic, df, ChiSquaredUpperTail(statistic, df)};
}

// The runs and gaps of every card in one order of the draws.
class OrderFigures {
public:
    // Works out once what no reordering can change: each card's count, the mean and variance of
    // its runs, and the chance of each gap class. Of can then be called for thousands of orders at
    // the cost of one pass each.
    explicit OrderFigures(std::span<const Draw> draws) : m_draws(draws) {
        const int n = static_cast<int>(draws.size());
        for (const Draw& d : draws) {
            for (CardCode c : d) ++m_counts[c];
        }
        for (int c = 1; c <= kDeckSize; ++c) {
            const double ones = m_counts[c];
            const double zeros = n - ones;
            const double twice = 2 * ones * zeros;
            // A card in 2 of 10 draws has twice = 32, so a mean of 1 + 3.2 = 4.2 runs and a
            // variance of 32 * 22 / 900, about 0.78. A card in none or all of the draws gets
            // variance 0, by which Of skips it.
            m_mean[c] = 1 + twice / n;
            m_variance[c] = n > 1 ? twice * (twice - n) / (double(n) * n * (n - 1)) : 0;
        }
        // Here left is the chance that g draws in a row miss the card. What remains after the loop
        // goes to the open-ended last class, so the shares add up to 1.
        double left = 1;
        for (int g = 0; g < kLongGapClass; ++g) {
            m_gapShare[g] = left * kDrawnShare;
            left *= 1 - kDrawnShare;
        }
        m_gapShare[kLongGapClass] = left;
    }

    struct Statistics {
        double runs = 0;
        double gaps = 0;
    };

    /* order: a permutation of 0..n - 1, the draw that comes k-th at [k] */
    Statistics Of(const std::vector<int>& order) const {
        const int n = static_cast<int>(order.size());
        // Without draws there is no first draw to look at below.
        if (n == 0) return {};
        // A card's first draw finds last[c] so far back that its "gap" lands in a class of its
        // own, left out; a gap of 0 ends no run of draws that hold the card.
        constexpr int kBeforeAll = -(1 << 30);
        constexpr unsigned kFirstDraw = 1u << 29;
        std::array<int, kDeckSize + 1> last{}, zeroGaps{};
        last.fill(kBeforeAll);
        std::array<int, kLongGapClass + 2> gaps{};
        for (int k = 0; k < n; ++k) {
            for (CardCode c :
                 m_draws[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])]) {
                // A card at places 2, 5 and 6 gives 2^30 + 1 first, which lands in the extra
                // class, then gaps of 2 and 0.
                const auto gap = static_cast<unsigned>(k - last[c] - 1);
                const unsigned cell = gap < unsigned{kLongGapClass}
                                          ? gap
                                          : (gap < kFirstDraw ? kLongGapClass : kLongGapClass + 1);
                ++gaps[cell];
                zeroGaps[c] += gap == 0 ? 1 : 0;
                last[c] = k;
            }
        }
        const Draw& firstDraw = m_draws[static_cast<std::size_t>(order.front())];
        Statistics s;
        for (int c = 1; c <= kDeckSize; ++c) {
            // Passing this check also means that the card was drawn at least once, so drawnRuns is
            // at least 1 and last[c] is a real place.
            if (!(m_variance[c] > 0)) continue;
            // Runs of draws that hold the card: its draws less the gaps of 0 between them; the
            // runs without it lie between those, and before the first or after the last.
            const int drawnRuns = m_counts[c] - zeroGaps[c];
            // With 8 draws and the card at places 2, 5 and 6, drawnRuns is 3 - 1 = 2, and the
            // total is 2 * 2 - 1 + 1 + 1 = 5 runs.
            const int runs =
                2 * drawnRuns - 1 + (DrawHas(firstDraw, c) ? 0 : 1) + (last[c] < n - 1 ? 1 : 0);
            const double off = runs - m_mean[c];
            s.runs += off * off / m_variance[c];
        }
        int finished = 0;
        // The extra class of first draws is left out of the sum. If no card came twice, finished
        // is 0 and the statistic stays 0 instead of dividing by zero.
        for (int g = 0; g <= kLongGapClass; ++g) finished += gaps[static_cast<std::size_t>(g)];
        if (finished > 0) {
            for (int g = 0; g <= kLongGapClass; ++g) {
                const double expected = finished * m_gapShare[g];
                const double off = gaps[g] - expected;
                s.gaps += off * off / expected;
            }
        }
        return s;
    }

private:
    // Borrowed, not copied: the draws must outlive this object and stay unchanged, since the
    // counts are taken only once.
    std::span<const Draw> m_draws;
    std::array<int, kDeckSize + 1> m_counts{};
    std::array<double, kDeckSize + 1> m_mean{}, m_variance{};
    std::array<double, kLongGapClass + 1> m_gapShare{};
};

}  // namespace

namespace {

// S of the draws taken in `order` (the draw that comes k-th at [k]).
double BlocksStatistic(std::span<const Draw> draws, const std::vector<int>& order, int blocks) {
    const std::int64_t n = static_cast<std::int64_t>(order.size());
    std::array<int, kDeckSize + 1> total{};
    for (const Draw& d : draws) {
        for (CardCode c : d) ++total[c];
    }
    double sum = 0;
    for (int b = 0; b < blocks; ++b) {
        // Ten draws in 4 blocks are cut at 0, 2, 5, 7 and 10. Each block ends where the next
        // begins, so each draw is counted once. The 64-bit n keeps the product from overflowing.
        const std::int64_t from = b * n / blocks;
        const std::int64_t to = (b + 1) * n / blocks;
        std::array<int, kDeckSize + 1> counts{};
        for (std::int64_t i = from; i < to; ++i) {
            for (CardCode c : draws[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]) {
                ++counts[c];
            }
        }
        for (int c = 1; c <= kDeckSize; ++c) {
            if (total[c] == 0) continue;  // no draw at all: every block as expected
            // A card drawn 4 times in 10 draws expects 4 * 3 / 10 = 1.2 in a block of 3. The
            // caller must refuse more blocks than draws, as an empty block would expect 0 and
            // divide by it.
            const double expected = double(total[c]) * double(to - from) / double(n);
            const double off = counts[c] - expected;
            sum += off * off / expected;
        }
    }
    return kFreeCountShare * sum;
}

std::vector<int> InOrder(std::size_t n) {
    std::vector<int> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
    return order;
}

// Fisher-Yates from the end: place i - 1 swaps with one of places 0..i - 1, itself included, which
// makes all orders equally likely. It may start from any order, so callers keep shuffling the same
// vector.
void Shuffle(std::vector<int>& order, FixedRandom& random) {
    for (std::size_t i = order.size(); i > 1; --i) {
        std::swap(order[i - 1], order[static_cast<std::size_t>(random.Below(i))]);
    }
}

// Ties count as at least as far out. The slack is 1e-7 for a seen value of 100 and never less than
// 1e-9; without it, rounding could drop a shuffle that merely equals the seen order.
bool AtLeast(double statistic, double seen) {
    return statistic >= seen - kSameStatisticRelative * std::max(1.0, seen);
}
bool AtMost(double statistic, double seen) {
    return statistic <= seen + kSameStatisticRelative * std::max(1.0, seen);
}

}  // namespace

// Cross-multiplied to stay in whole numbers: for 4 blocks, 42 draws pass (210 >= 208) and 41 do
// not (205).
bool BlocksByChiSquare(int draws, int blocks) {
    return std::int64_t{draws} * kCardShareNumerator >=
           std::int64_t{blocks} * kCardShareDenominator;
}

BlocksChance BlockCountChance(std::span<const Draw> draws, int blocks, int shuffles) {
    BlocksChance f;
    if (static_cast<int>(draws.size()) < blocks) return f;  // a block without a draw: no test
    std::vector<int> order = InOrder(draws.size());
    // Must be taken before the loop below, which shuffles order in place.
    f.statistic = BlocksStatistic(draws, order, blocks);
    if (BlocksByChiSquare(static_cast<int>(draws.size()), blocks)) {
        f.degreesOfFreedom = kWholeDegreesOfFreedom * (blocks - 1);
        f.p = ChiSquaredUpperTail(f.statistic, f.degreesOfFreedom);
        f.pEven = ChiSquaredLowerTail(f.statistic, f.degreesOfFreedom);
        return f;
    }
    FixedRandom random(kRandomnessSeed);
    int above = 0, below = 0;
    for (int s = 0; s < shuffles; ++s) {
        Shuffle(order, random);
        const double shuffled = BlocksStatistic(draws, order, blocks);
        above += AtLeast(shuffled, f.statistic) ? 1 : 0;
        below += AtMost(shuffled, f.statistic) ? 1 : 0;
    }
    // The added 1 counts the seen order itself, so p is never 0: 10,000 shuffles give 1/10,001 at
    // the least. A tie counts in both tails, so p and pEven add up to slightly more than 1.
    f.p = (1 + above) / (1.0 + shuffles);
    f.pEven = (1 + below) / (1.0 + shuffles);
    return f;
}

namespace {

void OverlapRows(std::span<const Draw> draws, std::vector<RandomnessTest>& rows) {
    std::vector<CardMask> masks;
    masks.reserve(draws.size());
    for (const Draw& d : draws) masks.push_back(CardMaskOf(d));
    const int n = static_cast<int>(draws.size());
    for (int lag = 1; lag <= kOverlapLags; ++lag) {
        int shared = 0;
        for (int k = 0; k + lag < n; ++k) {
            // The bits common to two masks are the shared cards: 1..5 and 4..8 have two.
            shared += std::popcount(masks[static_cast<std::size_t>(k)] &
                                    masks[static_cast<std::size_t>(k + lag)]);
        }
        // Whatever came before, a random draw shares cards with an earlier one by the same law, so
        // the n - lag counts are independent even though a draw can sit in two pairs. A period no
        // longer than the lag has no pairs, hence the floor of 0.
        const DiscreteLaw law = SumOfIndependent(SharedCardsLaw(), std::max(0, n - lag));
        rows.push_back(
            {"overlap lag " + std::to_string(lag), double(shared), 0, law.TwoSided(shared)});
    }
}

void OrderRows(std::span<const Draw> draws, int shuffles, std::vector<RandomnessTest>& rows) {
    const OrderFigures figures(draws);
    std::vector<int> order = InOrder(draws.size());
    const OrderFigures::Statistics seen = figures.Of(order);
    FixedRandom random(kRandomnessSeed);
    int runsAsFar = 0, gapsAsFar = 0;
    // One shuffle serves both statistics, and only large values count against the draws.
    for (int s = 0; s < shuffles; ++s) {
        Shuffle(order, random);
        const OrderFigures::Statistics shuffled = figures.Of(order);
        runsAsFar += AtLeast(shuffled.runs, seen.runs) ? 1 : 0;
        gapsAsFar += AtLeast(shuffled.gaps, seen.gaps) ? 1 : 0;
    }
    const double tries = 1.0 + shuffles;
    rows.push_back({"runs", seen.runs, 0, (1 + runsAsFar) / tries});
    rows.push_back({"gaps", seen.gaps, 0, (1 + gapsAsFar) / tries});
}

void ContentRows(std::span<const Draw> draws, std::vector<RandomnessTest>& rows) {
    const int n = static_cast<int>(draws.size());
    const std::span<const double> sumLaw = CodeSumLaw();

    // The sums in classes of about equal chance: at most 10, and about five draws a class.
    const int classes = std::max(1, std::min(kSumClasses, n / kFewestExpected));
    std::vector<int> classOfSum(sumLaw.size());
    std::vector<double> classChance;
    double below = 0;
    for (std::size_t s = 0; s < sumLaw.size(); ++s) {
        // A new class opens once the chance so far reaches the next equal share: with 10 classes,
        // the second starts at the first sum where below is 0.1 or more. The first sum opens a
        // class in any case.
        if (classChance.empty() || (below >= double(classChance.size()) / classes &&
                                    static_cast<int>(classChance.size()) < classes)) {
            classChance.push_back(0);
        }
        classOfSum[s] = static_cast<int>(classChance.size()) - 1;
        classChance.back() += sumLaw[s];
        below += sumLaw[s];
    }
    std::vector<int> sums(classChance.size()), odds(kCardsPerDraw + 1), suits(kSuitPatterns);
    for (const Draw& d : draws) {
        int sum = 0, odd = 0;
        std::array<int, kSuits> suit{};
        for (CardCode c : d) {
            sum += c;
            odd += c % 2;
            ++suit[static_cast<std::size_t>(CardSuit(c))];
        }
        // The index is in range only for five different codes in 1..52, whose sums start at 15;
        // sumLaw uses the same offset.
        ++sums[static_cast<std::size_t>(classOfSum[static_cast<std::size_t>(sum - kLowestSum)])];
        ++odds[static_cast<std::size_t>(odd)];
        // Sorting makes the pattern independent of which suit is which: 1, 0, 3, 1 becomes 3, 1,
        // 1, 0 and so pattern 3.
        std::sort(suit.begin(), suit.end(), std::greater<>());
        // 5, 4-1, 3-2, 3-1-1, 2-2-1, 2-1-1-1 by the two largest suits.
        const int pattern = suit[0] == 5   ? 0
                            : suit[0] == 4 ? 1
                            : suit[0] == 3 ? (suit[1] == 2 ? 2 : 3)
                                           : (suit[1] == 2 ? 4 : 5);
        ++suits[static_cast<std::size_t>(pattern)];
    }
    rows.push_back(PearsonRow("sum", sums, classChance, n));

    const double all = Combinations(kDeckSize, kCardsPerDraw);
    std::vector<double> oddChance;
    for (int j = 0; j <= kCardsPerDraw; ++j) {
        // Half of the 52 codes are odd. No odd code, for instance, has the chance C(26, 5) / C(52,
        // 5) = 65,780 / 2,598,960, about 0.025.
        oddChance.push_back(Combinations(kDeckSize / 2, j) *
                            Combinations(kDeckSize / 2, kCardsPerDraw - j) / all);
    }
    rows.push_back(PearsonRow("odd/even", odds, oddChance, n));

    std::vector<double> suitChance(kSuitPatterns, 0.0);
    // Walks through each way to split five cards among four named suits. Five of one suit turns up
    // four times, with C(13, 5) = 1,287 sets each, and all four add to pattern 0. The numbering
    // must match the one used for the draws above.
    for (int a = 0; a <= kCardsPerDraw; ++a) {
        for (int b = 0; a + b <= kCardsPerDraw; ++b) {
            for (int c = 0; a + b + c <= kCardsPerDraw; ++c) {
                std::array<int, kSuits> k = {a, b, c, kCardsPerDraw - a - b - c};
                double ways = 1;
                for (int x : k) ways *= Combinations(kRanksPerSuit, x);
                std::sort(k.begin(), k.end(), std::greater<>());
                const int pattern = k[0] == 5   ? 0
                                    : k[0] == 4 ? 1
                                    : k[0] == 3 ? (k[1] == 2 ? 2 : 3)
                                                : (k[1] == 2 ? 4 : 5);
                suitChance[static_cast<std::size_t>(pattern)] += ways / all;
            }
        }
    }
    rows.push_back(PearsonRow("suits", suits, suitChance, n));
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned span
// stays valid.
std::span<const double> CodeSumLaw() {
    static const std::vector<double> law = [] {
        // ways[k][s]: the sets of k different codes among those seen so far with sum s.
        std::array<std::vector<double>, kCardsPerDraw + 1> ways;
        for (auto& w : ways) w.assign(kHighestSum + 1, 0.0);
        ways[0][0] = 1;
        for (int code = 1; code <= kDeckSize; ++code) {
            // k runs downwards so that ways[k - 1] does not yet include this code. Upwards, code 2
            // would first enter ways[1][2] and then pair with itself in ways[2][4].
            for (int k = kCardsPerDraw; k >= 1; --k) {
                for (int s = kHighestSum; s >= code; --s) ways[k][s] += ways[k - 1][s - code];
            }
        }
        const double all = Combinations(kDeckSize, kCardsPerDraw);
        std::vector<double> mass;
        // Index 0 stands for sum 15, which only the set 1..5 reaches, so its mass is 1 /
        // 2,598,960.
        for (int s = kLowestSum; s <= kHighestSum; ++s)
            mass.push_back(ways[kCardsPerDraw][s] / all);
        return mass;
    }();
    return law;
}

// The uneven and too even rows of a pair share one statistic and differ only in the tail. Tests
// that could not be done still get their row, so the list has the same length and order for any
// period.
std::vector<RandomnessTest> RandomnessTests(std::span<const Draw> periodDraws, int blocks,
                                            int shuffles) {
    std::vector<RandomnessTest> rows;
    const WholeChance whole = WholeCountChance(periodDraws);
    rows.push_back({"counts uneven", whole.statistic, whole.degreesOfFreedom, whole.p});
    rows.push_back({"counts too even", whole.statistic, whole.degreesOfFreedom, whole.pEven});
    const BlocksChance b = BlockCountChance(periodDraws, blocks, shuffles);
    rows.push_back({"blocks uneven", b.statistic, b.degreesOfFreedom, b.p});
    rows.push_back({"blocks too even", b.statistic, b.degreesOfFreedom, b.pEven});
    OverlapRows(periodDraws, rows);
    OrderRows(periodDraws, shuffles, rows);
    ContentRows(periodDraws, rows);
    return rows;
}

}  // namespace tarvex
