#include "core/analyses/backtest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "core/analyses/chance.h"
#include "core/analyses/count_chart.h"
#include "core/analyses/fixed_random.h"
#include "core/analyses/overdue.h"
#include "core/analyses/regression.h"
#include "core/analyses/skipping.h"
#include "core/history/draw_history.h"

namespace tarvex {

namespace {

enum BacktestRuleIndex { kHot, kCold, kOverdue, kTrend, kSkipping, kRandom, kBacktestRuleCount };
constexpr const char* kBacktestRuleNames[kBacktestRuleCount] = {"hot",   "cold",     "overdue",
                                                                "trend", "skipping", "random"};

// Two ratings that differ differ by a multiple of 1/312 (the spans' divisors' common multiple),
// and 2 sxy of a regression is a whole number: both are compared as whole numbers, so that equal
// figures worked out in a different order still tie.
constexpr double kRatingStepsPerUnit = 312;

using PickedCards = std::array<int, kCardsPerDraw>;

// The five cards that come first when the cards are ordered by `before` (a strict order), ties
// going to the lower code.
PickedCards FirstFiveCards(const std::function<bool(int, int)>& before) {
    std::array<int, kDeckSize> cards{};
    for (int c = 1; c <= kDeckSize; ++c) cards[static_cast<std::size_t>(c - 1)] = c;
    std::stable_sort(cards.begin(), cards.end(), before);
    PickedCards picked{};
    std::copy_n(cards.begin(), kCardsPerDraw, picked.begin());
    return picked;
}

int PeriodOfBacktestWindow(int window) {
    for (int p = 1; p <= kPeriods; ++p) {
        if (PeriodLength(p) == window) return p;
    }
    return 0;
}

// The window of a record that holds only `draws` (at most 208): the newest in row 208, the rows
// before the oldest empty.
TwoYearWindow WindowOfDraws(std::span<const Draw> draws) {
    TwoYearWindow w;
    const int first = kNewDrawRow - static_cast<int>(draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i) w.Row(first + static_cast<int>(i)) = draws[i];
    return w;
}

// Draws since `card` was last drawn before draw `before`, over the whole archive before it.
int DrawsSinceCard(std::span<const Draw> archive, int card, int before) {
    for (int i = before - 1; i >= 0; --i) {
        if (DrawHas(archive[static_cast<std::size_t>(i)], card)) return before - 1 - i;
    }
    return before;
}

}  // namespace

bool IsBacktestWindow(int window) { return PeriodOfBacktestWindow(window) != 0; }

std::vector<BacktestRule> Backtest(std::span<const Draw> archive, int window) {
    const int period = PeriodOfBacktestWindow(window);
    const int total = static_cast<int>(archive.size());
    std::array<int, kBacktestRuleCount> hits{};
    FixedRandom random(kBacktestSeed);
    for (int i = window; i < total; ++i) {
        const std::span<const Draw> before =
            archive.subspan(static_cast<std::size_t>(i - window), static_cast<std::size_t>(window));
        const Draw& drawn = archive[static_cast<std::size_t>(i)];
        std::array<PickedCards, kBacktestRuleCount> picks{};

        const CardCounts counts = CountCards(before);
        picks[kHot] = FirstFiveCards([&](int a, int b) { return counts[a] > counts[b]; });
        picks[kCold] = FirstFiveCards([&](int a, int b) { return counts[a] < counts[b]; });

        const TwoYearWindow w = WindowOfDraws(before);
        const OverdueFigures overdue = Overdue(w);
        std::array<long long, kDeckSize + 1> rating{}, trend{};
        for (int c = 1; c <= kDeckSize; ++c) {
            rating[c] =
                std::llround(overdue.rawRating[static_cast<std::size_t>(c)] * kRatingStepsPerUnit);
            const RegressionPeriod r = RegressionOfPeriod(w, c, period);
            trend[c] = std::llround(2 * r.sxy);
        }
        picks[kOverdue] = FirstFiveCards([&](int a, int b) { return rating[a] > rating[b]; });
        picks[kTrend] = FirstFiveCards([&](int a, int b) { return trend[a] > trend[b]; });

        // The chance now: finished gaps of exactly the open length over those at least as long.
        const std::span<const Draw> upTo = archive.first(static_cast<std::size_t>(i));
        std::array<long long, kDeckSize + 1> ended{}, reached{};
        for (int c = 1; c <= kDeckSize; ++c) {
            GapCounts gaps = SkippingGaps(upTo, c, period);
            const int open = DrawsSinceCard(archive, c, i);
            const auto cell = static_cast<std::size_t>(std::min(open, kLongGapCell));
            if (open > 0) --gaps[cell];  // the table counts the open gap too
            ended[c] = gaps[cell];
            for (std::size_t g = cell; g < gaps.size(); ++g) reached[c] += gaps[g];
            if (reached[c] == 0) reached[c] = 1;  // no gap that long: a chance of 0
        }
        picks[kSkipping] = FirstFiveCards(
            [&](int a, int b) { return ended[a] * reached[b] > ended[b] * reached[a]; });

        Draw randomPick = kNoDraw;
        for (std::size_t k = 0; k < randomPick.size(); ++k) {
            int card = 0;
            do {
                card = 1 + static_cast<int>(random.Below(kDeckSize));
            } while (DrawHas(randomPick, card));
            randomPick[k] = static_cast<CardCode>(card);
            picks[kRandom][k] = card;
        }

        for (int r = 0; r < kBacktestRuleCount; ++r) {
            for (int card : picks[static_cast<std::size_t>(r)]) {
                hits[static_cast<std::size_t>(r)] += DrawHas(drawn, card) ? 1 : 0;
            }
        }
    }

    const int draws = std::max(0, total - window);
    const DiscreteLaw law = SumOfIndependent(SharedCardsLaw(), draws);
    std::vector<BacktestRule> rules;
    for (int r = 0; r < kBacktestRuleCount; ++r) {
        BacktestRule b;
        b.rule = kBacktestRuleNames[r];
        b.draws = draws;
        b.hits = hits[static_cast<std::size_t>(r)];
        b.expectedNumerator = std::int64_t{draws} * kCardsPerDraw * kCardsPerDraw;
        b.expected = double(b.expectedNumerator) / kDeckSize;
        b.p = law.TwoSided(b.hits);
        rules.push_back(b);
    }
    return rules;
}

}  // namespace tarvex
