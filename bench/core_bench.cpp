// The figures a screen works out on every paint, and the start-up work, timed.
#include <benchmark/benchmark.h>

#include "analyses/frequency.h"
#include "history/calendar.h"
#include "history/record_csv.h"

namespace {

void BM_BuiltinRecordStartUp(benchmark::State& state) {
    for (auto _ : state) {
        tarvex::DrawRecord record(tarvex::BuiltinHistory());
        benchmark::DoNotOptimize(record.TotalDraws());
    }
}
BENCHMARK(BM_BuiltinRecordStartUp);

void BM_Frequencies(benchmark::State& state) {
    const tarvex::DrawRecord record(tarvex::BuiltinHistory());
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarvex::Frequencies(record.Window(), 1));
    }
}
BENCHMARK(BM_Frequencies);

void BM_DrawDateText(benchmark::State& state) {
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarvex::DrawDateText(index));
        index = (index + 97) % 6600;
    }
}
BENCHMARK(BM_DrawDateText);

}  // namespace
