#include "engine/ProofAlongRun.h"

#include <algorithm>

namespace orrinvale {

bool CanSearchFrom(MachineRun& run) { return NeverHaltsProver::Searchable(run.TapeCells()) && run.Settle(); }

std::optional<NeverHaltsProof> SearchForProof(NeverHaltsProver& prover, std::uint64_t budget,
                                              std::optional<std::chrono::steady_clock::time_point> deadline,
                                              const std::function<bool()>& cancelled) {
    constexpr std::uint64_t kProofBatch = std::uint64_t{1} << 14;
    std::optional<NeverHaltsProof> proof;
    for (std::uint64_t tried = 0; tried < budget && !proof && !prover.Halted() && !cancelled() &&
                                  (!deadline || tried == 0 || std::chrono::steady_clock::now() < *deadline);
         tried += kProofBatch)
        proof = prover.Search(std::min(kProofBatch, budget - tried));
    return proof;
}

StepCount ProofAlongRun::Slice(const MachineRun& run, StepCount maxSteps) const {
    if (!first_) return maxSteps;
    return std::min(maxSteps, *next_ - std::min(*next_ - 1, run.StepsPerformed()));
}

std::optional<NeverHaltsProof> ProofAlongRun::After(MachineRun& run, const std::function<bool()>& cancelled) {
    if (!next_ || run.StepsPerformed() < *next_ || run.Finished()) return std::nullopt;
    const StepCount steps = run.StepsPerformed();
    first_ = false;
    next_ = steps > kMostSteps / 4 ? std::nullopt : std::optional(steps * 4);
    // The search's share of the time; none left, no copy either.
    const auto now = std::chrono::steady_clock::now();
    const auto deadline = now + (now - started_) / 8 - searched_;
    if (deadline <= now) return std::nullopt;
    if (CanSearchFrom(run))
        prover_.emplace(run.Copy());
    else if (!prover_ || prover_->Halted() || run.Finished())  // the tape could not be written out
        return std::nullopt;
    const auto proof = SearchForProof(*prover_, Saturated(steps), deadline, cancelled);
    searched_ += std::chrono::steady_clock::now() - now;
    return proof;
}

}  // namespace orrinvale
