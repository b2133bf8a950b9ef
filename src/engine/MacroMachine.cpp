#include "engine/MacroMachine.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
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
    const BlockRules& Rules;
    std::vector<StepCount>& Hits;
    StepCount& Steps;
    void Add(std::size_t index, std::uint64_t n) {
        Hits[index] += n;
        Steps += StepCount{n} * Rules.Steps(index);
    }
};

std::uint64_t Ceiling(std::uint64_t n, std::uint64_t by) { return (n + by - 1) / by; }

// The runs of equal cells of a tape, left to right; throws std::length_error past mostRuns of them.
std::vector<CellRun<std::uint64_t>> RunsOf(std::span<const std::uint8_t> tape, std::size_t mostRuns) {
    std::vector<CellRun<std::uint64_t>> runs;
    for (const std::uint8_t code : tape) {
        PushRun(runs, code, std::uint64_t{1});
        if (runs.size() > mostRuns) throw std::length_error("more runs than pay");
    }
    return runs;
}

// The engine is tried on a tape of this many cells or more only when its runs are this long on average.
constexpr std::size_t kShortTape = std::size_t{1} << 20;
constexpr std::size_t kLongRunsOnly = 8;
// Operations of the trial of each size of block.
constexpr std::uint64_t kTrialOperations = std::uint64_t{1} << 13;
// How many times the steps an operation of cells blocks must make in their trial to be taken.
constexpr double kBlocksPayingBetter = 4;

}  // namespace

MacroMachine::MacroMachine(const MachineCopy& machine, const std::vector<CellRun<std::uint64_t>>& tape,
                           std::size_t head, std::int64_t tapeStart, std::uint64_t maxCells, std::size_t maxRuns,
                           std::uint32_t blockCells)
    : rules_(machine, blockCells), maxCells_(maxCells), maxRuns_(maxRuns) {
    config_.State = rules_.StateOf(machine.State, true);
    std::uint64_t cells = 0;
    for (const auto& run : tape) cells += run.Cells;
    const std::uint64_t k = blockCells;
    const std::uint64_t leftBlocks = Ceiling(head, k);
    const std::uint64_t rightBlocks = Ceiling(cells - head, k);
    notBeenOn_ = {static_cast<std::uint32_t>(leftBlocks * k - head),
                  static_cast<std::uint32_t>(rightBlocks * k - (cells - head))};
    tapeStart_ = tapeStart - notBeenOn_[0];
    blocks_ = leftBlocks + rightBlocks;
    // A long tape of short runs would not pay.
    std::size_t mostRuns = maxRuns / 2;
    if (cells >= kShortTape) mostRuns = std::min<std::size_t>(mostRuns, cells / kLongRunsOnly / k);
    const auto first = static_cast<std::int64_t>(head) - static_cast<std::int64_t>(leftBlocks * k);
    AddBlocks(tape, cells, first, leftBlocks, mostRuns, config_.Left);
    // The right stack runs from the last block back to the head's.
    AddBlocks(tape, cells, static_cast<std::int64_t>(head), rightBlocks, mostRuns - config_.Left.size(),
              config_.Right);
    std::reverse(config_.Right.begin(), config_.Right.end());
    hits_.assign(rules_.Rules().Rules.size(), 0);
    if (k > 1) machineHits_.assign(rules_.MachineRuleCount(), 0);
}

MacroMachine::MacroMachine(const MachineCopy& machine, std::span<const std::uint8_t> tape, std::size_t head,
                           std::int64_t tapeStart, std::uint64_t maxCells, std::size_t maxRuns,
                           std::uint32_t blockCells)
    : MacroMachine(machine, RunsOf(tape, maxRuns / 2), head, tapeStart, maxCells, maxRuns, blockCells) {}

std::unique_ptr<MacroMachine> MacroMachine::Fastest(const MachineCopy& machine, std::span<const std::uint8_t> tape,
                                                    std::size_t head, std::int64_t tapeStart, std::uint64_t maxCells,
                                                    std::size_t maxRuns, StepCount budget,
                                                    std::uint32_t blockCells) {
    // Runs of equal cells first: a tape of too many is given up at once, and blocks are made from runs.
    std::vector<CellRun<std::uint64_t>> runs;
    try {
        runs = RunsOf(tape, maxRuns / 2);
    } catch (const std::length_error&) {
        return nullptr;
    }
    const auto make = [&](std::uint32_t k) -> std::unique_ptr<MacroMachine> {
        try {
            return std::make_unique<MacroMachine>(machine, runs, head, tapeStart, maxCells, maxRuns, k);
        } catch (const std::length_error&) {
            return nullptr;  // too many runs, or more different blocks than codes
        }
    };
    if (blockCells != 0) return make(blockCells);
    // Blocks only when they pay clearly better than cells: a trial is short, and a tape in blocks is harder to
    // hand back and forth.
    double cellsPace = 0;
    std::uint32_t best = 0;
    double bestPace = 0;
    for (std::uint32_t k = 1; k <= kMostBlockCells; ++k) {
        const std::unique_ptr<MacroMachine> trial = make(k);
        if (trial == nullptr) continue;
        const double steps = static_cast<double>(trial->Run(budget, kTrialOperations));
        const double pace = steps / static_cast<double>(std::max<std::uint64_t>(trial->Operations(), 1));
        if (k == 1) cellsPace = pace;
        if (best == 0 || pace > bestPace) {
            best = k;
            bestPace = pace;
        }
    }
    if (best > 1 && cellsPace > 0 && bestPace < kBlocksPayingBetter * cellsPace) best = 1;
    return best == 0 ? nullptr : make(best);
}

void MacroMachine::AddBlocks(const std::vector<CellRun<std::uint64_t>>& tape, std::uint64_t cells,
                             std::int64_t from, std::uint64_t blocks, std::size_t mostRuns,
                             std::vector<CellRun<std::uint64_t>>& into) {
    const std::uint32_t k = rules_.Cells();
    const auto size = static_cast<std::int64_t>(cells);
    // The tape's run that holds the cell at hand, and where it starts; cells are asked for left to right.
    std::size_t run = 0;
    std::int64_t runStart = 0;
    const auto seek = [&](std::int64_t at) {
        for (; runStart + static_cast<std::int64_t>(tape[run].Cells) <= at; ++run)
            runStart += static_cast<std::int64_t>(tape[run].Cells);
    };
    const auto push = [&](std::uint8_t code, std::uint64_t n) {
        PushRun(into, code, n);
        if (into.size() > mostRuns) throw std::length_error("more runs than pay");
    };
    std::vector<std::uint8_t> block(k);
    const auto codeOf = [&] {
        const std::optional<std::uint8_t> code = rules_.Code(block.data());
        if (!code) throw std::length_error("more blocks than codes");
        return *code;
    };
    for (std::uint64_t b = 0; b < blocks;) {
        const std::int64_t at = from + static_cast<std::int64_t>(b * k);
        if (at >= 0 && at < size) {
            // Whole blocks within one run of equal cells at once.
            seek(at);
            const auto same = static_cast<std::uint64_t>(runStart + static_cast<std::int64_t>(tape[run].Cells) - at);
            const std::uint64_t whole = std::min(same / k, blocks - b);
            if (whole > 0) {
                block.assign(k, tape[run].Code);
                push(codeOf(), whole);
                b += whole;
                continue;
            }
        }
        // Cells before the tape's first or after its last are blank.
        for (std::uint32_t i = 0; i < k; ++i) {
            const std::int64_t cell = at + i;
            if (cell >= 0 && cell < size) seek(cell);
            block[i] = cell >= 0 && cell < size ? tape[run].Code : rules_.MachineBlank();
        }
        push(codeOf(), 1);
        ++b;
    }
}

std::vector<StepCount>& MacroMachine::Hits() {
    if (rules_.Cells() == 1) return hits_;
    for (std::size_t i = 0; i < hits_.size(); ++i)
        if (hits_[i] != 0) rules_.AddHits(i, std::exchange(hits_[i], 0), machineHits_);
    return machineHits_;
}

std::uint64_t MacroMachine::HeadIndex() const {
    std::uint64_t left = 0;
    for (const auto& run : config_.Left) left += run.Cells;
    return left * rules_.Cells() - (config_.FacingRight ? 0 : 1) - NotBeenOn(0);
}

void MacroMachine::WriteCells(std::uint8_t* out) const {
    const std::uint32_t k = rules_.Cells();
    std::uint64_t skip = NotBeenOn(0);
    std::uint64_t left = Cells();
    const auto write = [&](const CellRun<std::uint64_t>& run) {
        const std::uint8_t* block = rules_.CellsOf(run.Code);
        const std::uint64_t cells = run.Cells * k;
        const std::uint64_t from = std::min(skip, cells);
        const std::uint64_t count = std::min(cells - from, left);
        skip -= from;
        left -= count;
        if (std::all_of(block, block + k, [&](std::uint8_t c) { return c == block[0]; })) {
            out = std::fill_n(out, count, block[0]);
            return;
        }
        // The cells up to a block's start, whole blocks by copies of what is written doubling each time
        // (a run may hold billions of cells), then the last block's first cells.
        std::uint64_t i = from;
        const std::uint64_t end = from + count;
        for (; i < end && i % k != 0; ++i) *out++ = block[i % k];
        const std::uint64_t whole = (end - i) / k * k;
        if (whole > 0) {
            std::copy_n(block, k, out);
            for (std::uint64_t done = k; done < whole;) {
                const std::uint64_t more = std::min(done, whole - done);
                std::memcpy(out + done, out, more);
                done += more;
            }
            out += whole;
            i += whole;
        }
        for (; i < end; ++i) *out++ = block[i % k];
    };
    for (const auto& run : config_.Left) write(run);
    for (auto run = config_.Right.rbegin(); run != config_.Right.rend(); ++run) write(*run);
}

void MacroMachine::SampleCells(std::uint64_t stride, const std::string& symbols, std::string& into) const {
    into.clear();
    const std::uint32_t k = rules_.Cells();
    const std::uint64_t end = NotBeenOn(0) + Cells();
    std::uint64_t next = NotBeenOn(0);  // the next cell sampled, counted from the first block's first
    std::uint64_t at = 0;               // the first cell of the run at hand
    const auto sample = [&](const CellRun<std::uint64_t>& run) {
        const std::uint8_t* block = rules_.CellsOf(run.Code);
        for (; next < at + run.Cells * k && next < end; next += stride) into += symbols[block[(next - at) % k]];
        at += run.Cells * k;
    };
    for (const auto& run : config_.Left) sample(run);
    for (auto run = config_.Right.rbegin(); run != config_.Right.rend(); ++run) sample(*run);
}

StepCount MacroMachine::Run(StepCount budget, std::uint64_t operations) {
    StepCount made = 0;
    short_ = false;
    LengthCounts counts;
    LengthTally tally{rules_, hits_, made};
    const std::uint32_t k = rules_.Cells();
    for (std::uint64_t done = 0; done < operations && made < budget && !stopped_; ++done, ++operations_) {
        const StepCount left = budget - made;
        const StepCount ruled = TryRule(left);
        // A proof's steps are work too, so that a machine whose proofs fail is seen not to pay.
        const std::uint64_t proof = std::exchange(proofSteps_, 0);
        done += proof;
        operations_ += proof;
        if (ruled > 0) {
            made += ruled;
            continue;
        }
        if (forever_ || blocks_ * k >= maxCells_ || config_.Left.size() + config_.Right.size() >= maxRuns_) {
            stopped_ = true;
            break;
        }
        auto& facing = config_.Facing();
        auto& under = facing.back();
        const std::size_t index = static_cast<std::size_t>(config_.State - 1) * rules_.Rules().Stride + under.Code;
        rules_.Make(index);
        const MachineCopy::Rule& rule = rules_.Rules().Rules[index];
        const std::uint64_t steps = rules_.Steps(index);
        if (rule.Next > 0 && steps > left) {
            short_ = true;
            break;
        }
        if (rule.Next == config_.State && rule.Move == (config_.FacingRight ? 1 : -1) && under.Cells > left / steps) {
            // The budget ends within the run this rule crosses.
            const auto crossed = static_cast<std::uint64_t>(left / steps);
            under.Cells -= crossed;
            PushRun(config_.Behind(), rule.Write, crossed);
            tally.Add(index, crossed);
            NewEpoch();
            short_ = made < budget;
            break;
        }
        const MacroStepResult result = MacroStep(rules_, config_, counts, tally, edges_);
        if (done_.size() >= 2 * kMaxProofSteps) NewEpoch();
        done_.push_back({});
        if (result == MacroStepResult::Stop) {
            stopped_ = true;
        } else if (result == MacroStepResult::Grew) {
            ++blocks_;
            if (!config_.FacingRight) tapeStart_ -= k;
        }
    }
    return made;
}

void MacroMachine::NewEpoch() {
    ++epoch_;
    done_.clear();
}

StepCount MacroMachine::TryRule(StepCount budget) {
    if (config_.Left.size() + config_.Right.size() > kMaxRuns) return 0;
    ShapeOf(config_, shape_);
    const auto known = proven_.find(shape_);
    const std::uint32_t k = rules_.Cells();
    for (const auto& rule : known != proven_.end() ? known->second : kNoRules) {
        if (endForever_ && AppliesForever(*rule, config_)) {
            forever_ = true;
            return 0;
        }
        const std::uint64_t times = Applications(*rule, config_, budget, blocks_, maxCells_ / k);
        if (times == 0) continue;
        const StepCount steps = ApplyRule(*rule, config_, times, hits_);
        blocks_ += times * static_cast<std::uint64_t>(rule->Growth);
        tapeStart_ -= static_cast<std::int64_t>(times * k) * rule->LeftGrowth;
        for (std::size_t side = 0; side < 2; ++side) edges_[side] = edges_[side].Then(rule->Edges[side]);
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
        rule = ProveRule(rules_, config_, seen.Lengths, std::span(done_).subspan(seen.Done));
        if (!rule) ++seen.FailedProofs;
    }
    seen.Epoch = epoch_;
    seen.Done = done_.size();
    seen.Lengths = lengths_;
    if (fresh && seen_.size() > kMaxShapes) seen_.clear();
    if (!rule) return 0;
    if (provenCount_ >= kMaxRules) {
        proven_.clear();
        provenCount_ = 0;
    }
    ++provenCount_;
    proven_[shape_].push_back(std::make_shared<const ProvenRule>(std::move(*rule)));
    return TryRule(budget);
}

}  // namespace orrinvale
