#include "importers/YamlMachine.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/Messages.h"
#include "importers/MachineBuilder.h"

namespace orrinvale {

namespace {

// Far beyond any machine, far below what would exhaust the parser's stack or our memory.
constexpr std::size_t kMaxDepth = 64;
constexpr std::size_t kMaxNodes = 200'000;

std::string Line(const YAML::Node& node) { return std::to_string(node.Mark().line + 1); }

// How deep the text nests, by its indentation, its flow brackets and sequence dashes on a line: the
// parser recurses that deep, so a deeper text is refused before it is parsed.
bool TooDeep(std::string_view text) {
    std::size_t brackets = 0;
    for (const std::string_view line : TextLines(text)) {
        const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
        std::size_t dashes = 0;
        for (std::size_t i = indent; i + 1 < line.size() && line[i] == '-' && line[i + 1] == ' '; i += 2) ++dashes;
        for (const char c : line) {
            if (c == '[' || c == '{') ++brackets;
            if ((c == ']' || c == '}') && brackets > 0) --brackets;
            if (brackets > kMaxDepth) return true;
        }
        if (indent / 2 + dashes > kMaxDepth) return true;
    }
    return false;
}

// The symbols a table key stands for: one, a list of them, or "a,b"; each list item or further symbol
// counted as a node.
std::optional<std::vector<std::string>> SymbolsOf(const YAML::Node& key, std::size_t& nodes, std::string& error) {
    std::vector<std::string> names;
    if (key.IsSequence()) {
        for (const YAML::Node& item : key) {
            if (++nodes > kMaxNodes) {
                error = Msg::ImportYamlTooLarge;
                return std::nullopt;
            }
            if (!item.IsScalar()) break;
            names.push_back(item.Scalar());
        }
    } else if (key.IsScalar()) {
        const std::string& text = key.Scalar();
        for (std::size_t start = 0;;) {
            // The key itself is counted as an entry; each further symbol counts as a list item would.
            if (start > 0 && ++nodes > kMaxNodes) {
                error = Msg::ImportYamlTooLarge;
                return std::nullopt;
            }
            const std::size_t comma = text.size() == 1 ? std::string::npos : text.find(',', start);
            names.push_back(text.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    if (names.empty() || (key.IsSequence() && names.size() != key.size())) {
        error = Msg::FormatMessage(Msg::ImportYamlBadKey, {Line(key)});
        return std::nullopt;
    }
    for (const std::string& name : names)
        if (name.size() != 1) {
            error = Msg::FormatMessage(Msg::ImportYamlSymbol, {Line(key), name});
            return std::nullopt;
        }
    return names;
}

struct Instruction {
    std::optional<std::string> Write;
    bool Left = false;
    std::optional<std::string> Next;  // none: the same state
};

// An instruction: "L", "R", or {write: s, L: next} with L or R; a synonym's name stands for its own.
std::optional<Instruction> InstructionOf(const YAML::Node& node, const std::map<std::string, YAML::Node>& synonyms,
                                         std::string& error, bool synonym = false) {
    const auto fail = [&] {
        error = Msg::FormatMessage(Msg::ImportYamlInstruction, {Line(node)});
        return std::nullopt;
    };
    if (node.IsScalar()) {
        const std::string& text = node.Scalar();
        if (text == "L" || text == "R") return Instruction{std::nullopt, text == "L", std::nullopt};
        if (const auto at = synonyms.find(text); at != synonyms.end() && !synonym)
            return InstructionOf(at->second, synonyms, error, true);
        return fail();
    }
    if (!node.IsMap()) return fail();
    Instruction instruction;
    int moves = 0;
    std::set<std::string> keys;
    for (const auto& entry : node) {
        if (!entry.first.IsScalar() || !keys.insert(entry.first.Scalar()).second) return fail();
        const std::string& key = entry.first.Scalar();
        if (key == "write") {
            if (!entry.second.IsScalar() || entry.second.Scalar().size() != 1) return fail();
            instruction.Write = entry.second.Scalar();
        } else if (key == "L" || key == "R") {
            ++moves;
            instruction.Left = key == "L";
            if (entry.second.IsScalar()) instruction.Next = entry.second.Scalar();
            else if (!entry.second.IsNull()) return fail();
        } else {
            return fail();
        }
    }
    if (moves != 1) return fail();
    return instruction;
}

// A state with no entries halts; one named for rejecting ("reject", "rejected") rejects.
bool Halting(const YAML::Node& entries) { return entries.IsNull() || (entries.IsMap() && entries.size() == 0); }
bool Rejecting(const std::string& name) { return ContainsIgnoringCase(name, "reject"); }

// Whether the text has more separators (":" and "," outside comments) than a machine of kMaxNodes entries
// has: an instruction counted as two entries has at most four ({write: x, L: q}), the site's positions
// fewer, so a text past four times as many is refused before the parser builds its nodes.
bool TooManyEntries(std::string_view text) {
    std::size_t separators = 0;
    for (const std::string_view line : TextLines(text)) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) break;
            if (line[i] == ':' || line[i] == ',') ++separators;
        }
        if (separators > 4 * kMaxNodes) return true;
    }
    return false;
}

// Duplicate keys of a map: yaml-cpp keeps them all.
std::optional<std::string> Duplicate(const YAML::Node& map) {
    std::set<std::string> seen;
    for (const auto& entry : map)
        if (entry.first.IsScalar() && !seen.insert(entry.first.Scalar()).second) return entry.first.Scalar();
    return std::nullopt;
}

}  // namespace

ImportRead ReadYaml(std::string_view text, const ImportOptions& options) {
    if (TooDeep(text)) return ImportRefused(Msg::ImportYamlTooDeep);
    if (TooManyEntries(text)) return ImportRefused(Msg::ImportYamlTooLarge);
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
        // The site's document form holds the machine as text.
        if (root.IsMap() && root["source code"] && root["source code"].IsScalar()) {
            const std::string source = root["source code"].Scalar();
            if (TooDeep(source)) return ImportRefused(Msg::ImportYamlTooDeep);
            if (TooManyEntries(source)) return ImportRefused(Msg::ImportYamlTooLarge);
            root = YAML::Load(source);
        }
    } catch (const YAML::Exception& e) {
        return ImportRefused(Msg::FormatMessage(Msg::ImportYamlSyntax, {std::to_string(e.mark.line + 1), e.msg}));
    }
    if (!root.IsMap()) return ImportRefused(Msg::ImportYamlNoTable);
    if (const auto key = Duplicate(root)) return ImportRefused(Msg::FormatMessage(Msg::ImportYamlDuplicate, {*key}));
    const YAML::Node blank = root["blank"];
    const YAML::Node start = root["start state"];
    const YAML::Node table = root["table"];
    if (!blank || !blank.IsScalar() || blank.Scalar().size() != 1) return ImportRefused(Msg::ImportYamlBlank);
    if (!table || !table.IsMap()) return ImportRefused(Msg::ImportYamlNoTable);
    if (!start || !start.IsScalar() || !table[start.Scalar()]) return ImportRefused(Msg::ImportYamlStart);
    if (const auto key = Duplicate(table)) return ImportRefused(Msg::FormatMessage(Msg::ImportYamlDuplicate, {*key}));
    std::map<std::string, YAML::Node> synonyms;
    if (const YAML::Node named = root["synonyms"]; named && named.IsMap())
        for (const auto& entry : named)
            if (entry.first.IsScalar()) synonyms[entry.first.Scalar()] = entry.second;

    // Every state and symbol, in the file's order: the start state first, the states with no entries halting.
    MachineBuilder builder(blank.Scalar());
    std::size_t nodes = 0;
    struct Rule {
        std::string State, Symbol;
        Instruction Does;
    };
    std::vector<Rule> rules;
    // A node's key lookup scans its map: the states are looked up here instead.
    std::set<std::string> states;
    std::set<std::string> rejecting;
    for (const auto& state : table) {
        if (++nodes > kMaxNodes) return ImportRefused(Msg::ImportYamlTooLarge);
        if (!state.first.IsScalar()) return ImportRefused(Msg::FormatMessage(Msg::ImportYamlBadKey, {Line(state.first)}));
        const std::string name = state.first.Scalar();
        states.insert(name);
        if (Halting(state.second)) {
            if (Rejecting(name))
                rejecting.insert(name);
            else
                builder.HaltState(name);
            continue;
        }
        if (!state.second.IsMap()) return ImportRefused(Msg::FormatMessage(Msg::ImportYamlInstruction, {Line(state.second)}));
        if (const auto key = Duplicate(state.second))
            return ImportRefused(Msg::FormatMessage(Msg::ImportYamlDuplicate, {name + ": " + *key}));
        for (const auto& entry : state.second) {
            if ((nodes += 2) > kMaxNodes) return ImportRefused(Msg::ImportYamlTooLarge);
            std::string error;
            const auto symbols = SymbolsOf(entry.first, nodes, error);
            if (!symbols) return ImportRefused(error);
            const auto instruction = InstructionOf(entry.second, synonyms, error);
            if (!instruction) return ImportRefused(error);
            for (const std::string& symbol : *symbols) rules.push_back({name, symbol, *instruction});
        }
    }
    if (rejecting.contains(start.Scalar()) || builder.State(start.Scalar()) == 0)
        return ImportRefused(Msg::ImportStartHalts);
    for (const auto& state : table) {
        const std::string name = state.first.Scalar();
        if (rejecting.contains(name))
            builder.RejectState(name);
        else if (!Halting(state.second))
            builder.State(name);
    }
    const YAML::Node input = root["input"];
    const std::string inputText = input && input.IsScalar() ? input.Scalar() : "";
    for (const Rule& rule : rules) {
        builder.NameSymbol(rule.Symbol);
        if (rule.Does.Write) builder.NameSymbol(*rule.Does.Write);
        if (rule.Does.Next && !states.contains(*rule.Does.Next))
            return ImportRefused(Msg::FormatMessage(Msg::ImportYamlNoState, {*rule.Does.Next}));
    }
    builder.JoinTapeSymbols(options.TapeSymbols + inputText);
    if (!builder.MapSymbols()) return ImportRefused(Msg::ImportTooManySymbols);
    if (const auto why = builder.TooLarge()) return ImportRefused(*why);
    for (const Rule& rule : rules) {
        const std::int32_t from = builder.State(rule.State);
        const std::string& write = rule.Does.Write.value_or(rule.Symbol);
        const std::int32_t next = builder.State(rule.Does.Next.value_or(rule.State));
        if (!builder.SetRule(from, rule.Symbol, {false, builder.Symbol(write), rule.Does.Left ? sdLeft : sdRight, next}))
            return ImportRefused(Msg::FormatMessage(Msg::ImportYamlDuplicate, {rule.State + ": " + rule.Symbol}));
    }
    ImportRead read = builder.Build(options, {});
    if (read.Machine) read.Machine->Tape = ForeignInput(*read.Machine, inputText, false);
    return read;
}

ForeignText WriteYaml(const AlgorithmData& algorithm) {
    const auto quoted = [](char symbol) { return std::string(symbol == '\'' ? "\"'\"" : "'" + std::string(1, symbol) + "'"); };
    // A state without rules (a run ends there on an undefined cell) is the YAML's rejecting halt.
    const auto name = [&algorithm](std::int32_t state) {
        if (state == 0) return std::string("halt");
        if (!algorithm.HasRules(state)) return "reject" + std::to_string(state);
        return "q" + std::to_string(state);
    };
    if (!algorithm.HasRules(1)) return {std::nullopt, std::string(Msg::ExportYamlStartNoRules)};
    std::string text = "blank: " + quoted(algorithm.Blank) + "\nstart state: q1\ntable:\n";
    for (std::int32_t s = 1; s <= algorithm.States; ++s) {
        text += "  " + name(s) + ":\n";
        for (std::size_t c = 0; c < algorithm.Symbols.size(); ++c) {
            const TInstruction& rule = algorithm.Cell(s, c);
            if (rule.Undefined) continue;
            if (rule.Shift == sdNone)
                return {std::nullopt, Msg::FormatMessage(Msg::ExportYamlNoMove,
                                                         {std::to_string(s), std::string(1, algorithm.Symbols[c])})};
            text += "    " + quoted(algorithm.Symbols[c]) + ": {write: " + quoted(rule.Symbol) + ", " +
                    (rule.Shift == sdLeft ? "L" : "R") + ": " + name(rule.NextState) + "}\n";
        }
    }
    return {text + "  halt:\n", {}};
}

}  // namespace orrinvale
