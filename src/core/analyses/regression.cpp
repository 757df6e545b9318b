/*
 * Fits a least-squares line to whether one card was drawn, 1 or 0 per draw, over each period, and
 * turns the result into chart texts and pixel positions. Regression walks the window rows once for
 * the time ticks and the lines of the draws that hold the card, then calls RegressionOfPeriod for
 * each period. That function needs the means before it can sum the deviations, so it passes over
 * the draws twice. Rows and periods count from 1, and nothing is kept between calls.
 */
#include "core/analyses/regression.h"

#include <cmath>

namespace tarvex {

namespace {

constexpr const char* kPeriodNames[kPeriods] = {"Past 2 Years", "Past Year", "Past 6 Months",
                                                "Past 3 Months", "Past 6 Weeks"};
// Six characters, as wide as kPercentWidth, so the percent text takes it as it is while the
// correlation text widens it to 8.
constexpr const char* kNoCorrelation = "--.---";

constexpr int kTimeTickTop = 368;
constexpr int kTimeTickBottom = 371;
constexpr int kDrawingLineBottom = 365;
constexpr int kDrawingLineTop = 95;  // 270 pixels: the height of a share of 1

constexpr int kFactorWidth = 7;
constexpr int kFactorDecimals = 2;
constexpr int kCorrelationWidth = 8;
constexpr int kCorrelationDecimals = 4;
constexpr int kPercentWidth = 6;
constexpr int kPercentDecimals = 3;
constexpr int kFrequencyWidth = 5;
constexpr int kFrequencyDecimals = 2;

constexpr int TextRowY(int period) { return 15 * period + 3; }
constexpr int LineBase(int period) { return 365 - 34 * (period + 1); }

std::string Widened(std::string text, int width) {
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

}  // namespace

RegressionPeriod RegressionOfPeriod(const TwoYearWindow& window, int testedCard, int period) {
    RegressionPeriod p;
    p.period = period;
    p.startRow = PeriodStartRow(period);
    p.length = PeriodLength(period);
    const int n = p.length;
    const auto y = [&](int j) {
        return DrawHas(window.Row(p.startRow + j - 1), testedCard) ? 1.0 : 0.0;
    };

    double sumX = 0;
    double sumY = 0;
    for (int j = 1; j <= n; ++j) {
        sumX += j;
        sumY += y(j);
    }
    p.drawnCount = static_cast<int>(sumY);
    p.meanX = sumX / n;
    p.meanY = sumY / n;
    for (int j = 1; j <= n; ++j) {
        const double dx = j - p.meanX;
        const double dy = y(j) - p.meanY;
        p.sxy += dx * dy;
        p.sxx += dx * dx;
        p.syy += dy * dy;
    }
    // Four draws 0, 0, 1, 1 would give means 2.5 and 0.5, sxy 2, sxx 5, slope 0.4, intercept -0.5
    // and end 1.1: the fitted ends can leave the range 0 to 1. A length of 1 would make sxx zero.
    p.slope = p.sxy / p.sxx;
    p.intercept = p.meanY - p.slope * p.meanX;
    p.end = n * p.slope + p.intercept;
    p.covariance = p.sxy / n;
    p.sx = std::sqrt(p.sxx / n);
    p.sy = std::sqrt(p.syy / n);
    // With the card in none or all of the draws, each y equals the mean, so sy is exactly 0 and
    // cannot divide.
    p.hasCorrelation = p.sx != 0 && p.sy != 0;
    if (p.hasCorrelation) p.correlation = (p.covariance / p.sx) / p.sy;

    p.textY = TextRowY(period);
    p.name = kPeriodNames[period - 1];
    p.factor = FixedText(1000 * p.slope, kFactorDecimals, kFactorWidth);
    if (p.hasCorrelation) {
        p.correlationText = FixedText(p.correlation, kCorrelationDecimals, kCorrelationWidth);
        p.percent =
            "{" + FixedText(100 * p.correlation * p.correlation, kPercentDecimals, kPercentWidth) +
            "%}";
    } else {
        p.correlationText = Widened(kNoCorrelation, kCorrelationWidth);
        p.percent = std::string("{") + kNoCorrelation + "%}";
    }
    p.frequency = FixedText(100 * p.meanY, kFrequencyDecimals, kFrequencyWidth) + "%";

    // Truncated toward zero, as every real value that becomes a pixel position.
    p.ya = static_cast<int>(kRegressionPixelsPerShare * p.intercept);
    p.ye = static_cast<int>(kRegressionPixelsPerShare * p.end);
    p.base = LineBase(period);
    // Screen y grows downward and the right end stays on the base, so only the left end moves: ya
    // 20, ye 40 and base 297 put it at 317, and the line climbs 20 pixels.
    p.line = {RegressionRowX(p.startRow), p.base + p.ye - p.ya, kRegressionLineRight, p.base};
    return p;
}

RegressionFigures Regression(const TwoYearWindow& window, int testedCard) {
    RegressionFigures f;
    f.testedCard = testedCard;
    f.timeTicks.reserve(kWindowRows);
    for (int k = 1; k <= kWindowRows; ++k) {
        const int x = RegressionRowX(k);
        f.timeTicks.push_back({x, kTimeTickTop, x, kTimeTickBottom});
        if (DrawHas(window.Row(k), testedCard)) {
            f.drawn[static_cast<std::size_t>(k)] = true;
            f.drawingLines.push_back({x, kDrawingLineBottom, x, kDrawingLineTop});
        }
    }
    for (int p = 1; p <= kPeriods; ++p) {
        f.periods[static_cast<std::size_t>(p - 1)] = RegressionOfPeriod(window, testedCard, p);
    }
    return f;
}

}  // namespace tarvex
