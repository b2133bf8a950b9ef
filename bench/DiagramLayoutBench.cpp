// The state diagram's layout by Graphviz, as the window makes it after every edit: random machines of
// 10 to 50 states over 10 symbols, every cell defined.
#include <benchmark/benchmark.h>

#include <random>

#include "exports/DiagramLayout.h"

namespace {

using namespace orrinvale;

AlgorithmData RandomMachine(std::int32_t states, std::size_t symbols) {
    AlgorithmData algorithm;
    algorithm.Symbols = std::string("0123456789").substr(0, symbols);
    algorithm.Blank = '0';
    algorithm.States = states;
    std::mt19937 random(static_cast<unsigned>(states));
    for (std::int32_t s = 0; s < states; ++s)
        for (std::size_t c = 0; c < symbols; ++c)
            algorithm.Cells.push_back({false, algorithm.Symbols[random() % symbols],
                                       static_cast<TShiftDirection>(random() % 3),
                                       static_cast<std::int32_t>(random() % (states + 1))});
    return algorithm;
}

void LayOutMachine(benchmark::State& state) {
    const StateGraph graph = BuildStateGraph(RandomMachine(static_cast<std::int32_t>(state.range(0)), 10));
    for (auto _ : state) benchmark::DoNotOptimize(LayOut(graph));
    state.counters["edges"] = static_cast<double>(graph.Edges.size());
}

BENCHMARK(LayOutMachine)->Arg(10)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
