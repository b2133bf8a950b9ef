// Rules proven about a run-length configuration: from a shape (state, direction, the runs' symbols and which runs hold
// one cell), a fixed sequence of macro steps and applications of earlier rules comes back to the same shape with some
// runs changed by fixed amounts, in a number of steps (and of each rule's hits) that is a polynomial in those runs'
// lengths. Proven by making that sequence on unknown lengths, so a rule holds for every configuration of its shape
// whose lengths reach its least ones, and can be applied many times at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/BlockRules.h"
#include "engine/MacroStep.h"
#include "engine/Polynomial.h"

namespace orrinvale {

// Codes must stay below this for shapes to tell them apart.
constexpr std::size_t kMaxShapeCodes = 128;

// Constant + sum of Times[k] * (the k-th unknown length).
struct Affine {
    std::int64_t Constant = 0;
    std::array<std::int64_t, kMaxUnknowns> Times{};
};
Affine operator+(const Affine& a, const Affine& b);

struct ProvenRule {
    std::string Shape;
    std::vector<std::size_t> Runs;     // where each unknown stands: its index among the runs, left stack first
    std::vector<std::int64_t> Change;  // what an application adds to each
    std::vector<std::int64_t> Least;   // the least length an application may start from
    // Runs of more than one cell that do not change: the rule holds for these lengths only.
    std::vector<std::pair<std::size_t, std::uint64_t>> Fixed;
    std::int64_t Growth = 0;                           // cells an application adds to the tape
    std::int64_t LeftGrowth = 0;                       // cells an application adds at the tape's left end
    EdgeEffects Edges;                                 // of one application (or of many: the same)
    Polynomial Steps;                                      // steps of one application
    std::vector<std::pair<std::size_t, Polynomial>> Hits;  // rule index, hits of one application
};

// One thing the engine did: a macro step, or Times applications of a rule.
struct ProofStep {
    std::shared_ptr<const ProvenRule> Rule;  // none: a macro step
    std::uint64_t Times = 1;
};

// The shape a rule applies to: equal for two configurations exactly when they differ in run lengths only, none of them
// going from one cell to more or back.
void ShapeOf(const RunConfig<std::uint64_t>& config, std::string& shape);
// The lengths of the runs, left stack first.
void LengthsOf(const RunConfig<std::uint64_t>& config, std::vector<std::uint64_t>& lengths);

// The rule that `steps` make from a configuration of the shape of `now`, which had the lengths `before` when those
// steps began, when they come back to that shape: the runs whose lengths differ are its unknowns, and so are, when the
// proof holds with them and there is room, the runs of more than one cell that kept their lengths (a rule for more
// configurations). None when they do not come back, or when the proof needs what it does not keep.
std::optional<ProvenRule> ProveRule(const BlockRules& rules, const RunConfig<std::uint64_t>& now,
                                    const std::vector<std::uint64_t>& before, std::span<const ProofStep> steps);

// The most applications of rule that config allows whose steps come to at most `budget`, and that keep every length
// and the total of cells at most maxCells.
std::uint64_t Applications(const ProvenRule& rule, const RunConfig<std::uint64_t>& config, StepCount budget,
                           std::uint64_t cells, std::uint64_t maxCells);

// Whether rule applies to config and then again for ever: it shortens no run and config has the lengths it needs.
bool AppliesForever(const ProvenRule& rule, const RunConfig<std::uint64_t>& config);

// Applies rule `times` times (as Applications allows); adds its steps to the result and its hits to hits.
StepCount ApplyRule(const ProvenRule& rule, RunConfig<std::uint64_t>& config, std::uint64_t times,
                    std::vector<StepCount>& hits);

}  // namespace orrinvale
