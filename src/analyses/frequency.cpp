#include "analyses/frequency.h"

#include <algorithm>

namespace tarvex {

namespace {
constexpr int kTickLimit = 350;   // ticks are stepped while their height stays below this
constexpr int kTickCutoff = 335;  // and drawn only below this height
constexpr int kLabelSpacing = 16;
}  // namespace

FrequencyFigures Frequencies(const TwoYearWindow& window, int period) {
    FrequencyFigures f;
    for (int row = PeriodStartRow(period); row <= kWindowRows; ++row) {
        for (CardCode c : window.Row(row)) ++f.counts[c];
    }
    const auto first = f.counts.begin() + 1;
    f.highest = std::max(1, *std::max_element(first, f.counts.end()));
    f.lowest = *std::min_element(first, f.counts.end());
    // With every count equal the range is empty; a one-count range keeps the chart drawable and
    // every bar a stub.
    const int range = std::max(1, f.highest - f.lowest);
    f.scale = std::max(1, kFrequencyChartHeight / range);
    f.step = kLabelSpacing / f.scale + 1;
    for (int k = 1; k * f.scale < kTickLimit; ++k) {
        const int h = k * f.scale;
        if (h >= kTickCutoff) continue;
        const int value = f.lowest + k;
        f.ticks.push_back({value, kChartBaseline - h, value % f.step == 0});
    }
    for (int c = 1; c <= kDeckSize; ++c) {
        const int top = kChartBaseline - (f.counts[c] - f.lowest) * f.scale;
        f.barTop[c] = top == kChartBaseline ? kChartBaseline + 1 : top;
    }
    return f;
}

}  // namespace tarvex
