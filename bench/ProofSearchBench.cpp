// The search for a proof that a machine never halts, on machines that cycle through N states, each
// writing and moving right: its cost against N, the number of states whose records it keeps.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "engine/MachineRun.h"

namespace {

using namespace orrinvale;

std::shared_ptr<const Machine> RightCycler(std::int32_t states) {
    AlgorithmData algorithm;
    algorithm.Symbols = "_1";
    algorithm.States = states;
    algorithm.Cells.clear();
    for (std::int32_t s = 1; s <= states; ++s) {
        algorithm.Cells.push_back({false, '1', sdRight, s % states + 1});
        algorithm.Cells.push_back({false, '1', sdNone, 0});
    }
    return std::make_shared<const Machine>(algorithm);
}

void ProofSearch(benchmark::State& state) {
    const auto machine = RightCycler(static_cast<std::int32_t>(state.range(0)));
    MachineRun run(machine, {"_", 0}, RunOptions{});
    run.Run(1000);  // as orrinvale-run --max-steps 1000 leaves it
    const MachineCopy copy = run.Copy();
    for (auto _ : state) {
        NeverHaltsProver prover(copy);
        if (!prover.Search(10'000'000)) throw std::runtime_error("no proof");
    }
}

BENCHMARK(ProofSearch)->Arg(10'000)->Arg(40'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
