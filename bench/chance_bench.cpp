// The heavier chance figures, timed: the tests of randomness (10,000 shufflings each) and the
// backtest of every rule, on the built-in record and on a long random one.
#include <benchmark/benchmark.h>

#include "core/analyses/backtest.h"
#include "core/analyses/chance.h"
#include "core/analyses/randomness.h"
#include "core/history/record_csv.h"
#include "random_record.h"

namespace {

const std::vector<tarvex::Draw>& BuiltinDraws() {
    static const std::vector<tarvex::Draw> draws = tarvex::BuiltinHistory().archive;
    return draws;
}

const std::vector<tarvex::Draw>& LongDraws() {
    static const std::vector<tarvex::Draw> draws = tarvex::RandomDraws(30000);
    return draws;
}

const std::vector<tarvex::Draw>& Draws(const benchmark::State& state) {
    return state.range(0) == 0 ? BuiltinDraws() : LongDraws();
}

// Every draw of the record, in 4 blocks.
void BM_RandomnessTests(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarvex::RandomnessTests(Draws(state), tarvex::kDefaultBlocks));
    }
    state.counters["draws"] = static_cast<double>(Draws(state).size());
}
BENCHMARK(BM_RandomnessTests)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Backtest(benchmark::State& state) {
    const int window = static_cast<int>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(tarvex::Backtest(Draws(state), window));
    state.counters["draws"] = static_cast<double>(Draws(state).size());
}
BENCHMARK(BM_Backtest)
    ->ArgNames({"long", "window"})
    ->Args({0, 208})
    ->Args({0, 52})
    ->Args({1, 208})
    ->Args({1, 52})
    ->Unit(benchmark::kMillisecond);

// The total matches of a ticket over a long record: the law of 30,000 draws' matches.
void BM_TicketTotal(benchmark::State& state) {
    const tarvex::Draw ticket = {1, 2, 3, 4, 5};
    for (auto _ : state) benchmark::DoNotOptimize(tarvex::TicketTotal(Draws(state), ticket));
}
BENCHMARK(BM_TicketTotal)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
