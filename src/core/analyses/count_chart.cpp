#include "core/analyses/count_chart.h"

#include <algorithm>

#include "core/history/card_columns.h"

namespace tarvex {

namespace {

constexpr int kLabelSpacing = 16;  // written-out values stand more than this many pixels apart
constexpr int kExactScaleFloorDenominator = 10;  // an exact scale is at least 1/10 pixel per count

// Pixels per count as the fraction numerator / denominator, so that every height is the exact
// quotient truncated toward zero and a whole-number height is never lost to rounding.
struct Fraction {
    int numerator = 1;
    int denominator = 1;

    int PixelsFor(int counts) const { return counts * numerator / denominator; }
    double Value() const { return static_cast<double>(numerator) / denominator; }
};

Fraction ScaleFor(int height, int range, ChartScaleRule rule) {
    if (rule == ChartScaleRule::kWholePixels) return {std::max(1, height / range), 1};
    // height / range below 1/10 is height x 10 < range.
    if (height * kExactScaleFloorDenominator < range) return {1, kExactScaleFloorDenominator};
    return {height, range};
}

}  // namespace

CountChart CountChartOf(const CardCounts& counts, const CountChartGeometry& g) {
    CountChart chart;
    chart.counts = counts;
    bool first = true;
    for (int c = 1; c <= kDeckSize; ++c) {
        if (c == g.excludedCard) continue;
        const int n = counts[static_cast<std::size_t>(c)];
        chart.highest = first ? n : std::max(chart.highest, n);
        chart.lowest = first ? n : std::min(chart.lowest, n);
        first = false;
    }
    chart.highest = std::max(1, chart.highest);
    // With every count equal the range is empty: a one-count range keeps the chart drawable, with
    // one tick at the top and every bar a stub.
    const int range = std::max(1, chart.highest - chart.lowest);
    const Fraction scale = ScaleFor(g.height, range, g.scaleRule);
    chart.scale = scale.Value();
    chart.step = kLabelSpacing * scale.denominator / scale.numerator + 1;

    BarChart& drawing = chart.drawing;
    // The next tick stands one scale above the last one drawn, truncated: stepped while
    // last + scale < tickLimit, in the scale's own fraction.
    for (int k = 1; scale.PixelsFor(k - 1) * scale.denominator + scale.numerator <
                    g.tickLimit * scale.denominator;
         ++k) {
        const int h = scale.PixelsFor(k);
        if (h >= g.tickCutoff) continue;
        const int value = chart.lowest + k;
        const int y = kChartBaseline - h;
        if (value % chart.step == 0) {
            drawing.marks.push_back({value,
                                     {g.longTickLeft, y, g.tickRight, y},
                                     ScaleLabel(g.labelX, y, value, g.labelWidth)});
        } else if (g.shortTickLeft != 0) {
            drawing.marks.push_back({value, {g.shortTickLeft, y, g.tickRight, y}, std::nullopt});
        }
    }
    drawing.baselineLabel = {g.labelX, g.baselineLabelY, PaddedNumber(chart.lowest, g.labelWidth)};

    for (int c = 1; c <= kDeckSize; ++c) {
        if (c == g.excludedCard) continue;
        const int n = counts[static_cast<std::size_t>(c)];
        // Past 3,310 counts of range an exact scale's floor outgrows the chart: the bar stops at
        // its top.
        const int exact = scale.PixelsFor(n - chart.lowest);
        chart.clamped[static_cast<std::size_t>(c)] = exact > g.height;
        const int height = std::min(exact, g.height);
        const int x = CardColumnX(c);
        const int top = BarTop(kChartBaseline, height);
        CardBar bar{{x, kChartBaseline, x, top}, std::nullopt};
        if (n != chart.lowest) bar.guide = Segment{g.guideLeft, top, x, top};
        drawing.bars[static_cast<std::size_t>(c)] = bar;
    }
    return chart;
}

CardCounts CountCards(std::span<const Draw> draws) {
    CardCounts counts{};
    for (const Draw& draw : draws) {
        for (CardCode c : draw) ++counts[c];
    }
    return counts;
}

}  // namespace tarvex
