// The accelerated engine of quick runs: the tape as runs of equal cells, macro steps that cross a run at once, and
// rules proven on the way that are applied many times at once. Exact: its steps, hits and tape are those of stepping
// one at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/MacroStep.h"
#include "engine/NeverHalts.h"
#include "engine/ProvenRule.h"

namespace orrinvale {

class MacroMachine final {
public:
    // machine: the rules and the state to start from (its tape is not read); tape and head: the cells to
    // start from, which it compresses as it reads them; tapeStart places the first. It makes no tape of
    // more than maxCells cells and holds no more than maxRuns runs.
    MacroMachine(const MachineCopy& machine, std::span<const std::uint8_t> tape, std::size_t head,
                 std::int64_t tapeStart, std::uint64_t maxCells, std::size_t maxRuns);
    // The room a run takes.
    static constexpr std::size_t kRunBytes = sizeof(CellRun<std::uint64_t>);

    // Makes up to budget steps in at most `operations` macro steps and rule applications; returns the steps made. Stops
    // early, Stopped(), before a step it leaves to the direct loop: one whose rule ends the run or is missing, one that
    // would cross the blank cells beyond the tape for ever, or one that could grow a tape at its largest or make more
    // runs than it may hold.
    std::uint64_t Run(std::uint64_t budget, std::uint64_t operations);
    bool Stopped() const { return stopped_; }

    std::int32_t State() const { return config_.State; }
    // Each rule's hits (by rule index) since the caller last zeroed them.
    std::vector<std::uint64_t>& Hits() { return hits_; }
    // Rule applications since the caller last zeroed them.
    std::uint64_t& Applied() { return applied_; }
    // Macro steps, rule applications and steps of proofs so far.
    std::uint64_t Operations() const { return operations_; }

    std::uint64_t Cells() const { return cells_; }
    std::uint64_t HeadIndex() const;
    std::int64_t TapeStart() const { return tapeStart_; }
    // Writes the codes of all Cells() cells, left to right.
    void WriteCells(std::uint8_t* out) const;
    // The symbols (by code) of cells 0, stride, 2 stride, ... into `into`, without writing the tape out.
    void SampleCells(std::uint64_t stride, const std::string& symbols, std::string& into) const;

private:
    // Looks for a rule at the configuration at hand and applies it; the steps made, 0 when none.
    std::uint64_t TryRule(std::uint64_t budget);

    MachineCopy machine_;  // its rules only
    RunConfig<std::uint64_t> config_;
    std::uint64_t cells_ = 0;
    std::uint64_t maxCells_;
    std::size_t maxRuns_;
    std::int64_t tapeStart_;
    std::vector<std::uint64_t> hits_;
    bool stopped_ = false;
    std::uint64_t applied_ = 0;
    std::uint64_t operations_ = 0;

    // What the engine did since the epoch began, for proofs; a step that is neither a macro step nor an application
    // begins a new epoch.
    std::vector<ProofStep> done_;
    std::uint64_t epoch_ = 1;
    void NewEpoch();
    // Shapes seen, each with where in done_ it was last seen and its run lengths then.
    struct Seen {
        std::uint64_t Epoch = 0;
        std::size_t Done = 0;
        std::vector<std::uint64_t> Lengths;
        std::uint32_t FailedProofs = 0;
    };
    std::unordered_map<std::string, Seen> seen_;
    std::unordered_map<std::string, std::vector<std::shared_ptr<const ProvenRule>>> rules_;
    std::size_t ruleCount_ = 0;
    std::uint64_t proofSteps_ = 0;  // steps of the proofs tried since Run counted them
    std::string shape_;             // kept to save allocations
    std::vector<std::uint64_t> lengths_;
};

}  // namespace orrinvale
