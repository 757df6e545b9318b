// The figures that the analyses show on the built-in record, as the program carries it compiled in.
// The record is made by tools/make_builtin_record.py to reproduce them; each figure is worked out
// here from the record itself, with the program's own figure code where there is one and with a
// small helper that follows the screen's computation where there is not yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analyses/frequency.h"
#include "history/draw_history.h"
#include "history/record_csv.h"

namespace tarvex {
namespace {

constexpr int kClubs2 = 1, kClubs7 = 6, kClubs8 = 7, kClubsA = 13;
constexpr int kSpadesJ = 23, kSpadesQ = 24;
constexpr int kDiamonds4 = 29, kDiamonds6 = 31, kDiamonds8 = 33, kDiamondsT = 35, kDiamondsQ = 37;
constexpr int kHearts2 = 40, kHearts3 = 41, kHearts7 = 45;

const DrawRecord& Builtin() {
    static const DrawRecord record(BuiltinHistory());
    return record;
}

using CardCounts = std::array<int, kDeckSize + 1>;  // [c] for card c = 1..52; [0] unused

// The cards 1..52 (or from `first`) whose count is `value`, in code order.
std::vector<int> CardsAt(const CardCounts& counts, int value, int first = 1) {
    std::vector<int> cards;
    for (int c = first; c <= kDeckSize; ++c) {
        if (counts[static_cast<std::size_t>(c)] == value) cards.push_back(c);
    }
    return cards;
}

// --- the record as a whole ----------------------------------------------------------------------

TEST(BuiltinRecordFigures, EveryDrawIsFiveDifferentCardsAndEveryCardIsDrawn25To47Times) {
    const DrawRecord& record = Builtin();
    ASSERT_EQ(record.TotalDraws(), 387);
    CardCounts counts{};
    for (int i = 0; i < record.TotalDraws(); ++i) {
        EXPECT_EQ(DrawError(record.ArchiveDraw(i)), "") << "DrawIndex " << i;
        for (CardCode c : record.ArchiveDraw(i)) ++counts[c];
    }
    EXPECT_EQ(counts[0], 0);
    for (int c = 1; c <= kDeckSize; ++c) {
        EXPECT_GE(counts[static_cast<std::size_t>(c)], 25) << CardName(c);
        EXPECT_LE(counts[static_cast<std::size_t>(c)], 47) << CardName(c);
    }
}

// --- the frequency chart over the archive
// ---------------------------------------------------------

struct ArchiveChart {
    CardCounts counts{};
    int hi = 1;
    int lo = 32000;
};

// Counts every draw from the first up to `last`, and the highest and lowest count as the chart
// finds them (the highest never below 1).
ArchiveChart ChartUpTo(const DrawRecord& record, int last) {
    ArchiveChart chart;
    for (int i = 0; i <= last; ++i) {
        for (CardCode c : record.ArchiveDraw(i)) ++chart.counts[c];
    }
    for (int c = 1; c <= kDeckSize; ++c) {
        const int n = chart.counts[static_cast<std::size_t>(c)];
        if (n > chart.hi) chart.hi = n;
        if (n < chart.lo) chart.lo = n;
    }
    return chart;
}

TEST(BuiltinRecordFigures, ArchiveChartHighestAndLowestCards) {
    struct Case {
        int last;  // the picked DrawIndex
        int hi;
        std::vector<int> hiCards;
        int lo;
        std::vector<int> loCards;
    };
    const Case cases[] = {
        {386, 47, {kClubs7, kDiamonds4}, 25, {kDiamonds6}},
        {51, 10, {kClubsA}, 1, {kDiamondsT}},
    };
    for (const Case& k : cases) {
        const ArchiveChart chart = ChartUpTo(Builtin(), k.last);
        EXPECT_EQ(chart.hi, k.hi) << k.last;
        EXPECT_EQ(CardsAt(chart.counts, chart.hi), k.hiCards) << k.last;
        EXPECT_EQ(chart.lo, k.lo) << k.last;
        EXPECT_EQ(CardsAt(chart.counts, chart.lo), k.loCards) << k.last;
    }
    // Over the whole record the step is 2: labels on 26, 28, ..., 46.
    const ArchiveChart all = ChartUpTo(Builtin(), 386);
    EXPECT_EQ(static_cast<int>(16.0 / (331.0 / (all.hi - all.lo))) + 1, 2);
}

// --- the frequency analyzer -------------------------------------------------------------------

TEST(BuiltinRecordFigures, FrequencyAnalyzerHighestLowestScaleAndStep) {
    struct Case {
        int period;
        int highest;
        std::size_t cardsAtHighest;
        std::vector<int> namedAtHighest;  // empty where the figure names no card
        int lowest;
        std::size_t cardsAtLowest;
        std::vector<int> namedAtLowest;
        int scale;
        int step;
    };
    const Case cases[] = {
        {1, 27, 1, {kHearts2}, 10, 1, {kDiamonds6}, 19, 1},
        {2, 16, 1, {kClubs8}, 4, 1, {kHearts3}, 27, 1},
        {3, 9, 1, {kSpadesQ}, 1, 1, {kHearts3}, 41, 1},
        {4, 7, 1, {kClubs8}, 0, 6, {}, 47, 1},
        {5, 3, 3, {}, 0, 13, {}, 110, 1},
    };
    const TwoYearWindow& window = Builtin().Window();
    for (const Case& k : cases) {
        const FrequencyFigures f = Frequencies(window, k.period);
        const std::vector<int> high = CardsAt(f.counts, f.highest);
        const std::vector<int> low = CardsAt(f.counts, f.lowest);
        EXPECT_EQ(f.highest, k.highest) << k.period;
        EXPECT_EQ(high.size(), k.cardsAtHighest) << k.period;
        if (!k.namedAtHighest.empty()) {
            EXPECT_EQ(high, k.namedAtHighest) << k.period;
        }
        EXPECT_EQ(f.lowest, k.lowest) << k.period;
        EXPECT_EQ(low.size(), k.cardsAtLowest) << k.period;
        if (!k.namedAtLowest.empty()) {
            EXPECT_EQ(low, k.namedAtLowest) << k.period;
        }
        EXPECT_EQ(f.scale, k.scale) << k.period;
        EXPECT_EQ(f.step, k.step) << k.period;
    }
    // Over 208 draws the ticks run from 11 to 27, the top one and the Hearts 2's bar at y 32.
    const FrequencyFigures f = Frequencies(window, 1);
    ASSERT_FALSE(f.ticks.empty());
    EXPECT_EQ(f.ticks.front().value, 11);
    EXPECT_EQ(f.ticks.back().value, 27);
    EXPECT_EQ(f.ticks.back().y, 32);
    EXPECT_EQ(f.barTop[kHearts2], 32);
}

// --- the regression analyzer ------------------------------------------------------------------

struct RegressionRow {
    std::string factor;       // 1000 b, 7 wide
    std::string correlation;  // r, 8 wide, or "--.---" widened
    std::string percent;      // "{" 100 r^2 "%}", 9 wide
    std::string frequency;    // 100 mean "%", 6 wide
    int ya = 0;               // Trunc(270 a)
    int ye = 0;               // Trunc(270 e)
    int leftX = 0, leftY = 0, rightX = 0, rightY = 0;
};

std::string Fixed(double value, int decimals, int width) {
    char text[64];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    return text;
}

// The least-squares line through the 0/1 series "card drawn in row k" of one period, and the
// texts and line ends the screen draws for it.
RegressionRow Regression(const TwoYearWindow& window, int card, int period) {
    const int s = PeriodStartRow(period);
    const int n = PeriodLength(period);
    std::vector<double> y(static_cast<std::size_t>(n) + 1);
    double sumX = 0, sumY = 0;
    for (int j = 1; j <= n; ++j) {
        y[static_cast<std::size_t>(j)] = DrawHas(window.Row(s + j - 1), card) ? 1.0 : 0.0;
        sumX += j;
        sumY += y[static_cast<std::size_t>(j)];
    }
    const double meanX = sumX / n;
    const double meanY = sumY / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (int j = 1; j <= n; ++j) {
        const double dy = y[static_cast<std::size_t>(j)] - meanY;
        sxy += (j - meanX) * dy;
        sxx += (j - meanX) * (j - meanX);
        syy += dy * dy;
    }
    const double b = sxy / sxx;
    const double a = meanY - b * meanX;
    const double e = n * b + a;
    const double sx = std::sqrt(sxx / n);
    const double sy = std::sqrt(syy / n);

    RegressionRow row;
    row.factor = Fixed(1000 * b, 2, 7);
    if (sx == 0 || sy == 0) {
        row.correlation = "  --.---";
        row.percent = "{--.---%}";
    } else {
        const double r = (sxy / n / sx) / sy;
        row.correlation = Fixed(r, 4, 8);
        row.percent = "{" + Fixed(100 * r * r, 3, 6) + "%}";
    }
    row.frequency = Fixed(100 * meanY, 2, 5) + "%";
    row.ya = static_cast<int>(270 * a);
    row.ye = static_cast<int>(270 * e);
    const int base = 365 - 34 * (period + 1);
    row.leftX = 3 * s + 6;
    row.leftY = base + row.ye - row.ya;
    row.rightX = 629;
    row.rightY = base;
    return row;
}

TEST(BuiltinRecordFigures, RegressionOfClubs2AndHearts7) {
    struct Case {
        int card;
        int period;
        const char* factor;
        const char* correlation;
        const char* percent;
        const char* frequency;
        int leftX, leftY, rightX, rightY;
    };
    const Case cases[] = {
        {kClubs2, 1, "  -0.18", " -0.0361", "{ 0.130%}", " 9.62%", 9, 288, 629, 297},
        {kClubs2, 2, "  -0.24", " -0.0256", "{ 0.066%}", " 8.65%", 321, 257, 629, 263},
        {kClubs2, 3, "   1.79", "  0.1010", "{ 1.020%}", " 7.69%", 477, 255, 629, 229},
        {kClubs2, 4, "   2.39", "  0.0562", "{ 0.316%}", "11.54%", 555, 212, 629, 195},
        {kClubs2, 5, " -41.96", " -0.3887", "{15.105%}", "16.67%", 597, 26, 629, 161},
        {kHearts7, 4, "   0.00", "  --.---", "{--.---%}", " 0.00%", 555, 195, 629, 195},
        {kHearts7, 5, "   0.00", "  --.---", "{--.---%}", " 0.00%", 597, 161, 629, 161},
    };
    const TwoYearWindow& window = Builtin().Window();
    for (const Case& k : cases) {
        const RegressionRow row = Regression(window, k.card, k.period);
        const std::string where = CardName(k.card) + ", period " + std::to_string(k.period);
        EXPECT_EQ(row.factor, k.factor) << where;
        EXPECT_EQ(row.correlation, k.correlation) << where;
        EXPECT_EQ(row.percent, k.percent) << where;
        EXPECT_EQ(row.frequency, k.frequency) << where;
        EXPECT_EQ(row.leftX, k.leftX) << where;
        EXPECT_EQ(row.leftY, k.leftY) << where;
        EXPECT_EQ(row.rightX, k.rightX) << where;
        EXPECT_EQ(row.rightY, k.rightY) << where;
    }
    // The newest twelve draws: 270 e is -17.31, truncated to -17, and 270 a is 118.64, to 118.
    const RegressionRow last = Regression(window, kClubs2, 5);
    EXPECT_EQ(last.ye, -17);
    EXPECT_EQ(last.ya, 118);
    // The Hearts 7 is in none of the newest 26 draws.
    for (int row = PeriodStartRow(4); row <= kWindowRows; ++row) {
        EXPECT_FALSE(DrawHas(window.Row(row), kHearts7)) << "row " << row;
    }
}

// --- the conjunction analyzer -----------------------------------------------------------------

struct ConjunctionChart {
    CardCounts counts{};  // draws of the period shared with the tested card; the card itself 0
    int drawn = 0;
    int highest = 0;
    int lowest = 0;
    int scale = 1;
    std::vector<std::pair<int, int>> labels;  // (value, y) of each labelled count
};

ConjunctionChart Conjunction(const TwoYearWindow& window, int card, int period) {
    ConjunctionChart chart;
    for (int row = PeriodStartRow(period); row <= kWindowRows; ++row) {
        if (!DrawHas(window.Row(row), card)) continue;
        for (CardCode c : window.Row(row)) ++chart.counts[c];
    }
    chart.drawn = chart.counts[static_cast<std::size_t>(card)];
    chart.counts[static_cast<std::size_t>(card)] = 0;
    chart.highest = 1;
    chart.lowest = 32000;
    for (int c = 1; c <= kDeckSize; ++c) {
        if (c == card) continue;
        chart.highest = std::max(chart.highest, chart.counts[static_cast<std::size_t>(c)]);
        chart.lowest = std::min(chart.lowest, chart.counts[static_cast<std::size_t>(c)]);
    }
    chart.scale = chart.highest == chart.lowest ? 317 : 317 / (chart.highest - chart.lowest);
    if (chart.scale == 0) chart.scale = 1;
    const int step = 16 / chart.scale + 1;
    for (int k = 1; k * chart.scale < 360; ++k) {
        const int h = k * chart.scale;
        const int v = chart.lowest + k;
        if (v % step == 0 && h < 340) chart.labels.emplace_back(v, 347 - h);
    }
    return chart;
}

TEST(BuiltinRecordFigures, ConjunctionOfClubs2) {
    struct Case {
        int period;
        int drawn;
        int highest;
        std::vector<int> highestCards;
        int scale;
        std::vector<std::pair<int, int>> labels;
    };
    const Case cases[] = {
        {1,
         20,
         6,
         {kDiamonds8, kDiamondsQ},
         52,
         {{1, 295}, {2, 243}, {3, 191}, {4, 139}, {5, 87}, {6, 35}}},
        {2, 9, 4, {kDiamondsQ}, 79, {{1, 268}, {2, 189}, {3, 110}, {4, 31}}},
        {3, 4, 2, {kSpadesJ, kDiamondsQ}, 158, {{1, 189}, {2, 31}}},
        {4, 3, 2, {kSpadesJ, kDiamondsQ}, 158, {{1, 189}, {2, 31}}},
        {5, 2, 2, {kDiamondsQ}, 158, {{1, 189}, {2, 31}}},
    };
    const TwoYearWindow& window = Builtin().Window();
    for (const Case& k : cases) {
        const ConjunctionChart chart = Conjunction(window, kClubs2, k.period);
        std::vector<int> high = CardsAt(chart.counts, chart.highest, 2);
        EXPECT_EQ(chart.drawn, k.drawn) << k.period;
        EXPECT_EQ(chart.highest, k.highest) << k.period;
        EXPECT_EQ(high, k.highestCards) << k.period;
        EXPECT_EQ(chart.lowest, 0) << k.period;
        EXPECT_EQ(chart.scale, k.scale) << k.period;
        EXPECT_EQ(chart.labels, k.labels) << k.period;
    }
}

// --- the overdue chart ------------------------------------------------------------------------

struct OverdueChart {
    std::array<std::array<int, kPeriods + 1>, kDeckSize + 1> spanCounts{};  // [card][span 1..5]
    std::array<double, kDeckSize + 1> rating{};                             // before the shift
    double lowest = 0;
    double highest = -200;
    int scale = 1;
    double factor = 0;
    std::array<int, kDeckSize + 1> bar{};  // bar heights in pixels
};

// Span p runs from the start row of period p to the row before the start of period p + 1; the
// divisor of span p is half the length of period p.
OverdueChart Overdue(const TwoYearWindow& window) {
    OverdueChart chart;
    for (int p = 1; p <= kPeriods; ++p) {
        std::array<int, kDeckSize + 1> count{};
        for (int row = PeriodStartRow(p); row < PeriodStartRow(p + 1); ++row) {
            for (CardCode c : window.Row(row)) ++count[c];
        }
        for (int k = 1; k <= kDeckSize; ++k) {
            const auto i = static_cast<std::size_t>(k);
            chart.spanCounts[i][static_cast<std::size_t>(p)] = count[i];
            chart.rating[i] =
                chart.rating[i] -
                p * (static_cast<double>(count[i]) / PeriodSegmentLength(p) - 5.0 / 52.0);
        }
    }
    for (int k = 1; k <= kDeckSize; ++k) {
        chart.lowest = std::min(chart.lowest, chart.rating[static_cast<std::size_t>(k)]);
        chart.highest = std::max(chart.highest, chart.rating[static_cast<std::size_t>(k)]);
    }
    double shift = 0, range = chart.highest;
    if (chart.lowest < 0) {
        shift = chart.lowest;
        range = chart.highest - chart.lowest;
    }
    chart.scale = std::max(1, static_cast<int>(331 / range));
    chart.factor = chart.scale * 0.25;
    for (int k = 1; k <= kDeckSize; ++k) {
        const double shifted = chart.rating[static_cast<std::size_t>(k)] - shift;
        chart.bar[static_cast<std::size_t>(k)] = 4 * static_cast<int>(shifted * chart.factor);
    }
    return chart;
}

TEST(BuiltinRecordFigures, OverdueRatingsScaleAndBars) {
    const OverdueChart chart = Overdue(Builtin().Window());
    EXPECT_NEAR(chart.lowest, -259.0 / 104.0, 1e-9);
    EXPECT_NEAR(chart.highest, 55.0 / 52.0, 1e-9);
    EXPECT_EQ(chart.scale, 93);
    EXPECT_DOUBLE_EQ(chart.factor, 23.25);
    for (int k = 1; k <= kDeckSize; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (chart.rating[i] == chart.highest) {
            // The most overdue card was drawn 16, 3, 1, 0 and 0 times in the five spans.
            EXPECT_EQ(chart.spanCounts[i], (std::array<int, kPeriods + 1>{0, 16, 3, 1, 0, 0}))
                << CardName(k);
            EXPECT_EQ(chart.bar[i], 328) << CardName(k);
        }
        if (chart.rating[i] == chart.lowest) {
            EXPECT_EQ(chart.bar[i], 0) << CardName(k);
        }
        EXPECT_LE(chart.bar[i], 328) << CardName(k);
        EXPECT_GE(chart.bar[i], 0) << CardName(k);
    }
    EXPECT_EQ(*std::max_element(chart.bar.begin() + 1, chart.bar.end()), 328);
}

}  // namespace
}  // namespace tarvex
