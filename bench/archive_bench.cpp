// The archive-wide figures, worked out on every paint, on the built-in record and on records far
// longer than it, up to near the 16-bit cap. The counter "draws" is how many draws each one walks.
#include <benchmark/benchmark.h>

#include <vector>

#include "archive/frequency_chart.h"
#include "archive/trend_graph.h"
#include "history/record_csv.h"

namespace {

// The built-in record for argument 0, otherwise a synthetic record of that many draws.
tarvex::DrawRecord RecordOf(int draws) {
    if (draws == 0) return tarvex::DrawRecord(tarvex::BuiltinHistory());
    std::vector<tarvex::Draw> archive;
    int next = 0;
    for (int i = 0; i < draws; ++i) {
        tarvex::Draw d{};
        for (tarvex::CardCode& c : d) c = static_cast<tarvex::CardCode>(next++ % 52 + 1);
        next += i % 7;  // vary the counts from card to card
        archive.push_back(d);
    }
    return tarvex::DrawRecord(tarvex::HistoryFromArchive(std::move(archive)));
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

}  // namespace
