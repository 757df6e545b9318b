// The figures a screen works out on every paint, and the start-up work, timed.
#include <benchmark/benchmark.h>

#include "core/analyses/conjunction.h"
#include "core/analyses/count_chart.h"
#include "core/analyses/frequency.h"
#include "core/analyses/overdue.h"
#include "core/analyses/patterns.h"
#include "core/analyses/regression.h"
#include "core/analyses/skipping.h"
#include "core/history/calendar.h"
#include "core/history/record_csv.h"

namespace {

void BM_BuiltinRecordStartUp(benchmark::State& state) {
    for (auto _ : state) {
        // The history and the record are both made inside the loop, so an iteration covers the
        // whole start-up work; reading TotalDraws gives the optimiser a result it must keep.
        tarvex::DrawRecord record(tarvex::BuiltinHistory());
        benchmark::DoNotOptimize(record.TotalDraws());
    }
}
BENCHMARK(BM_BuiltinRecordStartUp);

void BM_Frequencies(benchmark::State& state) {
    // Made before the loop, so that building the record is not counted in the time.
    const tarvex::DrawRecord record(tarvex::BuiltinHistory());
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarvex::Frequencies(record.Window(), 1));
    }
}
BENCHMARK(BM_Frequencies);

// The record is built on the first call and then kept until the program exits, so the benchmarks
// below share one and may hold references into it.
const tarvex::DrawRecord& Builtin() {
    static const tarvex::DrawRecord record(tarvex::BuiltinHistory());
    return record;
}

void BM_CountChart(benchmark::State& state) {
    // The cards are counted once, outside the loop; only turning the counts into a chart is timed.
    const tarvex::CardCounts counts =
        tarvex::CountCards(tarvex::WindowRows(Builtin().Window(), 1, 208));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarvex::CountChartOf(counts, tarvex::kFrequencyChartGeometry));
    }
}
BENCHMARK(BM_CountChart);

void BM_Regression(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tarvex::Regression(Builtin().Window(), 1));
}
BENCHMARK(BM_Regression);

void BM_Conjunction(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tarvex::Conjunction(Builtin().Window(), 1, 1));
}
BENCHMARK(BM_Conjunction);

void BM_Overdue(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tarvex::Overdue(Builtin().Window()));
}
BENCHMARK(BM_Overdue);

void BM_Patterns(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tarvex::Patterns(Builtin().Window(), 1));
}
BENCHMARK(BM_Patterns);

void BM_SkippingTable(benchmark::State& state) {
    for (auto _ : state) {
        // Period 6 is the one that walks every draw of the archive.
        benchmark::DoNotOptimize(tarvex::SkippingTable(Builtin().History().archive, 1, 6));
    }
}
BENCHMARK(BM_SkippingTable);

void BM_DrawDateText(benchmark::State& state) {
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarvex::DrawDateText(index));
        // 97 shares no factor with 6600, so the index visits all 6600 values before it repeats, in
        // scattered order: 0, 97 and so on to 6596, then 93. The dates asked for are thus spread
        // over the range instead of being one repeated date.
        index = (index + 97) % 6600;
    }
}
BENCHMARK(BM_DrawDateText);

}  // namespace
