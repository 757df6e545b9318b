// The least-squares line through the series "the tested card was drawn" of each period, and what
// the regression chart draws for it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/analyses/chart_parts.h"
#include "core/history/draw_history.h"

namespace tarvex {

inline constexpr int kRegressionLineRight = 629;  // every regression line ends here, on its base
inline constexpr int kRegressionPixelsPerShare = 270;
inline constexpr const char* kExpectedFrequencyText = "{9.62%}";  // 5/52

// Where the texts of a period's row start, at the row's y.
inline constexpr int kRegressionNameX = 10;
inline constexpr int kRegressionFactorLabelX = 130;
inline constexpr int kRegressionFactorX = 205;
inline constexpr int kRegressionCorLabelX = 280;
inline constexpr int kRegressionCorrelationX = 310;
inline constexpr int kRegressionPercentX = 370;
inline constexpr int kRegressionFreqLabelX = 470;
inline constexpr int kRegressionFrequencyX = 510;
inline constexpr int kRegressionExpectedX = 570;

struct RegressionPeriod {
    int period = 0;  // 1..5
    int startRow = 0;
    int length = 0;
    int drawnCount = 0;  // draws of the period that hold the card

    // The fit, in real arithmetic, over x = 1..n and y = 0 or 1.
    double meanX = 0;
    double meanY = 0;
    double sxy = 0;
    double sxx = 0;
    double syy = 0;
    double slope = 0;      // b
    double intercept = 0;  // a, the fitted value one draw before the period
    double end = 0;        // e, the fitted value at the newest draw
    double covariance = 0;
    double sx = 0;
    double sy = 0;
    bool hasCorrelation = false;  // false when the card was drawn in none or all of the draws
    double correlation = 0;       // r, meaningful only with hasCorrelation

    // The row of texts, each at the row's y; every text is given whole, never cut.
    int textY = 0;
    std::string name;             // at kRegressionNameX
    std::string factor;           // 1000 b, 2 decimals, 7 wide, at kRegressionFactorX
    std::string correlationText;  // r, 4 decimals, 8 wide, or "--.---" widened to 8
    std::string percent;          // "{" 100 r^2 (3 decimals, 6 wide) "%}", or "{--.---%}"
    std::string frequency;        // 100 mean y, 2 decimals, 5 wide, then "%"

    // The regression line: Trunc(270 a), Trunc(270 e) and its ends.
    int ya = 0;
    int ye = 0;
    int base = 0;
    ChartLine line;
};

struct RegressionFigures {
    int testedCard = 0;
    std::array<bool, kWindowRows + 1> drawn{};  // drawn[k] for window row k = 1..208
    std::vector<ChartLine> timeTicks;           // one per row, oldest first
    std::vector<ChartLine> drawingLines;        // one per row that holds the card, oldest first
    std::array<RegressionPeriod, kPeriods> periods;  // periods 1..5 at [0]..[4]
};

/* 1 <= row <= 208: the x at which the chart puts a window row */
constexpr int RegressionRowX(int row) { return 3 * row + 6; }

/* 1 <= testedCard <= 52, 1 <= period <= 5 */
RegressionPeriod RegressionOfPeriod(const TwoYearWindow& window, int testedCard, int period);

/* 1 <= testedCard <= 52 */
RegressionFigures Regression(const TwoYearWindow& window, int testedCard);

}  // namespace tarvex
