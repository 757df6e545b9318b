// The tests of randomness and the backtest on records made for them: statistics worked out by
// hand on tiny records, the exact laws of what a draw holds, and on random records (a fixed
// seed) p that are uniform, as a test's p must be when nothing but chance is at work.
#include "core/analyses/randomness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

#include "core/analyses/backtest.h"
#include "core/analyses/chance.h"
#include "core/analyses/fixed_random.h"

namespace tarvex {
namespace {

std::vector<Draw> RandomRecord(FixedRandom& random, int draws) {
    std::vector<Draw> record(static_cast<std::size_t>(draws));
    for (Draw& d : record) {
        d = kNoDraw;
        for (std::size_t i = 0; i < d.size(); ++i) {
            int card = 0;
            do {
                card = 1 + static_cast<int>(random.Below(kDeckSize));
            } while (DrawHas(d, card));
            d[i] = static_cast<CardCode>(card);
        }
    }
    return record;
}

std::map<std::string, RandomnessTest> ByName(const std::vector<RandomnessTest>& tests) {
    std::map<std::string, RandomnessTest> byName;
    for (const RandomnessTest& t : tests) byName[t.test] = t;
    return byName;
}

TEST(Randomness, TheTestsInTheirOrder) {
    FixedRandom random(1);
    const std::vector<Draw> record = RandomRecord(random, 60);
    std::vector<std::string> names;
    for (const RandomnessTest& t : RandomnessTests(record, 4, 9)) names.push_back(t.test);
    EXPECT_EQ(names, (std::vector<std::string>{"counts uneven", "counts too even", "blocks uneven",
                                               "blocks too even", "overlap lag 1", "overlap lag 2",
                                               "overlap lag 3", "overlap lag 4", "runs", "gaps",
                                               "sum", "odd/even", "suits"}));
}

TEST(Randomness, StatisticsOfATinyRecordByHand) {
    // Two draws of 1..5, then two of 6..10.
    const std::vector<Draw> record = {
        {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {6, 7, 8, 9, 10}};
    const auto t = ByName(RandomnessTests(record, 2, 99));
    // Each of the ten cards: counts 2 and 0 in its blocks against 1 and 1.
    EXPECT_NEAR(t.at("blocks uneven").statistic, 51.0 / 47.0 * 20, 1e-12);
    // Far too few draws for the chi-square law: both tails from the shufflings, of which a third
    // (AABB and BBAA of the six patterns) are as uneven, and none is more even than 0.
    EXPECT_EQ(t.at("blocks uneven").degreesOfFreedom, 0);
    EXPECT_NEAR(t.at("blocks uneven").p, 1.0 / 3, 0.15);
    EXPECT_EQ(t.at("blocks too even").p, 1.0);
    // Shared cards: 5, 0, 5 at lag 1; none at lags 2 and 3; no pair at lag 4.
    EXPECT_EQ(t.at("overlap lag 1").statistic, 10);
    EXPECT_NEAR(t.at("overlap lag 1").p, 2 * SumOfIndependent(SharedCardsLaw(), 3).AtLeast(10),
                1e-15);
    EXPECT_EQ(t.at("overlap lag 2").statistic, 0);
    EXPECT_NEAR(t.at("overlap lag 2").p, 2 * std::pow(SharedCardsLaw().mass[0], 2), 1e-15);
    EXPECT_EQ(t.at("overlap lag 4").statistic, 0);
    EXPECT_EQ(t.at("overlap lag 4").p, 1.0);
    // Runs: each of the ten cards drawn twice in a row of four, 2 runs against a mean of 3 and a
    // variance of 2/3.
    EXPECT_NEAR(t.at("runs").statistic, 10 * 1.5, 1e-12);
    // Gaps: ten finished gaps, all 0.
    double gaps = 0, left = 1;
    for (int g = 0; g <= kLongGapClass; ++g) {
        const double share = g < kLongGapClass ? left * 5 / 52 : left;
        left -= g < kLongGapClass ? share : 0;
        const double expected = 10 * share;
        const double observed = g == 0 ? 10 : 0;
        gaps += (observed - expected) * (observed - expected) / expected;
    }
    EXPECT_NEAR(t.at("gaps").statistic, gaps, 1e-9);
    // Four draws are too few for a test of what a draw holds.
    for (const char* name : {"sum", "odd/even", "suits"}) {
        EXPECT_EQ(t.at(name).p, 1.0) << name;
        EXPECT_EQ(t.at(name).degreesOfFreedom, 0) << name;
    }
}

TEST(Randomness, TheBlocksTestTakesTheChiSquareLawWhileACardExpectsADrawABlock) {
    const struct {
        int draws, blocks;
        bool chiSquare;
    } cases[] = {{208, 4, true}, {387, 12, true}, {52, 4, true},  {42, 4, true},
                 {41, 4, false}, {26, 4, false},  {12, 2, false}, {208, 12, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(BlocksByChiSquare(c.draws, c.blocks), c.chiSquare) << c.draws << " " << c.blocks;
    }
    FixedRandom random(3);
    const std::vector<Draw> record = RandomRecord(random, 208);
    const BlocksChance b = BlockCountChance(record, 4);
    EXPECT_EQ(b.degreesOfFreedom, 153);
    EXPECT_NEAR(b.p, ChiSquaredUpperTail(b.statistic, 153), 1e-15);
    EXPECT_NEAR(b.p + b.pEven, 1.0, 1e-12);
    // Fewer draws than blocks leave a block empty: no test.
    const BlocksChance empty = BlockCountChance(std::span(record).first(3), 4);
    EXPECT_EQ(empty.degreesOfFreedom, 0);
    EXPECT_EQ(empty.p, 1.0);
    EXPECT_EQ(empty.pEven, 1.0);
}

TEST(Randomness, ShufflingTestsOfARecordThatAnyOrderLeavesAlike) {
    // Every draw the same: every shuffling gives the same runs and gaps, p = 1.
    const std::vector<Draw> record(30, Draw{1, 2, 3, 4, 5});
    const auto t = ByName(RandomnessTests(record, 3, 50));
    EXPECT_EQ(t.at("runs").p, 1.0);
    EXPECT_EQ(t.at("gaps").p, 1.0);
    // And what each draw holds is far from chance: the lowest sum, five of one suit.
    EXPECT_LT(t.at("sum").p, 1e-10);
    EXPECT_LT(t.at("suits").p, 1e-10);
    // The odd codes of 1..5 are three, the likeliest number; the counts are as uneven as can be.
    EXPECT_LT(t.at("counts uneven").p, 1e-100);
}

TEST(Randomness, ClumpedDrawsAreFoundByRunsAndGaps) {
    // The same random draws twice over, each repeated at once: far fewer runs than shufflings
    // give, and gaps of 0 far too often.
    FixedRandom random(2);
    std::vector<Draw> record;
    for (const Draw& d : RandomRecord(random, 100)) record.insert(record.end(), {d, d});
    const auto t = ByName(RandomnessTests(record, 4, 199));
    EXPECT_EQ(t.at("runs").p, 1.0 / 200);
    EXPECT_EQ(t.at("gaps").p, 1.0 / 200);
    EXPECT_LT(t.at("overlap lag 1").p, 1e-20);
}

TEST(Randomness, ExactLawsOfWhatADrawHolds) {
    const std::span<const double> law = CodeSumLaw();
    ASSERT_EQ(law.size(), 236u);  // sums 15..250
    EXPECT_NEAR(std::accumulate(law.begin(), law.end(), 0.0), 1.0, 1e-12);
    const double all = 2598960;
    EXPECT_DOUBLE_EQ(law[0], 1 / all);  // 1 2 3 4 5
    EXPECT_DOUBLE_EQ(law[1], 1 / all);  // 1 2 3 4 6
    EXPECT_DOUBLE_EQ(law[2], 2 / all);  // 1 2 3 4 7, 1 2 3 5 6
    EXPECT_DOUBLE_EQ(law[3], 3 / all);  // ... 4 8, 3 5 7, 2 4 5 6 with 1
    for (std::size_t i = 0; i < law.size(); ++i) {
        EXPECT_DOUBLE_EQ(law[i], law[law.size() - 1 - i]) << i;  // s and 265 - s alike
    }
}

// The largest distance between the empirical distribution of `p` and the uniform one.
double KolmogorovDistance(std::vector<double> p) {
    std::sort(p.begin(), p.end());
    const double n = static_cast<double>(p.size());
    double d = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        d = std::max({d, (i + 1) / n - p[i], p[i] - i / n});
    }
    return d;
}

TEST(Randomness, PofTheCountsAndOfTheBlocksAreUniformOnRandomRecords) {
    constexpr int kRecords = 2000;
    // The distance exceeded by chance once in a thousand times: 1.949 / sqrt(records).
    const double limit = 1.949 / std::sqrt(double(kRecords));
    for (int draws : {208, 387}) {
        FixedRandom random(static_cast<std::uint64_t>(draws));
        std::vector<double> t, tEven, s, sEven;
        for (int r = 0; r < kRecords; ++r) {
            const std::vector<Draw> record = RandomRecord(random, draws);
            const WholeChance w = WholeCountChance(record);
            const BlocksChance b = BlockCountChance(record, kDefaultBlocks);
            t.push_back(w.p);
            tEven.push_back(w.pEven);
            s.push_back(b.p);
            sEven.push_back(b.pEven);
        }
        EXPECT_LT(KolmogorovDistance(t), limit) << draws;
        EXPECT_LT(KolmogorovDistance(tEven), limit) << draws;
        EXPECT_LT(KolmogorovDistance(s), limit) << draws;
        EXPECT_LT(KolmogorovDistance(sEven), limit) << draws;
    }
}

TEST(Randomness, NoTestIsBelowAThousandthMoreOftenThanChanceAllows) {
    // Over 400 random records a test valid at its level is below 0.001 at most 3 times but once
    // in more than a thousand runs (binomial(400, 0.001)). With 99 shufflings the shuffling tests
    // never go below 0.01; the check is of the tests read from a law, exact or chi-square.
    constexpr int kRecords = 400;
    constexpr int kMostBelow = 3;
    for (int draws : {208, 104, 52, 26, 12}) {
        FixedRandom random(static_cast<std::uint64_t>(1000 + draws));
        std::map<std::string, int> below;
        for (int r = 0; r < kRecords; ++r) {
            for (const RandomnessTest& t : RandomnessTests(RandomRecord(random, draws), 4, 99)) {
                below[t.test] += t.p < 0.001 ? 1 : 0;
            }
        }
        for (const auto& [test, count] : below)
            EXPECT_LE(count, kMostBelow) << draws << " " << test;
    }
}

TEST(Backtest, RulesOnARecordMadeForThem) {
    // Draw i holds cards 1..5 when i is even and 6..10 when it is odd: the hot five are 1..5
    // (ties to the lower code) and hit every other draw; the cold five are the never drawn 11..15.
    std::vector<Draw> record;
    for (int i = 0; i < 220; ++i) {
        record.push_back(i % 2 == 0 ? Draw{1, 2, 3, 4, 5} : Draw{6, 7, 8, 9, 10});
    }
    std::map<std::string, BacktestRule> rules;
    for (const BacktestRule& r : Backtest(record, 208)) rules[r.rule] = r;
    ASSERT_EQ(rules.size(), 6u);
    for (const auto& [name, r] : rules) {
        EXPECT_EQ(r.draws, 12) << name;
        EXPECT_EQ(r.expectedNumerator, 12 * 25) << name;
        EXPECT_NEAR(r.p, SumOfIndependent(SharedCardsLaw(), 12).TwoSided(r.hits), 1e-15) << name;
    }
    EXPECT_EQ(rules.at("hot").hits, 6 * 5);
    EXPECT_EQ(rules.at("cold").hits, 0);
    // The skipping habit of 1..5 and 6..10 is a gap of 1: the five that missed the last draw are
    // the ones with a chance of 1 now, and they come every time.
    EXPECT_EQ(rules.at("skipping").hits, 12 * 5);
    // Overdue: every span holds 1..10 far more often than chance gives, so the never drawn 11..15
    // stand highest.
    EXPECT_EQ(rules.at("overdue").hits, 0);
    // A window longer than the record leaves nothing to predict.
    for (const BacktestRule& r : Backtest(std::span(record).first(100), 208)) {
        EXPECT_EQ(r.draws, 0);
        EXPECT_EQ(r.hits, 0);
        EXPECT_EQ(r.p, 1.0);
    }
    EXPECT_TRUE(IsBacktestWindow(52));
    EXPECT_FALSE(IsBacktestWindow(100));
}

TEST(Backtest, NoRuleFindsAnythingInRandomRecords) {
    // On random records every rule's hits follow the same law: over 40 records of 260 draws, p
    // below 0.001 no more than once for any rule.
    FixedRandom random(27);
    std::map<std::string, int> below;
    for (int r = 0; r < 40; ++r) {
        for (const BacktestRule& rule : Backtest(RandomRecord(random, 260), 52)) {
            below[rule.rule] += rule.p < 0.001 ? 1 : 0;
        }
    }
    ASSERT_EQ(below.size(), 6u);
    for (const auto& [rule, count] : below) EXPECT_LE(count, 1) << rule;
}

}  // namespace
}  // namespace tarvex
