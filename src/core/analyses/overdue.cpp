#include "core/analyses/overdue.h"

#include "core/analyses/count_chart.h"
#include "core/history/card_columns.h"

namespace tarvex {

namespace {

constexpr double kExpectedShare = 5.0 / 52.0;  // a given card among five drawn from 52
constexpr double kHighestStart = -200;
constexpr double kBarFactorPerScale = 0.25;
// Two ratings that differ differ by a multiple of 1/312 (the divisors' common multiple); a range
// below this is rounding left over from equal ratings.
constexpr double kRatingNoise = 1e-6;

constexpr int kGradeLabelX = 18;
constexpr int kGradeLabelWidth = 2;
constexpr int kTickLeft = 36;
constexpr int kTickRight = 39;
constexpr int kGuideLeft = 45;

}  // namespace

int OverdueScale(double range) {
    if (!(range >= kRatingNoise)) range = 1;
    const int scale = static_cast<int>(kOverdueChartHeight / range);
    return scale < 1 ? 1 : scale;
}

OverdueFigures Overdue(const TwoYearWindow& window) {
    OverdueFigures f;
    for (int p = 1; p <= kPeriods; ++p) {
        CardCounts& count = f.spanCounts[static_cast<std::size_t>(p)];
        count = CountCards(WindowRows(window, PeriodStartRow(p), PeriodStartRow(p + 1) - 1));
        const double divisor = PeriodSegmentLength(p);
        for (int k = 1; k <= kDeckSize; ++k) {
            const auto i = static_cast<std::size_t>(k);
            f.rawRating[i] = f.rawRating[i] - p * (count[i] / divisor - kExpectedShare);
        }
    }

    f.lowest = 0;
    f.highest = kHighestStart;
    for (int k = 1; k <= kDeckSize; ++k) {
        const double r = f.rawRating[static_cast<std::size_t>(k)];
        if (r < f.lowest) f.lowest = r;
        if (r > f.highest) f.highest = r;
    }
    // The lowest card is brought to the baseline; when no rating is negative nothing moves and the
    // shortest bar may stand above it.
    f.shift = f.lowest < 0 ? f.lowest : 0;
    f.range = f.highest - f.shift;
    f.scale = OverdueScale(f.range);
    f.factor = f.scale * kBarFactorPerScale;

    BarChart& drawing = f.drawing;
    for (int k = 1; k <= kDeckSize; ++k) {
        const auto i = static_cast<std::size_t>(k);
        f.rating[i] = f.rawRating[i] - f.shift;
        f.barHeight[i] = kOverdueBarStep * static_cast<int>(f.rating[i] * f.factor);
        f.grade[i] = OverdueGrade(f.barHeight[i]);
        const int x = CardColumnX(k);
        const int top = BarTop(kChartBaseline, f.barHeight[i]);
        CardBar bar{{x, kChartBaseline, x, top}, std::nullopt};
        if (top < kChartBaseline) bar.guide = ChartLine{kGuideLeft, top - 1, x, top - 1};
        drawing.bars[i] = bar;
    }

    for (int v = 1; v <= kOverdueTopGrade; ++v) {
        const int y = kChartBaseline - kOverduePixelsPerGrade * v;
        drawing.marks.push_back(
            {v, {kTickLeft, y, kTickRight, y}, ScaleLabel(kGradeLabelX, y, v, kGradeLabelWidth)});
    }
    drawing.baselineLabel = ScaleLabel(kGradeLabelX, kChartBaseline, 0, kGradeLabelWidth);
    return f;
}

}  // namespace tarvex
