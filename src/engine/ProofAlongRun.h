// The search for a proof that a quick run never halts, made as the run goes, so that a machine that
// provably runs for ever ends with the proof long before a large budget is spent (or the tape full).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/MachineRun.h"
#include "engine/NeverHalts.h"
#include "engine/StepCount.h"

namespace orrinvale {

// Whether a search can start from the run as it stands: its tape short enough (a longer one is not
// written back for nothing) and brought back, memory allowing.
bool CanSearchFrom(MachineRun& run);

// Steps the prover's copy of a run up to budget steps, and past a deadline no further than one batch of
// a fraction of a millisecond, for a proof that it never halts; cancelled is asked between batches.
std::optional<NeverHaltsProof> SearchForProof(NeverHaltsProver& prover, std::uint64_t budget,
                                              std::optional<std::chrono::steady_clock::time_point> deadline,
                                              const std::function<bool()>& cancelled);

// A search after 2^20 steps, then each time the steps have grown fourfold, up to as many steps as the
// run has made, within an eighth of the time since this began, the copy it starts from counted (the
// accelerated engine makes steps far faster than a search). Once the tape is too long to search from,
// the last search goes on where it stopped.
class ProofAlongRun final {
public:
    ProofAlongRun() : started_(std::chrono::steady_clock::now()) {}

    // The steps of maxSteps the run may make before the next search is due: the first search starts
    // where the run stands at its step, early enough for a proof to be stated from the run's start;
    // the later ones where a slice left the run (a quick Run returns often by itself), without stopping
    // the accelerated engine for them.
    StepCount Slice(const MachineRun& run, StepCount maxSteps) const;
    // After a slice: the search, when one is due; the proof once one holds. The caller ends the run with it.
    std::optional<NeverHaltsProof> After(MachineRun& run, const std::function<bool()>& cancelled);

private:
    static constexpr std::uint64_t kFirstSearch = std::uint64_t{1} << 20;

    bool first_ = true;
    std::optional<StepCount> next_ = StepCount{kFirstSearch};
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::duration searched_{};
    std::optional<NeverHaltsProver> prover_;
};

}  // namespace orrinvale
