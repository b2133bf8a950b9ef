#include "importers/RuleLines.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>

#include "engine/Messages.h"
#include "importers/MachineBuilder.h"

namespace orrinvale {

namespace {

constexpr std::string_view kAny = "*";
constexpr std::string_view kBlank = "_";

struct Rule {
    std::string State, Symbol, Write, Move, Next;
    bool Breakpoint = false;
    std::size_t Line = 0;
};

// The dialect of a French course: "g" and "d" for left and right, halting states "stop..." besides "halt...".
struct Dialect {
    bool French = false;

    // "halt", "Halt-accept", "stop-fin": the simulator stops in a state so named, whatever its case.
    bool Halting(std::string_view state) const {
        return StartsWithIgnoringCase(state, "halt") || (French && StartsWithIgnoringCase(state, "stop"));
    }
    // "halt-reject", "stop-erreur": a halting state that rejects the input.
    bool Rejecting(std::string_view state) const {
        return Halting(state) && (ContainsIgnoringCase(state, "reject") || ContainsIgnoringCase(state, "rejet") ||
                                  ContainsIgnoringCase(state, "erreur") || ContainsIgnoringCase(state, "error"));
    }
    std::optional<TShiftDirection> Move(std::string_view move) const {
        if (move == "*") return sdNone;
        if (move == "l" || move == "L" || (French && (move == "g" || move == "G"))) return sdLeft;
        if (move == "r" || move == "R" || (French && (move == "d" || move == "D"))) return sdRight;
        return std::nullopt;
    }
};

// The simulator's samples give their input in a comment.
constexpr std::string_view kInitialTape = "$INITIAL_TAPE:";

ImportRead Refused(std::size_t line, std::string_view why) {
    return {std::nullopt, Msg::FormatMessage(Msg::ImportRulesLine, {std::to_string(line), why})};
}

}  // namespace

ImportRead ReadRuleLines(std::string_view text, const ImportOptions& options) {
    std::vector<Rule> lines;
    std::optional<std::string_view> input;
    const std::vector<std::string_view> textLines = TextLines(text);
    if (!textLines.empty() && (Trimmed(textLines[0]) == ";S" || Trimmed(textLines[0]).starts_with(";S ")))
        return ImportRefused(Msg::ImportRulesSemiInfinite);
    for (std::size_t n = 1; n <= textLines.size(); ++n) {
        std::string_view line = textLines[n - 1];
        const std::size_t comment = std::min(line.find(';'), line.size());
        if (const std::size_t at = line.find(kInitialTape, comment); at != std::string_view::npos)
            input = Trimmed(line.substr(at + kInitialTape.size()));
        line = line.substr(0, comment);
        std::istringstream words{std::string(line)};
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        Rule rule;
        rule.Line = n;
        if (w.size() == 6 && w[5] == "!") {
            rule.Breakpoint = true;
            w.pop_back();
        }
        if (w.size() != 5) return Refused(n, Msg::ImportRulesWords);
        rule.State = w[0];
        rule.Symbol = w[1];
        rule.Write = w[2];
        rule.Move = w[3];
        rule.Next = w[4];
        for (const std::string* symbol : {&rule.Symbol, &rule.Write})
            if (symbol->size() != 1) return Refused(n, Msg::FormatMessage(Msg::ImportRulesNotASymbol, {*symbol}));
        lines.push_back(std::move(rule));
    }
    if (lines.empty()) return ImportRefused(Msg::ImportRulesEmpty);
    // A move "g" or "d" is the French course's dialect: only then does "stop..." halt.
    const Dialect dialect{std::any_of(lines.begin(), lines.end(), [](const Rule& rule) {
        return Dialect{true}.Move(rule.Move) && !Dialect{}.Move(rule.Move);
    })};

    // The rules in the file's order, a later one for the same state and symbol replacing an earlier.
    std::vector<Rule> rules;
    std::map<std::pair<std::string, std::string>, std::size_t> byKey;
    std::vector<std::string> report;
    std::vector<std::string> heading;  // the report's first lines: how the file was read
    if (dialect.French) heading.push_back(std::string(Msg::ImportRulesFrench));
    for (Rule& rule : lines) {
        if (!dialect.Move(rule.Move))
            return Refused(rule.Line, Msg::FormatMessage(dialect.French ? Msg::ImportRulesDirectionFrench
                                                                         : Msg::ImportRulesDirection,
                                                         {rule.Move}));
        if (dialect.Halting(rule.State)) {
            report.push_back(Msg::FormatMessage(Msg::ImportRulesFromHalt, {std::to_string(rule.Line)}));
            continue;
        }
        const auto [at, added] = byKey.try_emplace({rule.State, rule.Symbol}, rules.size());
        if (added) {
            rules.push_back(std::move(rule));
        } else {
            report.push_back(Msg::FormatMessage(Msg::ImportRulesReplaced,
                                                {std::to_string(rule.Line), std::to_string(rules[at->second].Line)}));
            rules[at->second] = std::move(rule);
        }
    }
    if (rules.empty()) return ImportRefused(Msg::ImportRulesEmpty);

    // The simulator starts in "0"; a file that never names it, and has no rule for any state, means its
    // first rule's state.
    std::string start = "0";
    if (std::none_of(rules.begin(), rules.end(),
                     [](const Rule& rule) { return rule.State == "0" || rule.Next == "0" || rule.State == kAny; })) {
        start = rules.front().State;
        heading.push_back(Msg::FormatMessage(Msg::ImportRulesStart, {start}));
    }

    // Every state and symbol named anywhere, the start state first, the blank "_" first; then the
    // tapes' symbols, for the wildcard rules to cover.
    MachineBuilder builder{std::string(kBlank)};
    builder.State(start);
    const auto stateOf = [&](const std::string& name) {
        return dialect.Rejecting(name) ? builder.RejectState(name)
               : dialect.Halting(name) ? (builder.HaltState(name), 0)
                                       : builder.State(name);
    };
    for (const Rule& rule : rules) {
        for (const std::string* state : {&rule.State, &rule.Next})
            if (*state != kAny) stateOf(*state);
        for (const std::string* symbol : {&rule.Symbol, &rule.Write})
            if (*symbol != kAny) builder.NameSymbol(*symbol);
    }
    std::string tapeSymbols = options.TapeSymbols + std::string(input.value_or(""));
    // In an input a space is the blank and "*" marks the head.
    std::erase_if(tapeSymbols, [](char c) { return c == ' ' || c == '*'; });
    builder.JoinTapeSymbols(tapeSymbols);
    if (!builder.MapSymbols()) return ImportRefused(Msg::ImportTooManySymbols);
    if (const auto why = builder.TooLarge()) return ImportRefused(*why);

    // The rows: the states with rules of their own or by a wildcard, by number.
    std::vector<std::string> stateNames(static_cast<std::size_t>(builder.StateCount()));
    for (const Rule& rule : rules)
        for (const std::string* state : {&rule.State, &rule.Next})
            if (*state != kAny && !dialect.Halting(*state))
                stateNames[static_cast<std::size_t>(builder.State(*state) - 1)] = *state;
    stateNames[0] = start;
    std::vector<std::pair<std::int32_t, std::size_t>> breakpoints;
    std::map<std::size_t, std::size_t> expanded;  // a wildcard rule's line: the cells it became
    for (std::size_t s = 0; s < stateNames.size(); ++s)
        for (std::size_t c = 0; c < builder.SymbolNames().size(); ++c) {
            const std::string& state = stateNames[s];
            const std::string& symbol = builder.SymbolNames()[c];
            if (state.empty()) continue;  // a rejecting halt: no rules
            const Rule* found = nullptr;
            for (const auto& key : {std::pair{state, symbol}, {state, std::string(kAny)},
                                    {std::string(kAny), symbol}, {std::string(kAny), std::string(kAny)}})
                if (const auto at = byKey.find(key); at != byKey.end()) {
                    found = &rules[at->second];
                    break;
                }
            if (found == nullptr) continue;
            if (found->State == kAny || found->Symbol == kAny) ++expanded[found->Line];
            const std::string& write = found->Write == kAny ? symbol : found->Write;
            const std::string& next = found->Next == kAny ? state : found->Next;
            const auto number = static_cast<std::int32_t>(s + 1);
            builder.SetRule(number, symbol, {false, builder.Symbol(write), *dialect.Move(found->Move), stateOf(next)});
            if (found->Breakpoint) breakpoints.emplace_back(number, c);
        }
    for (const auto& [line, cells] : expanded)
        report.push_back(Msg::FormatMessage(Msg::ImportRulesExpanded, {std::to_string(line), std::to_string(cells)}));
    ImportRead read = builder.Build(options, std::move(report));
    if (read.Machine) {
        read.Machine->Report.insert(read.Machine->Report.begin(), heading.begin(), heading.end());
        read.Machine->Breakpoints = std::move(breakpoints);
        if (input) read.Machine->Tape = ForeignInput(*read.Machine, *input, true);
    }
    return read;
}

ForeignText WriteRuleLines(const AlgorithmData& algorithm) {
    for (const char symbol : algorithm.Symbols) {
        if (symbol == '*') return {std::nullopt, std::string(Msg::ExportRulesWildcard)};
        if (symbol == '_' && algorithm.Blank != '_') return {std::nullopt, std::string(Msg::ExportRulesBlank)};
    }
    // A state without rules ends a run on an undefined cell: the rule lines' rejecting halt, numbered
    // where there are several, so that the machine reads back the same.
    const auto rejecting = [&algorithm](std::int32_t state) { return state > 1 && !algorithm.HasRules(state); };
    std::int32_t rejects = 0;
    for (std::int32_t s = 1; s <= algorithm.States; ++s) rejects += rejecting(s) ? 1 : 0;
    const auto name = [&](std::int32_t state) {
        if (state == 0) return std::string("halt");
        if (rejecting(state)) return rejects == 1 ? std::string("halt-reject") : "halt-reject-" + std::to_string(state - 1);
        return std::to_string(state - 1);
    };
    const auto symbolText = [&](char symbol) { return symbol == algorithm.Blank ? std::string(kBlank) : std::string(1, symbol); };
    std::string text;
    for (std::int32_t s = 1; s <= algorithm.States; ++s)
        for (std::size_t c = 0; c < algorithm.Symbols.size(); ++c) {
            const TInstruction& rule = algorithm.Cell(s, c);
            if (rule.Undefined) continue;
            text += name(s) + " " + symbolText(algorithm.Symbols[c]) + " " + symbolText(rule.Symbol) + " " +
                    (rule.Shift == sdLeft ? "l" : rule.Shift == sdRight ? "r" : "*") + " " + name(rule.NextState) + "\n";
        }
    return {text, {}};
}

}  // namespace orrinvale
