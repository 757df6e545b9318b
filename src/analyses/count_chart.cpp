#include "analyses/count_chart.h"

#include <algorithm>

namespace tarvex {

namespace {
constexpr int kLabelSpacing = 16;  // labelled ticks stand more than this many pixels apart
}

CountChart CountChartOf(const CardCounts& counts, const CountChartGeometry& geometry) {
    CountChart chart;
    bool first = true;
    for (int c = 1; c <= kDeckSize; ++c) {
        if (c == geometry.excludedCard) continue;
        const int n = counts[static_cast<std::size_t>(c)];
        chart.highest = first ? n : std::max(chart.highest, n);
        chart.lowest = first ? n : std::min(chart.lowest, n);
        first = false;
    }
    chart.highest = std::max(1, chart.highest);
    // With every count equal the range is empty: a one-count range keeps the chart drawable, with
    // one tick at the top and every bar a stub.
    const int range = std::max(1, chart.highest - chart.lowest);
    chart.scale = std::max(1, geometry.height / range);
    chart.step = kLabelSpacing / chart.scale + 1;
    for (int k = 1; k * chart.scale < geometry.tickLimit; ++k) {
        const int h = k * chart.scale;
        if (h >= geometry.tickCutoff) continue;
        const int value = chart.lowest + k;
        chart.ticks.push_back({value, geometry.baseline - h, value % chart.step == 0});
    }
    for (int c = 1; c <= kDeckSize; ++c) {
        if (c == geometry.excludedCard) continue;
        const int height = (counts[static_cast<std::size_t>(c)] - chart.lowest) * chart.scale;
        chart.barTop[static_cast<std::size_t>(c)] = BarTop(geometry.baseline, height);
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
