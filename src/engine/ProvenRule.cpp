#include "engine/ProvenRule.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace orrinvale {

namespace {

// Steps of a rule grow at most with this power of its lengths (loops within loops within loops).
constexpr int kMostDegree = 4;

bool IsConstant(const Affine& a) {
    return std::all_of(a.Times.begin(), a.Times.end(), [](std::int64_t t) { return t == 0; });
}

Affine Constant(std::int64_t c) {
    Affine a;
    a.Constant = c;
    return a;
}

Polynomial Over(const Affine& a) {
    Polynomial p = Polynomial::Constant(a.Constant);
    for (std::size_t k = 0; k < kMaxUnknowns; ++k)
        if (a.Times[k] != 0) p = p + Polynomial::Unknown(k).Scaled(a.Times[k]);
    return p;
}

// A run's code and whether it holds one cell, in a byte: codes stay below 128.
template <class Count, class IsOne>
void ShapeWith(const RunConfig<Count>& config, IsOne isOne, std::string& shape) {
    shape.resize(sizeof config.State + 2 + config.Left.size() + config.Right.size());
    char* to = shape.data();
    std::memcpy(to, &config.State, sizeof config.State);
    to += sizeof config.State;
    *to++ = config.FacingRight ? 'R' : 'L';
    for (const auto* stack : {&config.Left, &config.Right}) {
        for (const auto& run : *stack) *to++ = static_cast<char>(run.Code * 2 + (isOne(run.Cells) ? 1 : 0));
        if (stack == &config.Left) *to++ = '|';
    }
}

bool Checked(bool overflowed) { return !overflowed; }

// A whole number that notes when a result did not fit, for the sums below.
struct Number {
    Wide Value = 0;
    bool Fits = true;

    static Number Constant(Wide value) { return {value, true}; }
    Number operator+(const Number& o) const {
        Number r;
        r.Fits = Fits && o.Fits && !__builtin_add_overflow(Value, o.Value, &r.Value);
        return r;
    }
    Number operator-(const Number& o) const {
        Number r;
        r.Fits = Fits && o.Fits && !__builtin_sub_overflow(Value, o.Value, &r.Value);
        return r;
    }
    Number operator*(const Number& o) const {
        Number r;
        r.Fits = Fits && o.Fits && !__builtin_mul_overflow(Value, o.Value, &r.Value);
        return r;
    }
    Number Divided(Wide divisor) const { return {Value / divisor, Fits}; }  // exact where it is used
};

// The sum of q(0) + q(1) + ... + q(times - 1) for a polynomial q of the given degree, from its values at 0, 1, ...,
// degree: the sum over k of (the k-th difference of q at 0) * C(times, k + 1). Written once for numbers and for
// polynomials in unknown lengths, whose values and times may themselves be such polynomials.
template <class Value, class ValueAt>
Value SumOfValues(int degree, const Value& times, ValueAt valueAt) {
    std::vector<Value> differences;
    for (int j = 0; j <= degree; ++j) differences.push_back(valueAt(j));
    for (int k = 1; k <= degree; ++k)
        for (int j = degree; j >= k; --j) differences[j] = differences[j] - differences[j - 1];
    Value sum = Value::Constant(0);
    Value binomial = times;  // C(times, k + 1)
    for (int k = 0; k <= degree; ++k) {
        if (k > 0) binomial = (binomial * (times - Value::Constant(k))).Divided(k + 1);
        sum = sum + differences[k] * binomial;
    }
    return sum;
}

// The sum over `times` applications of a rule of p (its steps or hits) from the runs' lengths `lengths`, which change
// by the rule's changes at each application.
bool SumOver(const Polynomial& p, const ProvenRule& rule, const std::vector<std::uint64_t>& lengths,
             std::uint64_t times, Wide& sum) {
    const Number total = SumOfValues(p.Degree(), Number::Constant(times), [&](int j) {
        std::array<Wide, kMaxUnknowns> at{};
        for (std::size_t u = 0; u < lengths.size(); ++u)
            at[u] = static_cast<Wide>(lengths[u]) + static_cast<Wide>(j) * rule.Change[u];
        Number value;
        value.Fits = p.Evaluate(at, value.Value);
        return value;
    });
    sum = total.Value;
    return total.Fits;
}

Polynomial SumOver(const Polynomial& p, const ProvenRule& rule, const std::vector<Affine>& lengths,
                   const Affine& times) {
    return SumOfValues(p.Degree(), Over(times), [&](int j) {
        std::array<Polynomial, kMaxUnknowns> at;
        for (std::size_t u = 0; u < lengths.size(); ++u)
            at[u] = Over(lengths[u]) + Polynomial::Constant(static_cast<Wide>(j) * rule.Change[u]);
        return p.Substituted(at);
    });
}

// Where the one unknown of a length stands (kMaxUnknowns for a constant); false when the length is not a constant plus
// one unknown, which the proofs do not keep.
bool SoleUnknown(const Affine& a, std::size_t& unknown) {
    unknown = kMaxUnknowns;
    for (std::size_t k = 0; k < kMaxUnknowns; ++k) {
        if (a.Times[k] == 0) continue;
        if (a.Times[k] != 1 || unknown != kMaxUnknowns) return false;
        unknown = k;
    }
    return true;
}

// Unknowns: lengths as expressions, every coefficient kept in 64 bits.
bool Narrow(Wide w, std::int64_t& to) {
    if (w < std::numeric_limits<std::int64_t>::min() || w > std::numeric_limits<std::int64_t>::max()) return false;
    to = static_cast<std::int64_t>(w);
    return true;
}

bool ScaleAffine(Affine& x, Wide f) {
    Wide c;
    if (!Checked(__builtin_mul_overflow(static_cast<Wide>(x.Constant), f, &c)) || !Narrow(c, x.Constant)) return false;
    for (std::int64_t& t : x.Times)
        if (!Checked(__builtin_mul_overflow(static_cast<Wide>(t), f, &c)) || !Narrow(c, t)) return false;
    return true;
}

bool AddAffine(Affine& x, const Affine& y) {
    if (__builtin_add_overflow(x.Constant, y.Constant, &x.Constant)) return false;
    for (std::size_t k = 0; k < kMaxUnknowns; ++k)
        if (__builtin_add_overflow(x.Times[k], y.Times[k], &x.Times[k])) return false;
    return true;
}

// Lengths as unknowns: taking a cell from a run that holds an unknown needs that unknown large enough for the run to
// keep a cell, which the proof notes as its least value.
struct UnknownCounts {
    std::array<std::int64_t, kMaxUnknowns> Least;
    UnknownCounts() { Least.fill(2); }

    static bool IsOne(const Affine& a) { return IsConstant(a) && a.Constant == 1; }
    static Affine One() { return Constant(1); }
    bool TakeOne(Affine& a) {
        std::size_t unknown;
        if (!SoleUnknown(a, unknown)) return false;
        if (unknown != kMaxUnknowns) Least[unknown] = std::max(Least[unknown], 2 - a.Constant);
        --a.Constant;
        return true;
    }
};

struct UnknownTally {
    const BlockRules& Rules;
    Polynomial Steps;
    std::vector<std::pair<std::size_t, Polynomial>> Hits;

    void Add(std::size_t index, const Affine& n) {
        Steps = Steps + Over(n).Scaled(Rules.Steps(index));
        AddHits(index, Over(n));
    }
    void AddHits(std::size_t index, const Polynomial& n) {
        const auto at = std::find_if(Hits.begin(), Hits.end(), [&](const auto& h) { return h.first == index; });
        if (at == Hits.end())
            Hits.emplace_back(index, n);
        else
            at->second = at->second + n;
    }
    // False when a coefficient did not fit, or the steps grow with too high a power.
    bool Fits() const {
        return Steps.Valid() && Steps.Degree() <= kMostDegree &&
               std::all_of(Hits.begin(), Hits.end(), [](const auto& h) { return h.second.Valid(); });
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

// The value of a length in the run a proof follows, where the unknowns have the values `values`.
bool ValueOf(const Affine& a, std::span<const std::uint64_t> values, Wide& value) {
    value = a.Constant;
    for (std::size_t k = 0; k < values.size(); ++k) {
        Wide term;
        if (__builtin_mul_overflow(static_cast<Wide>(a.Times[k]), static_cast<Wide>(values[k]), &term) ||
            __builtin_add_overflow(value, term, &value))
            return false;
    }
    return true;
}

// Notes that a length must not be negative, as least values of the unknowns; false when the proofs cannot keep that.
bool NotNegative(const Affine& a, UnknownCounts& counts) {
    std::size_t unknown;
    if (!SoleUnknown(a, unknown)) return false;
    if (unknown == kMaxUnknowns) return a.Constant >= 0;
    counts.Least[unknown] = std::max(counts.Least[unknown], -a.Constant);
    return true;
}

// Applies a proven rule to unknown lengths as often as it was applied in the run the proof follows, whose unknowns had
// the values `values`: when that was all the way down a run whose length depends on them, as many times as that length
// allows, whatever they are (a loop within a loop); else the same number of times. The lengths it decreases must stay
// large enough for every application, which the proof notes as least values.
bool ApplyToUnknowns(const ProvenRule& rule, std::uint64_t times, std::span<const std::uint64_t> values,
                     RunConfig<Affine>& config, UnknownCounts& counts, UnknownTally& tally, std::int64_t& leftGrowth,
                     EdgeEffects& edges) {
    std::string shape;
    ShapeWith(config, UnknownCounts::IsOne, shape);
    if (shape != rule.Shape) return false;
    for (const auto& [run, length] : rule.Fixed) {
        const Affine& cells = RunAt(config, run).Cells;
        if (!IsConstant(cells) || cells.Constant != static_cast<std::int64_t>(length)) return false;
    }
    std::vector<Affine> lengths;
    for (const std::size_t run : rule.Runs) lengths.push_back(RunAt(config, run).Cells);

    if (times > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    Affine count = Constant(static_cast<std::int64_t>(times));
    for (std::size_t u = 0; u < lengths.size(); ++u) {
        Wide length;
        if (rule.Change[u] != -1 || IsConstant(lengths[u]) || !ValueOf(lengths[u], values, length) ||
            length - rule.Least[u] + 1 != static_cast<Wide>(times))
            continue;
        count = lengths[u];
        // At least one application.
        Affine once = count;
        if (__builtin_sub_overflow(count.Constant, rule.Least[u] - 1, &count.Constant) ||
            __builtin_sub_overflow(once.Constant, rule.Least[u], &once.Constant) || !NotNegative(once, counts))
            return false;
        break;
    }
    const bool counted = !IsConstant(count);
    if (counted && rule.LeftGrowth != 0) return false;
    Affine before = count;  // applications before the last
    if (__builtin_sub_overflow(before.Constant, 1, &before.Constant)) return false;
    for (std::size_t u = 0; u < lengths.size(); ++u) {
        // What the last application finds, over its least.
        Affine spare = lengths[u];
        Affine shrunk = before;
        if (!ScaleAffine(shrunk, std::min<std::int64_t>(rule.Change[u], 0)) || !AddAffine(spare, shrunk) ||
            __builtin_sub_overflow(spare.Constant, rule.Least[u], &spare.Constant) || !NotNegative(spare, counts))
            return false;
    }

    tally.Steps = tally.Steps + SumOver(rule.Steps, rule, lengths, count);
    for (const auto& [index, hits] : rule.Hits) tally.AddHits(index, SumOver(hits, rule, lengths, count));
    if (!tally.Fits()) return false;
    for (std::size_t u = 0; u < rule.Runs.size(); ++u) {
        Affine change = count;
        if (!ScaleAffine(change, rule.Change[u]) || !AddAffine(RunAt(config, rule.Runs[u]).Cells, change))
            return false;
    }
    for (std::size_t side = 0; side < 2; ++side) edges[side] = edges[side].Then(rule.Edges[side]);
    std::int64_t grown;
    return !__builtin_mul_overflow(static_cast<std::int64_t>(times), rule.LeftGrowth, &grown) &&
           !__builtin_add_overflow(leftGrowth, grown, &leftGrowth);
}

std::vector<std::uint64_t> Lengths(const ProvenRule& rule, const RunConfig<std::uint64_t>& config) {
    std::vector<std::uint64_t> lengths;
    for (const std::size_t run : rule.Runs) lengths.push_back(RunAt(config, run).Cells);
    return lengths;
}

}  // namespace

Affine operator+(const Affine& a, const Affine& b) {
    Affine sum;
    sum.Constant = a.Constant + b.Constant;
    for (std::size_t k = 0; k < kMaxUnknowns; ++k) sum.Times[k] = a.Times[k] + b.Times[k];
    return sum;
}

void ShapeOf(const RunConfig<std::uint64_t>& config, std::string& shape) {
    ShapeWith(
        config, [](std::uint64_t cells) { return cells == 1; }, shape);
}

void LengthsOf(const RunConfig<std::uint64_t>& config, std::vector<std::uint64_t>& lengths) {
    lengths.clear();
    for (const auto* stack : {&config.Left, &config.Right})
        for (const auto& run : *stack) lengths.push_back(run.Cells);
}

namespace {

// ProveRule, with the runs of more than one cell that kept their lengths as unknowns or as they are.
std::optional<ProvenRule> ProveRuleWith(const BlockRules& rules, const RunConfig<std::uint64_t>& now,
                                        const std::vector<std::uint64_t>& before, std::span<const ProofStep> steps,
                                        bool unchangedUnknown) {
    ProvenRule rule;
    std::vector<std::uint64_t> values;  // of the unknowns, where the steps began
    ShapeOf(now, rule.Shape);
    RunConfig<Affine> config;
    config.State = now.State;
    config.FacingRight = now.FacingRight;
    for (const auto* stack : {&now.Left, &now.Right}) {
        auto& to = stack == &now.Left ? config.Left : config.Right;
        for (const auto& run : *stack) {
            const std::size_t i = config.Left.size() + config.Right.size();
            Affine cells = Constant(static_cast<std::int64_t>(run.Cells));
            if (run.Cells != before[i] || (unchangedUnknown && run.Cells != 1)) {
                if (rule.Runs.size() == kMaxUnknowns) return std::nullopt;
                cells = Constant(0);
                cells.Times[rule.Runs.size()] = 1;
                rule.Runs.push_back(i);
                values.push_back(before[i]);
            } else if (run.Cells != 1) {
                rule.Fixed.emplace_back(i, run.Cells);
            }
            to.push_back({run.Code, cells});
        }
    }

    UnknownCounts counts;
    UnknownTally tally{rules, {}, {}};
    for (const ProofStep& step : steps) {
        if (step.Rule != nullptr) {
            if (!ApplyToUnknowns(*step.Rule, step.Times, values, config, counts, tally, rule.LeftGrowth, rule.Edges))
                return std::nullopt;
            continue;
        }
        const MacroStepResult result = MacroStep(rules, config, counts, tally, rule.Edges);
        if (result == MacroStepResult::Stop || !tally.Fits()) return std::nullopt;
        if (result == MacroStepResult::Grew && !config.FacingRight) ++rule.LeftGrowth;
    }

    if (config.State != now.State || config.FacingRight != now.FacingRight || config.Left.size() != now.Left.size() ||
        config.Right.size() != now.Right.size())
        return std::nullopt;
    std::size_t unknown = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const CellRun<Affine>& run = RunAt(config, i);
        if (run.Code != RunAt(now, i).Code) return std::nullopt;
        Affine rest = run.Cells;
        if (unknown < rule.Runs.size() && rule.Runs[unknown] == i) {
            if (rest.Times[unknown] != 1) return std::nullopt;
            rest.Times[unknown] = 0;
            if (!IsConstant(rest)) return std::nullopt;
            rule.Change.push_back(rest.Constant);
            rule.Growth += rest.Constant;
            rule.Least.push_back(counts.Least[unknown]);
            ++unknown;
        } else if (!IsConstant(rest) || rest.Constant != static_cast<std::int64_t>(RunAt(now, i).Cells)) {
            return std::nullopt;
        }
    }
    rule.Steps = tally.Steps;
    rule.Hits = std::move(tally.Hits);
    return rule;
}

}  // namespace

std::optional<ProvenRule> ProveRule(const BlockRules& rules, const RunConfig<std::uint64_t>& now,
                                    const std::vector<std::uint64_t>& before, std::span<const ProofStep> steps) {
    // A rule for every length of the runs that kept theirs, where there is room for them; else for these lengths.
    bool widens = false;
    std::size_t unknowns = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::uint64_t length = RunAt(now, i).Cells;
        widens = widens || (length == before[i] && length != 1);
        unknowns += length != before[i] || length != 1;
    }
    if (widens && unknowns <= kMaxUnknowns) {
        if (auto rule = ProveRuleWith(rules, now, before, steps, true)) return rule;
    }
    return ProveRuleWith(rules, now, before, steps, false);
}

std::uint64_t Applications(const ProvenRule& rule, const RunConfig<std::uint64_t>& config, StepCount budget,
                           std::uint64_t cells, std::uint64_t maxCells) {
    for (const auto& [run, length] : rule.Fixed)
        if (RunAt(config, run).Cells != length) return 0;
    const std::vector<std::uint64_t> lengths = Lengths(rule, config);
    std::uint64_t most = Saturated(budget);
    constexpr auto kLongest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    for (std::size_t u = 0; u < lengths.size(); ++u) {
        const std::uint64_t least = static_cast<std::uint64_t>(rule.Least[u]);
        if (lengths[u] < least) return 0;
        const std::int64_t change = rule.Change[u];
        if (change < 0) most = std::min(most, (lengths[u] - least) / static_cast<std::uint64_t>(-change) + 1);
        if (change > 0)
            most = std::min(most,
                            lengths[u] >= kLongest ? 0 : (kLongest - lengths[u]) / static_cast<std::uint64_t>(change));
    }
    if (rule.Growth > 0)
        most = std::min(most, cells >= maxCells ? 0 : (maxCells - cells) / static_cast<std::uint64_t>(rule.Growth));

    // Every application makes a step at least (so no more than budget of them): the most that fit the budget, by
    // halving, unless all fit.
    Wide steps;
    const auto fits = [&](std::uint64_t times) {
        return SumOver(rule.Steps, rule, lengths, times, steps) && static_cast<StepCount>(steps) <= budget;
    };
    if (most > 0 && fits(most)) return most;
    std::uint64_t low = 0;
    while (low < most) {
        const std::uint64_t mid = low + (most - low + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            most = mid - 1;
    }
    return low;
}

bool AppliesForever(const ProvenRule& rule, const RunConfig<std::uint64_t>& config) {
    for (const auto& [run, length] : rule.Fixed)
        if (RunAt(config, run).Cells != length) return false;
    for (std::size_t u = 0; u < rule.Runs.size(); ++u)
        if (rule.Change[u] < 0 || RunAt(config, rule.Runs[u]).Cells < static_cast<std::uint64_t>(rule.Least[u]))
            return false;
    return true;
}

StepCount ApplyRule(const ProvenRule& rule, RunConfig<std::uint64_t>& config, std::uint64_t times,
                    std::vector<StepCount>& hits) {
    const std::vector<std::uint64_t> lengths = Lengths(rule, config);
    Wide steps = 0;
    SumOver(rule.Steps, rule, lengths, times, steps);
    for (const auto& [index, polynomial] : rule.Hits) {
        Wide sum = 0;
        SumOver(polynomial, rule, lengths, times, sum);
        hits[index] += static_cast<StepCount>(sum);
    }
    for (std::size_t u = 0; u < lengths.size(); ++u)
        RunAt(config, rule.Runs[u]).Cells =
            static_cast<std::uint64_t>(static_cast<Wide>(lengths[u]) + static_cast<Wide>(times) * rule.Change[u]);
    return static_cast<StepCount>(steps);
}

}  // namespace orrinvale
