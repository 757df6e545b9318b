// The figures against pure chance: the tails against published tables and against exact integer
// sums worked out here, the expected counts as exact fractions, and the words of the tooltips.
#include "core/analyses/chance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/history/draw_history.h"

namespace tarvex {
namespace {

// A natural number in base 10^9 limbs, least significant first: just enough to sum binomial
// terms exactly.
class BigNat {
public:
    explicit BigNat(std::uint32_t v = 0) {
        if (v != 0) m_limbs.push_back(v);
    }
    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : m_limbs) {
            const std::uint64_t v = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(v % kBase);
            carry = v / kBase;
        }
        while (carry != 0) {
            m_limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }
    void Divide(std::uint32_t divisor) {  // exact divisions only
        std::uint64_t rest = 0;
        for (auto it = m_limbs.rbegin(); it != m_limbs.rend(); ++it) {
            const std::uint64_t v = rest * kBase + *it;
            *it = static_cast<std::uint32_t>(v / divisor);
            rest = v % divisor;
        }
        EXPECT_EQ(rest, 0u);
        while (!m_limbs.empty() && m_limbs.back() == 0) m_limbs.pop_back();
    }
    void Add(const BigNat& other) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < other.m_limbs.size() || carry != 0; ++i) {
            if (i == m_limbs.size()) m_limbs.push_back(0);
            const std::uint64_t v =
                m_limbs[i] + carry + (i < other.m_limbs.size() ? other.m_limbs[i] : 0);
            m_limbs[i] = static_cast<std::uint32_t>(v % kBase);
            carry = v / kBase;
        }
    }
    // this / other, to the precision of a long double.
    long double Over(const BigNat& other) const {
        return Leading() / other.Leading() *
               std::pow(static_cast<long double>(kBase),
                        static_cast<long double>(Shift()) - other.Shift());
    }

private:
    static constexpr std::uint64_t kBase = 1000000000;
    static constexpr std::size_t kKept = 3;  // limbs read: 27 digits, more than a long double holds
    std::size_t Shift() const { return m_limbs.size() > kKept ? m_limbs.size() - kKept : 0; }
    long double Leading() const {
        long double v = 0;
        for (std::size_t i = m_limbs.size(); i > Shift(); --i) v = v * kBase + m_limbs[i - 1];
        return v;
    }
    std::vector<std::uint32_t> m_limbs;
};

// P(lowest <= X <= highest) for X binomial(n, a / d), summed exactly: the sum of
// C(n, i) a^i (d - a)^(n - i) over d^n.
long double ExactBinomial(int lowest, int highest, int n, std::uint32_t a, std::uint32_t d) {
    BigNat sum, all(1);
    for (int i = 0; i < n; ++i) all.Multiply(d);
    for (int i = lowest; i <= highest; ++i) {
        BigNat term(1);
        for (int j = 1; j <= i; ++j) {  // C(n, i), built as a product of exact quotients
            term.Multiply(static_cast<std::uint32_t>(n - i + j));
            term.Divide(static_cast<std::uint32_t>(j));
        }
        for (int j = 0; j < i; ++j) term.Multiply(a);
        for (int j = i; j < n; ++j) term.Multiply(d - a);
        sum.Add(term);
    }
    return sum.Over(all);
}

TEST(Chance, BinomialTailsAgreeWithExactIntegerSums) {
    const struct {
        int k, n, a, d;
    } cases[] = {
        {3, 12, 5, 52},   {0, 26, 5, 52},    {7, 26, 5, 52},   {10, 208, 5, 52},
        {27, 208, 5, 52}, {25, 387, 5, 52},  {47, 387, 5, 52}, {6, 20, 4, 51},
        {0, 9, 4, 51},    {200, 208, 5, 52}, {1, 1, 5, 52},
    };
    for (const auto& c : cases) {
        const auto a = static_cast<std::uint32_t>(c.a);
        const auto d = static_cast<std::uint32_t>(c.d);
        const double atMost = static_cast<double>(ExactBinomial(0, c.k, c.n, a, d));
        const double atLeast = static_cast<double>(ExactBinomial(c.k, c.n, c.n, a, d));
        EXPECT_NEAR(BinomialAtMost(c.k, c.n, c.a, c.d) / atMost, 1.0, 1e-10) << c.k << " " << c.n;
        EXPECT_NEAR(BinomialAtLeast(c.k, c.n, c.a, c.d) / atLeast, 1.0, 1e-10) << c.k << " " << c.n;
    }
}

TEST(Chance, BinomialTailsAgreeWithPublishedTables) {
    const struct {
        int k, n, a, d;
        double atMost;  // four decimals, as the tables give them
    } cases[] = {
        {5, 20, 1, 2, 0.0207},  {10, 20, 1, 2, 0.5881}, {2, 10, 3, 10, 0.3828},
        {0, 10, 1, 10, 0.3487}, {3, 15, 1, 5, 0.6482},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(BinomialAtMost(c.k, c.n, c.a, c.d), c.atMost, 0.00005) << c.k << " " << c.n;
    }
}

// P(X >= x) for chi-squared with odd df, in closed form: 2 Q(c) + 2 Z(c) times the sum over
// r = 1..(df - 1)/2 of c^(2r - 1) / (1 3 ... (2r - 1)), c = sqrt(x).
double OddChiSquareTail(double x, int df) {
    const double c = std::sqrt(x);
    const double upper = std::erfc(c / std::sqrt(2.0)) / 2;
    const double density = std::exp(-x / 2) / std::sqrt(2 * M_PI);
    double term = 1 / c, total = 0;
    for (int r = 1; r <= (df - 1) / 2; ++r) {
        term *= c * c / (2 * r - 1);
        total += term;
    }
    return 2 * upper + 2 * density * total;
}

TEST(Chance, ChiSquareTailsAtPublishedQuantiles) {
    const struct {
        int df;
        double quantile;  // three decimals, as the tables give them
        double tail;
    } cases[] = {
        {1, 3.841, 0.05},     {1, 6.635, 0.01},     {10, 18.307, 0.05}, {10, 23.209, 0.01},
        {50, 34.764, 0.95},   {50, 63.167, 0.10},   {50, 67.505, 0.05}, {50, 76.154, 0.01},
        {51, 68.669, 0.05},   {51, 72.616, 0.025},  {51, 77.386, 0.01}, {51, 80.747, 0.005},
        {100, 124.342, 0.05}, {100, 135.807, 0.01},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ChiSquaredUpperTail(c.quantile, c.df), c.tail, 0.0001)
            << c.df << " " << c.quantile;
    }
    for (double x : {10.0, 33.204, 40.903, 51.0, 68.669, 90.0, 150.0}) {
        EXPECT_NEAR(ChiSquaredUpperTail(x, kWholeDegreesOfFreedom) / OddChiSquareTail(x, 51), 1.0,
                    1e-10)
            << x;
    }
    EXPECT_EQ(ChiSquaredUpperTail(0, kWholeDegreesOfFreedom), 1.0);
}

TEST(Chance, TwoSidedChanceOfACount) {
    // A count at the expected one, or one draw from it over few draws, is as likely as any.
    EXPECT_EQ(CardChance(20, 208).p, 1.0);
    EXPECT_EQ(CardChance(0, 0).p, 1.0);
    EXPECT_EQ(CompanionChance(0, 0).p, 1.0);
    // Over 12 draws no card at all: (47/52)^12 on the low side, twice that.
    EXPECT_NEAR(CardChance(0, 12).p, 2 * std::pow(47.0 / 52.0, 12), 1e-12);
    // Every draw of the period: (5/52)^12 on the high side.
    EXPECT_NEAR(CardChance(12, 12).p / (2 * std::pow(5.0 / 52.0, 12)), 1.0, 1e-10);
    const CountChance low = CardChance(10, 208);
    EXPECT_EQ(low.count, 10);
    EXPECT_EQ(low.trials, 208);
    EXPECT_DOUBLE_EQ(low.expected, 20.0);
    EXPECT_NEAR(low.p, 2 * BinomialAtMost(10, 208, 5, 52), 1e-15);
    const CountChance high = CardChance(30, 208);
    EXPECT_NEAR(high.p, 2 * BinomialAtLeast(30, 208, 5, 52), 1e-15);
    EXPECT_NEAR(CompanionChance(6, 20).p, 2 * BinomialAtLeast(6, 20, 4, 51), 1e-15);
}

TEST(Chance, ExpectedCountsAreExactlyRounded) {
    const struct {
        std::int64_t numerator, denominator;
        int decimals;
        const char* text;
    } cases[] = {
        {5 * 208, 52, 2, "20.00"}, {5 * 26, 52, 2, "2.50"},
        {5 * 12, 52, 2, "1.15"},   {4 * 20, 51, 2, "1.57"},
        {1, 8, 2, "0.13"},         {3, 8, 2, "0.38"},
        {2, 3, 4, "0.6667"},       {0, 52, 2, "0.00"},
        {5 * 208, 52, 1, "20.0"},  {7, 2, 0, "4"},
        {1, 200, 2, "0.01"},       {1, 201, 2, "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundedFraction(c.numerator, c.denominator, c.decimals), c.text)
            << c.numerator << "/" << c.denominator;
    }
    EXPECT_EQ(ExpectedText(CompanionChance(3, 9), 2), "0.71");  // 36/51
}

TEST(Chance, PeriodsAreTheNewestDraws) {
    std::vector<Draw> archive(387);
    for (std::size_t i = 0; i < archive.size(); ++i) archive[i] = {1, 2, 3, 4, 5};
    const std::size_t lengths[] = {0, 208, 104, 52, 26, 12, 387};
    for (int p = 1; p <= kAllDrawsPeriod; ++p) {
        const auto draws = PeriodDraws(archive, p);
        EXPECT_EQ(draws.size(), lengths[p]) << p;
        EXPECT_EQ(draws.data() + draws.size(), archive.data() + archive.size()) << p;
    }
    // A record shorter than the period gives what it has.
    EXPECT_EQ(PeriodDraws(std::span(archive).first(100), 1).size(), 100u);
    EXPECT_EQ(PeriodDraws(std::span(archive).first(100), 5).size(), 12u);
    // The same counts without the draws, as the tooltips give them.
    for (int p = 1; p <= kAllDrawsPeriod; ++p) {
        EXPECT_EQ(DrawsInPeriod(p, 387), static_cast<int>(lengths[p])) << p;
    }
    EXPECT_EQ(DrawsInPeriod(1, 100), 100);
    EXPECT_EQ(DrawsInPeriod(5, 100), 12);
    EXPECT_EQ(DrawsInPeriod(6, 100), 100);
}

TEST(Chance, TimesWordFollowsTheCount) {
    EXPECT_STREQ(TimesWord(1), "time");
    for (int count : {0, 2, 20}) EXPECT_STREQ(TimesWord(count), "times") << count;
}

TEST(Chance, WholeStatisticOfAllFiftyTwoCounts) {
    // Each card exactly five times in 52 draws: the counts are what chance expects.
    std::vector<Draw> even;
    for (int i = 0; i < kDeckSize; ++i) {
        Draw d{};
        for (int j = 0; j < kCardsPerDraw; ++j) {
            d[static_cast<std::size_t>(j)] = static_cast<CardCode>((i + j) % kDeckSize + 1);
        }
        even.push_back(d);
    }
    const WholeChance w = WholeCountChance(even);
    EXPECT_EQ(w.draws, 52);
    EXPECT_EQ(w.degreesOfFreedom, 51);
    EXPECT_NEAR(w.statistic, 0.0, 1e-12);
    EXPECT_EQ(w.p, 1.0);
    // One draw alone: (51/47)(47^2/52 + 47 5/52) = 51, whatever its cards.
    const Draw one[] = {{7, 19, 23, 40, 52}};
    const WholeChance single = WholeCountChance(one);
    EXPECT_NEAR(single.statistic, 51.0, 1e-12);
    EXPECT_NEAR(single.p, OddChiSquareTail(51.0, 51), 1e-12);
    // The same card pair in every draw makes the statistic grow with the draws.
    std::vector<Draw> lopsided(100, Draw{1, 2, 3, 4, 5});
    EXPECT_LT(WholeCountChance(lopsided).p, 1e-100);
}

TEST(Chance, CompanionsCountOnlyTheDrawsThatHoldTheTestedCard) {
    const Draw draws[] = {
        {1, 2, 3, 4, 5}, {2, 1, 6, 7, 8}, {9, 10, 11, 12, 13}, {14, 15, 16, 17, 2}};
    const CompanionChances f = CompanionCountChances(draws, 1);
    EXPECT_EQ(f.drawn, 2);
    EXPECT_EQ(f.cards[2].count, 2);
    EXPECT_EQ(f.cards[3].count, 1);
    EXPECT_EQ(f.cards[9].count, 0);
    EXPECT_EQ(f.cards[14].count, 0);
    EXPECT_EQ(f.cards[3].trials, 2);
    EXPECT_EQ(ExpectedText(f.cards[3], 2), "0.16");  // 8/51
    // Both draws of the tested card hold the Clubs 3: (4/51)^2 on the high side.
    EXPECT_NEAR(f.cards[2].p, 2 * (4.0 / 51) * (4.0 / 51), 1e-15);
}

TEST(Chance, TicketMatchesAndWhatChanceGives) {
    const Draw ticket = {1, 2, 3, 4, 5};
    const Draw draws[] = {
        {1, 2, 3, 4, 5}, {5, 4, 10, 11, 12}, {20, 21, 22, 23, 24}, {3, 30, 31, 32, 33}};
    EXPECT_EQ(TicketMatches(draws, ticket), (std::vector<int>{5, 2, 0, 1}));
    const auto summary = TicketSummary(draws, ticket);
    const int drawn[] = {1, 1, 1, 0, 0, 1};
    // C(5, m) C(47, 5 - m), out of C(52, 5) = 2598960.
    const std::int64_t ways[] = {1533939, 891825, 162150, 10810, 235, 1};
    std::int64_t all = 0;
    for (int m = 0; m <= kTicketCards; ++m) {
        EXPECT_EQ(summary[m].matches, m);
        EXPECT_EQ(summary[m].draws, drawn[m]) << m;
        EXPECT_EQ(summary[m].expectedNumerator, 4 * ways[m]) << m;
        all += ways[m];
    }
    EXPECT_EQ(all, kTicketDenominator);
    EXPECT_EQ(RoundedFraction(summary[0].expectedNumerator, kTicketDenominator, 2), "2.36");
}

TEST(Chance, FiguresInWords) {
    // The shares of counts as far off, and the cards among 52 (51), as scipy gives them.
    const struct {
        CountChance chance;
        int cards;
        const char* words;
    } cases[] = {
        {CardChance(20, 208), 52, "expected 20.0 by chance; this count is as expected"},
        {CardChance(10, 208), 52,
         "expected 20.0 by chance; for one card chosen beforehand, a count this far off comes "
         "once in 73 periods; chance alone gives about 0.7 of 52 cards a count this far off"},
        {CardChance(27, 208), 52,
         "expected 20.0 by chance; for one card chosen beforehand, a count this far off comes "
         "once in 8 periods; chance alone gives about 6.5 of 52 cards a count this far off"},
        {CardChance(0, 208), 52,
         "expected 20.0 by chance; for one card chosen beforehand, a count this far off comes "
         "less than once in a million periods; chance alone gives fewer than 0.1 of 52 cards a "
         "count this far off"},
        {CompanionChance(6, 20), 51,
         "expected 1.6 by chance; for one card chosen beforehand, a count this far off comes "
         "once in 291 periods; chance alone gives about 0.2 of 51 cards a count this far off"},
        {CardChance(25, 387), 52,
         "expected 37.2 by chance; for one card chosen beforehand, a count this far off comes "
         "once in 32 periods; chance alone gives about 1.6 of 52 cards a count this far off"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChanceInWords(c.chance, "periods", c.cards), c.words);
}

TEST(Chance, CountsAsFarOffAmongTheCards) {
    // 52 P(p(X) < level) for X binomial(n, 5/52), as scipy gives them.
    const struct {
        double level;
        int draws;
        double cards;
    } cases[] = {
        {0.05, 208, 1.7415510721},  {0.05, 104, 2.3276091069}, {0.05, 52, 1.5615295940},
        {0.05, 26, 0.5018013159},   {0.05, 12, 1.1695452396},  {0.05, 387, 1.9699568451},
        {0.001, 208, 0.0465345753}, {0.01, 208, 0.3409972525},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CardsBelow(c.level, c.draws, 5, 52, kDeckSize), c.cards, 1e-8) << c.draws;
    }
    // A count's own share: never above its p, and the cards as far off are 52 times it.
    const struct {
        int count, draws;
        double share;
    } shares[] = {{10, 208, 0.0136204473},
                  {27, 208, 0.1245807247},
                  {25, 387, 0.0313181176},
                  {47, 387, 0.1006175356},
                  {20, 208, 1.0}};
    for (const auto& c : shares) {
        const CountChance chance = CardChance(c.count, c.draws);
        EXPECT_NEAR(ChanceOfAsFarOff(chance), c.share, 1e-9) << c.count;
        EXPECT_LE(ChanceOfAsFarOff(chance), chance.p) << c.count;
        EXPECT_DOUBLE_EQ(CardsAsFarOff(chance, kDeckSize), kDeckSize * ChanceOfAsFarOff(chance));
    }
    EXPECT_NEAR(ChanceOfAsFarOff(CompanionChance(6, 20)), 0.0034410707, 1e-9);
}

TEST(Chance, HolmAdjustmentStepsDown) {
    const struct {
        std::vector<double> p, adjusted;
    } cases[] = {
        // Sorted 0.01, 0.02, 0.03, 0.5: 4 x 0.01, 3 x 0.02, max(0.06, 2 x 0.03), 0.5.
        {{0.03, 0.01, 0.5, 0.02}, {0.06, 0.04, 0.5, 0.06}},
        // A later p smaller after scaling takes the larger one before it.
        {{0.01, 0.015, 0.4}, {0.03, 0.03, 0.4}},
        // Ties get the same value; nothing goes above 1.
        {{0.2, 0.2, 0.9}, {0.6, 0.6, 0.9}},
        {{0.6, 0.7}, {1.0, 1.0}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<double> got = HolmAdjusted(c.p);
        ASSERT_EQ(got.size(), c.adjusted.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.adjusted[i], 1e-15) << i;
    }
    // The chance figures carry it: the lowest card p times 52, and the companions' times 51.
    std::vector<Draw> draws(208, Draw{1, 2, 3, 4, 5});
    draws.resize(416, Draw{6, 7, 8, 9, 10});
    const CardChances f = CardCountChances(draws);
    EXPECT_NEAR(f.adjusted[1], std::min(1.0, 52 * f.cards[1].p), 1e-300);
    const CompanionChances g = CompanionCountChances(draws, 1);
    EXPECT_NEAR(g.adjusted[2], std::min(1.0, 51 * g.cards[2].p), 1e-300);
    EXPECT_EQ(g.adjusted[1], 0.0);  // the tested card's own entry stays empty
}

TEST(Chance, SumsOfSharedCardsFollowTheirConvolution) {
    const DiscreteLaw& one = SharedCardsLaw();
    const std::int64_t ways[] = {1533939, 891825, 162150, 10810, 235, 1};
    for (int m = 0; m <= 5; ++m) EXPECT_DOUBLE_EQ(one.mass[m], ways[m] / 2598960.0) << m;
    // Two draws by hand: P(S = s) = sum over m of P(m) P(s - m).
    const DiscreteLaw two = SumOfIndependent(one, 2);
    for (int s = 0; s <= 10; ++s) {
        double want = 0;
        for (int m = 0; m <= 5; ++m) {
            if (s - m >= 0 && s - m <= 5) want += one.mass[m] * one.mass[s - m];
        }
        ASSERT_EQ(two.lowest, 0);
        EXPECT_NEAR(two.mass[static_cast<std::size_t>(s)] / want, 1.0, 1e-12) << s;
    }
    EXPECT_EQ(SumOfIndependent(one, 0).TwoSided(0), 1.0);
    // Many draws: the whole mass, the mean 25/52 a draw.
    const DiscreteLaw many = SumOfIndependent(one, 387);
    double total = 0, mean = 0;
    for (std::size_t i = 0; i < many.mass.size(); ++i) {
        total += many.mass[i];
        mean += many.mass[i] * (many.lowest + static_cast<int>(i));
    }
    EXPECT_NEAR(total, 1.0, 1e-12);
    EXPECT_NEAR(mean, 387 * 25.0 / 52, 1e-9);
    EXPECT_NEAR(many.AtMost(186) + many.AtLeast(187), 1.0, 1e-12);
}

TEST(Chance, TicketTotalAgainstItsExactLaw) {
    const Draw ticket = {1, 2, 3, 4, 5};
    const Draw draws[] = {
        {1, 2, 3, 4, 5}, {5, 4, 10, 11, 12}, {20, 21, 22, 23, 24}, {3, 30, 31, 32, 33}};
    const MatchTotal t = TicketTotal(draws, ticket);
    EXPECT_EQ(t.draws, 4);
    EXPECT_EQ(t.matches, 8);
    EXPECT_EQ(t.expectedNumerator, 100);
    EXPECT_NEAR(t.p, 2 * SumOfIndependent(SharedCardsLaw(), 4).AtLeast(8), 1e-15);
    EXPECT_EQ(TicketTotal({}, ticket).p, 1.0);
}

}  // namespace
}  // namespace tarvex
