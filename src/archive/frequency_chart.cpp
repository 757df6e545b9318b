#include "archive/frequency_chart.h"

#include <algorithm>
#include <limits>

#include "archive/date_selection.h"
#include "history/card_columns.h"

namespace tarvex {

namespace {

constexpr int kTickLimit = 350;    // ticks are stepped while their height stays below this
constexpr int kTickCutoff = 335;   // and drawn only below this height
constexpr int kLabelSpacing = 16;  // labelled ticks stand more than this many pixels apart
constexpr int kLabelWidth = 4;
constexpr int kLabelX = 3;
constexpr int kLabelAboveTick = 8;  // a label's top stands this far above its tick line
constexpr int kLongTickLeft = 35;
constexpr int kShortTickLeft = 37;
constexpr int kStubTop = kChartBaseline + 1;

// The scale in pixels per count as the fraction numerator / denominator. Pixel heights are the
// exact quotients truncated toward zero, so a whole-number height is never lost to rounding.
struct Scale {
    int numerator = kFrequencyChartHeight;
    int denominator = 1;

    int PixelsFor(int counts) const { return counts * numerator / denominator; }
    double Value() const { return static_cast<double>(numerator) / denominator; }
};

Scale ScaleFor(int range) {
    // 331 / range below 0.1 pixels per count is 331 < 0.1 x range.
    constexpr int kFloorDenominator = 10;  // 1 / 10 = 0.1
    if (kFrequencyChartHeight * kFloorDenominator < range) return {1, kFloorDenominator};
    return {kFrequencyChartHeight, range};
}

}  // namespace

FrequencyChartFigures FrequencyChart(const DrawRecord& record, int lastIndex) {
    FrequencyChartFigures f;
    f.lastIndex = lastIndex;
    f.drawsCounted = lastIndex + 1;
    for (int i = 0; i <= lastIndex; ++i) {
        for (CardCode c : record.ArchiveDraw(i)) ++f.counts[c];
    }
    f.highest = 1;
    f.lowest = std::numeric_limits<int>::max();
    for (int c = 1; c <= kDeckSize; ++c) {
        f.highest = std::max(f.highest, f.counts[c]);
        f.lowest = std::min(f.lowest, f.counts[c]);
    }
    // Every count equal leaves no range to stretch; one count of range keeps a drawable chart.
    const Scale scale = ScaleFor(std::max(1, f.highest - f.lowest));
    f.scale = scale.Value();
    f.step = kLabelSpacing * scale.denominator / scale.numerator + 1;

    // t + scale < 350, in the scale's own fraction.
    int height = 0;
    for (int k = 1; height * scale.denominator + scale.numerator < kTickLimit * scale.denominator;
         ++k) {
        height = scale.PixelsFor(k);
        if (height >= kTickCutoff) continue;
        ArchiveChartTick tick;
        tick.value = f.lowest + k;
        tick.height = height;
        tick.y = kChartBaseline - height;
        tick.labelled = tick.value % f.step == 0;
        tick.lineLeft = tick.labelled ? kLongTickLeft : kShortTickLeft;
        if (tick.labelled) {
            tick.labelX = kLabelX;
            tick.labelY = tick.y - kLabelAboveTick;
            tick.label = PaddedNumber(tick.value, kLabelWidth);
        }
        f.ticks.push_back(std::move(tick));
    }
    f.lowestLabel = {kLabelX, kChartBaseline, PaddedNumber(f.lowest, kLabelWidth)};

    for (int c = 1; c <= kDeckSize; ++c) {
        ArchiveChartBar& bar = f.bars[static_cast<std::size_t>(c)];
        bar.count = f.counts[c];
        bar.x = CardColumnX(c);
        const int h = scale.PixelsFor(bar.count - f.lowest);
        // Past 3,310 counts of range the scale's floor outgrows the chart: the bar stops at its
        // top.
        bar.clamped = h > kFrequencyChartHeight;
        bar.height = std::min(h, kFrequencyChartHeight);
        bar.top = bar.height == 0 ? kStubTop : kChartBaseline - bar.height;
        bar.guide = bar.count != f.lowest;
    }

    f.fromText = {51, 395, "Saturday January 2, 1993"};
    f.toText = {51, 415, ChartEndText(lastIndex)};
    return f;
}

}  // namespace tarvex
