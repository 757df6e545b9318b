// The archive-wide figures, worked out on every paint, on the built-in record and on records far
// longer than it (random cards), up to near the 16-bit cap. The counter "draws" is how many draws
// each one walks.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/analyses/skipping.h"
#include "core/archive/frequency_chart.h"
#include "core/archive/trend_graph.h"
#include "core/history/record_csv.h"
#include "random_record.h"

namespace {

// The built-in record for argument 0, otherwise a record of that many draws of random cards.
tarvex::DrawRecord RecordOf(int draws) {
    if (draws == 0) return tarvex::DrawRecord(tarvex::BuiltinHistory());
    return tarvex::DrawRecord(tarvex::HistoryFromArchive(tarvex::RandomDraws(draws)));
}

void BM_FrequencyChartWholeRecord(benchmark::State& state) {
    const tarvex::DrawRecord record = RecordOf(static_cast<int>(state.range(0)));
    const int last = record.TotalDraws() - 1;
    for (auto _ : state) benchmark::DoNotOptimize(tarvex::FrequencyChart(record, last));
    state.SetItemsProcessed(state.iterations() * record.TotalDraws());
    state.counters["draws"] = record.TotalDraws();
}
BENCHMARK(BM_FrequencyChartWholeRecord)->Arg(0)->Arg(6000)->Arg(30000);

void BM_TrendGraphFromFirstDraw(benchmark::State& state) {
    const tarvex::DrawRecord record = RecordOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tarvex::TrendGraph(record, 0, 1));
    state.counters["draws"] = tarvex::TrendGraph(record, 0, 1).drawsShown;
}
BENCHMARK(BM_TrendGraphFromFirstDraw)->Arg(0)->Arg(6000)->Arg(30000);

void BM_TrendGraphNearTheNewest(benchmark::State& state) {
    const tarvex::DrawRecord record = RecordOf(static_cast<int>(state.range(0)));
    const int first = record.TotalDraws() > 300 ? record.TotalDraws() - 300 : 0;
    for (auto _ : state) benchmark::DoNotOptimize(tarvex::TrendGraph(record, first, 52));
    state.counters["draws"] = tarvex::TrendGraph(record, first, 52).drawsShown;
}
BENCHMARK(BM_TrendGraphNearTheNewest)->Arg(0)->Arg(6000)->Arg(30000);

// The skipping table as its screen works it out on every paint: period 6 walks every draw, period
// 1 the two-year window and back to the card's draw before it.
void BM_SkippingTable(benchmark::State& state) {
    const tarvex::DrawRecord record = RecordOf(static_cast<int>(state.range(0)));
    const int period = static_cast<int>(state.range(1));
    const auto& archive = record.History().archive;
    for (auto _ : state) benchmark::DoNotOptimize(tarvex::SkippingTable(archive, 52, period));
    state.counters["draws"] = period == tarvex::kAllDrawsPeriod ? record.TotalDraws() : 208;
}
BENCHMARK(BM_SkippingTable)
    ->ArgNames({"draws", "period"})
    ->ArgsProduct({{0, 6000, 30000}, {1, tarvex::kAllDrawsPeriod}});

}  // namespace
