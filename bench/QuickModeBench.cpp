// Quick-mode throughput: whole runs of long machines through the engine's many-steps call.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "documents/AlgorithmFile.h"
#include "documents/TapeFile.h"
#include "engine/Clock.h"
#include "engine/MemoryGrid.h"
#include "engine/TTMSimulator.h"

namespace {

using namespace orrinvale;

// Discards every line: the log is not what is measured.
class NullLog final : public RunLog {
public:
    void Append(std::string_view) override {}
};

AlgorithmData Sample(const std::string& name) {
    auto algorithm = ReadAlgorithmFile(std::string(ORRINVALE_SAMPLES) + "/" + name);
    if (!algorithm) throw std::runtime_error("cannot read sample " + name);
    return algorithm.Value();
}

// Runs the machine from a one-blank tape for at most budget steps; reports steps per second.
void RunQuick(benchmark::State& state, const AlgorithmData& algorithm, std::uint64_t budget) {
    MemoryGrid table(1, 1);
    ShowAlgorithm(algorithm, table);
    MemoryGrid tape(1, 1);
    ShowTape(TapeData{std::string(1, algorithm.Blank), 0}, tape);
    const FixedClock clock("now");
    NullLog log;
    std::uint64_t steps = 0;
    for (auto _ : state) {
        TTMSimulator simulator(algorithm.Blank, table, tape, log, clock, true);
        steps += simulator.Run(budget);
        benchmark::DoNotOptimize(simulator.StepNumber());
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

void BusyBeaver5(benchmark::State& state) { RunQuick(state, Sample("Busy Beaver 5.alg"), 100'000'000); }
BENCHMARK(BusyBeaver5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
