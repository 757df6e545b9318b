#include "core/record/chance_figures.h"

#include "core/analyses/backtest.h"
#include "core/analyses/chance.h"
#include "core/analyses/chart_parts.h"
#include "core/analyses/randomness.h"
#include "core/history/draw_history.h"

namespace tarvex {

int BacktestWindowOfPeriod(int period) {
    return period >= kAllDrawsPeriod ? kDefaultBacktestWindow : PeriodLength(period);
}

ChanceFigures FiguresAgainstChance(std::span<const Draw> archive, int period) {
    ChanceFigures figures;
    figures.period = period;
    figures.blocks = kDefaultBlocks;
    figures.window = BacktestWindowOfPeriod(period);
    const std::span<const Draw> draws = PeriodDraws(archive, period);
    figures.draws = static_cast<int>(draws.size());
    if (figures.draws >= figures.blocks) {
        for (const RandomnessTest& t : RandomnessTests(draws, figures.blocks)) {
            figures.tests.push_back(
                {t.test, FixedText(t.statistic, kTestStatisticDecimals, 0),
                 t.degreesOfFreedom > 0 ? std::to_string(t.degreesOfFreedom) : "",
                 FixedText(t.p, kTestPDecimals, 0)});
        }
    }
    for (const BacktestRule& r : Backtest(archive, figures.window)) {
        figures.rules.push_back(
            {r.rule, r.draws, r.hits,
             RoundedFraction(r.expectedNumerator, kDeckSize, kHitsExpectedDecimals),
             FixedText(r.p, kHitsPDecimals, 0)});
    }
    return figures;
}

std::string BacktestWindowText(int window) {
    return "Backtest over the whole record: each rule picks five cards from the " +
           std::to_string(window) + " draws before each draw.";
}

}  // namespace tarvex
