#include "engine/MacroMachine.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <utility>

namespace orrinvale {

namespace {

// Rules are looked for while the tape has at most this many runs: a shape is then cheap to keep.
constexpr std::size_t kMaxRuns = 32;
// Shapes and rules kept at most; past that they are forgotten and found again as needed.
constexpr std::size_t kMaxShapes = std::size_t{1} << 14;
constexpr std::size_t kMaxRules = std::size_t{1} << 12;
// A proof makes at most this many macro steps, and a shape whose proofs keep failing is given up.
constexpr std::uint64_t kMaxProofSteps = 4096;
constexpr std::uint32_t kMaxFailedProofs = 4;
const std::vector<std::shared_ptr<const ProvenRule>> kNoRules;

struct LengthCounts {
    static bool IsOne(std::uint64_t cells) { return cells == 1; }
    static std::uint64_t One() { return 1; }
    static bool TakeOne(std::uint64_t& cells) {
        --cells;
        return true;
    }
};

struct LengthTally {
    std::vector<std::uint64_t>& Hits;
    std::uint64_t& Steps;
    void Add(std::size_t index, std::uint64_t n) {
        Hits[index] += n;
        Steps += n;
    }
};

void Compress(const std::uint8_t* cells, std::size_t size, std::ptrdiff_t stride,
              std::vector<CellRun<std::uint64_t>>& into) {
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t code = *(cells + static_cast<std::ptrdiff_t>(i) * stride);
        if (!into.empty() && into.back().Code == code)
            ++into.back().Cells;
        else
            into.push_back({code, 1});
    }
}

}  // namespace

MacroMachine::MacroMachine(const MachineCopy& machine, std::span<const std::uint8_t> tape, std::size_t head,
                           std::int64_t tapeStart, std::uint64_t maxCells, std::size_t maxRuns)
    : maxCells_(maxCells), maxRuns_(maxRuns), tapeStart_(tapeStart) {
    machine_.Stride = machine.Stride;
    machine_.Rules = machine.Rules;
    machine_.Blank = machine.Blank;
    config_.State = machine.State;
    const std::uint8_t* cells = tape.data();
    Compress(cells, head, 1, config_.Left);
    // The right stack from the tape's last cell back to the head's.
    Compress(cells + tape.size() - 1, tape.size() - head, -1, config_.Right);
    cells_ = tape.size();
    hits_.assign(machine_.Rules.size(), 0);
}

std::uint64_t MacroMachine::HeadIndex() const {
    std::uint64_t left = 0;
    for (const auto& run : config_.Left) left += run.Cells;
    return config_.FacingRight ? left : left - 1;
}

void MacroMachine::WriteCells(std::uint8_t* out) const {
    for (const auto& run : config_.Left) out = std::fill_n(out, run.Cells, run.Code);
    for (auto run = config_.Right.rbegin(); run != config_.Right.rend(); ++run)
        out = std::fill_n(out, run->Cells, run->Code);
}

void MacroMachine::SampleCells(std::uint64_t stride, const std::string& symbols, std::string& into) const {
    into.clear();
    std::uint64_t next = 0;  // the next cell sampled
    std::uint64_t at = 0;    // the first cell of the run at hand
    const auto sample = [&](const CellRun<std::uint64_t>& run) {
        for (; next < at + run.Cells; next += stride) into += symbols[run.Code];
        at += run.Cells;
    };
    for (const auto& run : config_.Left) sample(run);
    for (auto run = config_.Right.rbegin(); run != config_.Right.rend(); ++run) sample(*run);
}

std::uint64_t MacroMachine::Run(std::uint64_t budget, std::uint64_t operations) {
    std::uint64_t made = 0;
    LengthCounts counts;
    LengthTally tally{hits_, made};
    for (std::uint64_t done = 0; done < operations && made < budget && !stopped_; ++done, ++operations_) {
        const std::uint64_t left = budget - made;
        const std::uint64_t ruled = TryRule(left);
        // A proof's steps are work too, so that a machine whose proofs fail is seen not to pay.
        const std::uint64_t proof = std::exchange(proofSteps_, 0);
        done += proof;
        operations_ += proof;
        if (ruled > 0) {
            made += ruled;
            continue;
        }
        if (cells_ >= maxCells_ || config_.Left.size() + config_.Right.size() >= maxRuns_) {
            stopped_ = true;
            break;
        }
        auto& facing = config_.Facing();
        auto& under = facing.back();
        const std::size_t index = static_cast<std::size_t>(config_.State - 1) * machine_.Stride + under.Code;
        const MachineCopy::Rule& rule = machine_.Rules[index];
        if (rule.Next == config_.State && rule.Move == (config_.FacingRight ? 1 : -1) && under.Cells > left) {
            // The budget ends within the run this rule crosses.
            under.Cells -= left;
            PushRun(config_.Behind(), rule.Write, left);
            tally.Add(index, left);
            NewEpoch();
            break;
        }
        const MacroStepResult result = MacroStep(machine_, config_, counts, tally);
        if (done_.size() >= 2 * kMaxProofSteps) NewEpoch();
        done_.push_back({});
        if (result == MacroStepResult::Stop) {
            stopped_ = true;
        } else if (result == MacroStepResult::Grew) {
            ++cells_;
            if (!config_.FacingRight) --tapeStart_;
        }
    }
    return made;
}

void MacroMachine::NewEpoch() {
    ++epoch_;
    done_.clear();
}

std::uint64_t MacroMachine::TryRule(std::uint64_t budget) {
    if (config_.Left.size() + config_.Right.size() > kMaxRuns) return 0;
    ShapeOf(config_, shape_);
    const auto known = rules_.find(shape_);
    for (const auto& rule : known != rules_.end() ? known->second : kNoRules) {
        const std::uint64_t times = Applications(*rule, config_, budget, cells_, maxCells_);
        if (times == 0) continue;
        const std::uint64_t steps = ApplyRule(*rule, config_, times, hits_);
        cells_ += times * static_cast<std::uint64_t>(rule->Growth);
        tapeStart_ -= static_cast<std::int64_t>(times) * rule->LeftGrowth;
        applied_ += times;
        done_.push_back({rule, times});
        return steps;
    }

    LengthsOf(config_, lengths_);
    auto [at, fresh] = seen_.try_emplace(shape_);
    Seen& seen = at->second;
    const bool again = !fresh && seen.Epoch == epoch_ && seen.Done < done_.size() &&
                       done_.size() - seen.Done <= kMaxProofSteps && seen.FailedProofs < kMaxFailedProofs;
    std::optional<ProvenRule> rule;
    if (again) {
        proofSteps_ += done_.size() - seen.Done;
        rule = ProveRule(machine_, config_, seen.Lengths, std::span(done_).subspan(seen.Done));
        if (!rule) ++seen.FailedProofs;
    }
    seen.Epoch = epoch_;
    seen.Done = done_.size();
    seen.Lengths = lengths_;
    if (fresh && seen_.size() > kMaxShapes) seen_.clear();
    if (!rule) return 0;
    if (ruleCount_ >= kMaxRules) {
        rules_.clear();
        ruleCount_ = 0;
    }
    ++ruleCount_;
    rules_[shape_].push_back(std::make_shared<const ProvenRule>(std::move(*rule)));
    return TryRule(budget);
}

}  // namespace orrinvale
