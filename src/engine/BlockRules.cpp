#include "engine/BlockRules.h"

#include <algorithm>

namespace orrinvale {

namespace {

// A rule over a block gives up (the engine leaves the block to the direct loop) after this many steps.
constexpr std::uint64_t kLongestRule = std::uint64_t{1} << 20;

}  // namespace

BlockRules::BlockRules(const MachineCopy& machine, std::uint32_t cells)
    : machineRules_(machine.Rules), machineStride_(machine.Stride), machineBlank_(machine.Blank), cells_(cells) {
    steps_.assign(cells == 1 ? machine.Rules.size() : 0, 1);
    if (cells == 1) {
        rules_.Stride = machine.Stride;
        rules_.Rules = machine.Rules;
        rules_.Blank = machine.Blank;
        for (std::size_t code = 0; code < machine.Stride; ++code) contents_.push_back(static_cast<std::uint8_t>(code));
        return;
    }
    const std::size_t states = machine.Rules.size() / machine.Stride;
    rules_.Stride = kCodes;
    rules_.Rules.assign(2 * states * kCodes, MachineCopy::Rule{kUnmade, 0, 0});
    steps_.assign(rules_.Rules.size(), 0);
    depth_.assign(rules_.Rules.size(), 0);
    hits_.resize(rules_.Rules.size());
    const std::vector<std::uint8_t> blank(cells, machine.Blank);
    rules_.Blank = *Code(blank.data());
    // A block holds one of stride^cells contents: past states x cells x contents steps, a configuration has come back.
    longest_ = states * cells;
    for (std::uint32_t i = 0; i < cells && longest_ <= kLongestRule; ++i) longest_ *= machine.Stride;
    longest_ = std::min(longest_, kLongestRule);
}

std::optional<std::uint8_t> BlockRules::Code(const std::uint8_t* cells) {
    if (cells_ == 1) return *cells;
    std::string key(reinterpret_cast<const char*>(cells), cells_);
    const auto known = codes_.find(key);
    if (known != codes_.end()) return known->second;
    if (codes_.size() == kCodes) return std::nullopt;
    const auto code = static_cast<std::uint8_t>(codes_.size());
    codes_.emplace(std::move(key), code);
    contents_.insert(contents_.end(), cells, cells + cells_);
    return code;
}

void BlockRules::AddHits(std::size_t index, StepCount n, std::vector<StepCount>& hits) const {
    if (cells_ == 1) {
        hits[index] += n;
        return;
    }
    for (const auto& [rule, count] : hits_[index]) hits[rule] += n * count;
}

void BlockRules::MakeRule(std::size_t index) {
    MachineCopy::Rule& made = rules_.Rules[index];
    made.Next = -1;  // unless the head leaves the block
    const auto state = static_cast<std::int32_t>(index / kCodes) + 1;
    const auto code = static_cast<std::uint8_t>(index % kCodes);
    if (std::size_t{code} * cells_ >= contents_.size()) return;
    std::vector<std::uint8_t> cells(CellsOf(code), CellsOf(code) + cells_);
    const bool facingRight = state % 2 == 1;
    std::int32_t machineState = MachineState(state);
    std::int64_t at = facingRight ? 0 : cells_ - 1;
    const auto size = static_cast<std::int64_t>(cells_);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> hits;
    std::uint32_t depth = 1;
    std::uint64_t steps = 0;
    while (at >= 0 && at < size) {
        if (steps == longest_) return;
        const std::size_t rule = static_cast<std::size_t>(machineState - 1) * machineStride_ + cells[at];
        const MachineCopy::Rule& step = machineRules_[rule];
        if (step.Next <= 0) return;
        const auto hit = std::find_if(hits.begin(), hits.end(), [&](const auto& h) { return h.first == rule; });
        if (hit == hits.end())
            hits.emplace_back(static_cast<std::uint32_t>(rule), 1);
        else
            ++hit->second;
        cells[at] = step.Write;
        machineState = step.Next;
        at += step.Move;
        ++steps;
        if (at >= 0 && at < size)
            depth = std::max(depth, static_cast<std::uint32_t>(facingRight ? at + 1 : size - at));
    }
    const std::optional<std::uint8_t> written = Code(cells.data());
    if (!written) return;
    made.Write = *written;
    made.Move = at < 0 ? -1 : 1;
    made.Next = StateOf(machineState, at >= 0);
    steps_[index] = static_cast<std::uint32_t>(steps);
    depth_[index] = depth;
    hits_[index] = std::move(hits);
}

}  // namespace orrinvale
