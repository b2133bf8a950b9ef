#include "engine/ProvenRule.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace orrinvale {

namespace {

__extension__ typedef __int128 Wide;  // products of two counts

bool IsConstant(const Affine& a) {
    return std::all_of(a.Times.begin(), a.Times.end(), [](std::int64_t t) { return t == 0; });
}

Affine Constant(std::int64_t c) {
    Affine a;
    a.Constant = c;
    return a;
}

// Lengths as unknowns: taking a cell from a run that holds an unknown needs that unknown large enough
// for the run to keep a cell, which the proof notes as its least value.
struct UnknownCounts {
    std::array<std::int64_t, kMaxUnknowns> Least;
    UnknownCounts() { Least.fill(2); }

    static bool IsOne(const Affine& a) { return IsConstant(a) && a.Constant == 1; }
    static Affine One() { return Constant(1); }
    bool TakeOne(Affine& a) {
        std::size_t unknown = kMaxUnknowns;
        for (std::size_t k = 0; k < kMaxUnknowns; ++k) {
            if (a.Times[k] == 0) continue;
            if (a.Times[k] != 1 || unknown != kMaxUnknowns) return false;  // more than one unknown
            unknown = k;
        }
        if (unknown != kMaxUnknowns) Least[unknown] = std::max(Least[unknown], 2 - a.Constant);
        --a.Constant;
        return true;
    }
};

struct UnknownTally {
    Affine Steps;
    std::vector<std::pair<std::size_t, Affine>> Hits;
    void Add(std::size_t index, const Affine& n) {
        Steps = Steps + n;
        const auto at = std::find_if(Hits.begin(), Hits.end(), [&](const auto& h) { return h.first == index; });
        if (at == Hits.end())
            Hits.emplace_back(index, n);
        else
            at->second = at->second + n;
    }
};

template <class Count>
const CellRun<Count>& RunAt(const RunConfig<Count>& config, std::size_t i) {
    return i < config.Left.size() ? config.Left[i] : config.Right[i - config.Left.size()];
}

template <class Count>
CellRun<Count>& RunAt(RunConfig<Count>& config, std::size_t i) {
    return i < config.Left.size() ? config.Left[i] : config.Right[i - config.Left.size()];
}

bool Multiply(Wide a, Wide b, Wide& product) { return !__builtin_mul_overflow(a, b, &product); }
bool Add(Wide a, Wide b, Wide& sum) { return !__builtin_add_overflow(a, b, &sum); }

// The sum of a over `times` applications from the lengths `lengths`: times * a(lengths) plus, for each
// unknown, its factor * its change * (0 + 1 + ... + times - 1). False when it does not fit.
bool SumOver(const Affine& a, const ProvenRule& rule, const std::vector<std::uint64_t>& lengths, std::uint64_t times,
             Wide& sum) {
    const Wide k = times;
    const Wide pairs = times % 2 == 0 ? (k / 2) * (k - 1) : k * ((k - 1) / 2);
    if (!Multiply(k, a.Constant, sum)) return false;
    for (std::size_t u = 0; u < rule.Runs.size(); ++u) {
        if (a.Times[u] == 0) continue;
        Wide start;
        Wide growth;
        Wide term;
        if (!Multiply(k, static_cast<Wide>(lengths[u]), start) || !Multiply(pairs, rule.Change[u], growth) ||
            !Add(start, growth, term) || !Multiply(term, a.Times[u], term) || !Add(sum, term, sum))
            return false;
    }
    return true;
}

std::vector<std::uint64_t> Lengths(const ProvenRule& rule, const RunConfig<std::uint64_t>& config) {
    std::vector<std::uint64_t> lengths;
    for (const std::size_t run : rule.Runs) lengths.push_back(RunAt(config, run).Cells);
    return lengths;
}

// A run's code and whether it holds one cell, in a byte: codes stay below 128.
char* AppendStack(char* to, const std::vector<CellRun<std::uint64_t>>& stack) {
    for (const auto& run : stack) *to++ = static_cast<char>(run.Code * 2 + (run.Cells == 1 ? 1 : 0));
    return to;
}

}  // namespace

Affine operator+(const Affine& a, const Affine& b) {
    Affine sum;
    sum.Constant = a.Constant + b.Constant;
    for (std::size_t k = 0; k < kMaxUnknowns; ++k) sum.Times[k] = a.Times[k] + b.Times[k];
    return sum;
}

void ShapeOf(const RunConfig<std::uint64_t>& config, std::string& shape) {
    shape.resize(sizeof config.State + 2 + config.Left.size() + config.Right.size());
    char* to = shape.data();
    std::memcpy(to, &config.State, sizeof config.State);
    to += sizeof config.State;
    *to++ = config.FacingRight ? 'R' : 'L';
    to = AppendStack(to, config.Left);
    *to++ = '|';
    AppendStack(to, config.Right);
}

std::optional<ProvenRule> ProveRule(const MachineCopy& machine, const RunConfig<std::uint64_t>& shape,
                                    std::uint64_t macroSteps) {
    ProvenRule rule;
    RunConfig<Affine> config;
    config.State = shape.State;
    config.FacingRight = shape.FacingRight;
    for (const auto* stack : {&shape.Left, &shape.Right}) {
        auto& to = stack == &shape.Left ? config.Left : config.Right;
        for (const auto& run : *stack) {
            Affine cells = Constant(1);
            if (run.Cells != 1) {
                if (rule.Runs.size() == kMaxUnknowns) return std::nullopt;
                cells = Constant(0);
                cells.Times[rule.Runs.size()] = 1;
                rule.Runs.push_back(config.Left.size() + config.Right.size());
            }
            to.push_back({run.Code, cells});
        }
    }

    UnknownCounts counts;
    UnknownTally tally;
    for (std::uint64_t i = 0; i < macroSteps; ++i) {
        const MacroStepResult result = MacroStep(machine, config, counts, tally);
        if (result == MacroStepResult::Stop) return std::nullopt;
        if (result == MacroStepResult::Grew && !config.FacingRight) ++rule.LeftGrowth;
    }

    if (config.State != shape.State || config.FacingRight != shape.FacingRight ||
        config.Left.size() != shape.Left.size() || config.Right.size() != shape.Right.size())
        return std::nullopt;
    std::size_t unknown = 0;
    for (std::size_t i = 0; i < config.Left.size() + config.Right.size(); ++i) {
        const CellRun<Affine>& run = RunAt(config, i);
        if (run.Code != RunAt(shape, i).Code) return std::nullopt;
        Affine rest = run.Cells;
        if (unknown < rule.Runs.size() && rule.Runs[unknown] == i) {
            if (rest.Times[unknown] != 1) return std::nullopt;
            rest.Times[unknown] = 0;
            if (!IsConstant(rest)) return std::nullopt;
            rule.Change.push_back(rest.Constant);
            rule.Least.push_back(counts.Least[unknown]);
            ++unknown;
        } else if (!UnknownCounts::IsOne(rest)) {
            return std::nullopt;
        }
    }
    rule.Steps = tally.Steps;
    rule.Hits = std::move(tally.Hits);
    return rule;
}

std::uint64_t Applications(const ProvenRule& rule, const RunConfig<std::uint64_t>& config, std::uint64_t limit,
                           std::uint64_t budget, std::uint64_t cells, std::uint64_t maxCells) {
    const std::vector<std::uint64_t> lengths = Lengths(rule, config);
    std::uint64_t most = limit;
    std::int64_t growth = 0;
    constexpr auto kLongest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    for (std::size_t u = 0; u < lengths.size(); ++u) {
        const std::uint64_t least = static_cast<std::uint64_t>(rule.Least[u]);
        if (lengths[u] < least) return 0;
        const std::int64_t change = rule.Change[u];
        if (change < 0) most = std::min(most, (lengths[u] - least) / static_cast<std::uint64_t>(-change) + 1);
        if (change > 0)
            most = std::min(most, lengths[u] >= kLongest ? 0 : (kLongest - lengths[u]) / static_cast<std::uint64_t>(change));
        growth += change;
    }
    if (growth > 0) most = std::min(most, cells >= maxCells ? 0 : (maxCells - cells) / static_cast<std::uint64_t>(growth));

    // Every application makes a step at least: the most that fit the budget, by halving.
    most = std::min(most, budget);
    std::uint64_t low = 0;
    while (low < most) {
        const std::uint64_t mid = low + (most - low + 1) / 2;
        Wide steps;
        if (SumOver(rule.Steps, rule, lengths, mid, steps) && steps <= static_cast<Wide>(budget))
            low = mid;
        else
            most = mid - 1;
    }
    return low;
}

std::uint64_t ApplyRule(const ProvenRule& rule, RunConfig<std::uint64_t>& config, std::uint64_t times,
                        std::vector<std::uint64_t>& hits) {
    const std::vector<std::uint64_t> lengths = Lengths(rule, config);
    Wide steps = 0;
    SumOver(rule.Steps, rule, lengths, times, steps);
    for (const auto& [index, affine] : rule.Hits) {
        Wide sum = 0;
        SumOver(affine, rule, lengths, times, sum);
        hits[index] += static_cast<std::uint64_t>(sum);
    }
    for (std::size_t u = 0; u < lengths.size(); ++u)
        RunAt(config, rule.Runs[u]).Cells =
            static_cast<std::uint64_t>(static_cast<Wide>(lengths[u]) + static_cast<Wide>(times) * rule.Change[u]);
    return static_cast<std::uint64_t>(steps);
}

}  // namespace orrinvale
