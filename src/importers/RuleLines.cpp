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

// "halt", "Halt-accept": the simulator stops in a state so named, whatever its case.
bool Halting(std::string_view state) {
    constexpr std::string_view kHalt = "halt";
    return state.size() >= kHalt.size() &&
           std::equal(kHalt.begin(), kHalt.end(), state.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The simulator's samples give their input in a comment.
constexpr std::string_view kInitialTape = "$INITIAL_TAPE:";

ImportRead Refused(std::size_t line, std::string_view why) {
    return {std::nullopt, Msg::FormatMessage(Msg::ImportRulesLine, {std::to_string(line), why})};
}

}  // namespace

ImportRead ReadRuleLines(std::string_view text, const ImportOptions& options) {
    // The rules in the file's order, a later one for the same state and symbol replacing an earlier.
    std::vector<Rule> rules;
    std::map<std::pair<std::string, std::string>, std::size_t> byKey;
    std::vector<std::string> report;
    std::optional<std::string_view> input;
    const std::vector<std::string_view> lines = TextLines(text);
    if (!lines.empty() && (Trimmed(lines[0]) == ";S" || Trimmed(lines[0]).starts_with(";S ")))
        return ImportRefused(Msg::ImportRulesSemiInfinite);
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        std::string_view line = lines[n - 1];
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
        if (rule.Move != "l" && rule.Move != "L" && rule.Move != "r" && rule.Move != "R" && rule.Move != "*")
            return Refused(n, Msg::FormatMessage(Msg::ImportRulesDirection, {rule.Move}));
        if (Halting(rule.State)) {
            report.push_back(Msg::FormatMessage(Msg::ImportRulesFromHalt, {std::to_string(n)}));
            continue;
        }
        const auto [at, added] = byKey.try_emplace({rule.State, rule.Symbol}, rules.size());
        if (added) {
            rules.push_back(std::move(rule));
        } else {
            report.push_back(Msg::FormatMessage(Msg::ImportRulesReplaced,
                                                {std::to_string(n), std::to_string(rules[at->second].Line)}));
            rules[at->second] = std::move(rule);
        }
    }
    if (rules.empty()) return ImportRefused(Msg::ImportRulesEmpty);

    // Every state and symbol named anywhere, the start state "0" first, the blank "_" first.
    MachineBuilder builder{std::string(kBlank)};
    builder.State("0");
    for (const Rule& rule : rules) {
        for (const std::string* state : {&rule.State, &rule.Next}) {
            if (*state == kAny) continue;
            if (Halting(*state))
                builder.HaltState(*state);
            else
                builder.State(*state);
        }
        for (const std::string* symbol : {&rule.Symbol, &rule.Write})
            if (*symbol != kAny) builder.NameSymbol(*symbol);
    }
    if (!builder.MapSymbols()) return ImportRefused(Msg::ImportTooManySymbols);
    if (const auto why = builder.TooLarge()) return ImportRefused(*why);

    std::vector<std::string> stateNames(static_cast<std::size_t>(builder.StateCount()));
    for (const Rule& rule : rules)
        for (const std::string* state : {&rule.State, &rule.Next})
            if (*state != kAny && !Halting(*state)) stateNames[static_cast<std::size_t>(builder.State(*state) - 1)] = *state;
    stateNames[0] = "0";
    std::vector<std::pair<std::int32_t, std::size_t>> breakpoints;
    std::map<std::size_t, std::size_t> expanded;  // a wildcard rule's line: the cells it became
    for (std::size_t s = 0; s < stateNames.size(); ++s)
        for (std::size_t c = 0; c < builder.SymbolNames().size(); ++c) {
            const std::string& state = stateNames[s];
            const std::string& symbol = builder.SymbolNames()[c];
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
            const TShiftDirection move = found->Move == "*" ? sdNone
                                         : (found->Move == "l" || found->Move == "L") ? sdLeft
                                                                                        : sdRight;
            const auto number = static_cast<std::int32_t>(s + 1);
            builder.SetRule(number, symbol, {false, builder.Symbol(write), move, Halting(next) ? 0 : builder.State(next)});
            if (found->Breakpoint) breakpoints.emplace_back(number, c);
        }
    for (const auto& [line, cells] : expanded)
        report.push_back(Msg::FormatMessage(Msg::ImportRulesExpanded, {std::to_string(line), std::to_string(cells)}));
    ImportRead read = builder.Build(options, std::move(report));
    if (read.Machine) {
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
    const auto name = [](std::int32_t state) { return state == 0 ? std::string("halt") : std::to_string(state - 1); };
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
