#include "importers/JflapFile.h"

#include <pugixml.hpp>

#include <cmath>
#include <map>
#include <set>

#include "engine/Messages.h"
#include "importers/MachineBuilder.h"

namespace orrinvale {

namespace {

// The file's name for the blank: JFLAP writes it as an empty read or write.
constexpr std::string_view kBlank = "";

struct Transition {
    std::string From, To, Read, Write, Move;
};

// Which pass takes a read: the explicit symbols, then "~", then "!x" (a bare "!": any but the blank).
int PassOf(const std::string& read) { return read == "~" ? 1 : read.starts_with('!') ? 2 : 0; }

// Whether the text refers to the character 0 ("&#0;", "&#x00;"): the parser would end the text it stands
// in there, so "<read>&#0;</read>" would read as the blank.
bool RefersToNul(std::string_view text) {
    for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        std::size_t i = at + 2;
        if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) ++i;
        const std::size_t digits = i;
        while (i < text.size() && text[i] == '0') ++i;
        if (i > digits && i < text.size() && text[i] == ';') return true;
    }
    return false;
}

}  // namespace

ImportRead ReadJflap(std::string_view text, const ImportOptions& options) {
    pugi::xml_document document;
    // Entities are not expanded (pugixml has no DTD), so a file cannot grow inside the reader.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!parsed) return ImportRefused(Msg::FormatMessage(Msg::ImportJffNotXml, {parsed.description()}));
    if (RefersToNul(text)) return ImportRefused(Msg::ImportJffNul);
    const pugi::xml_node structure = document.child("structure");
    const std::string_view type = structure.child_value("type");
    if (type == "turingbb") return ImportRefused(Msg::ImportJffBlocks);
    if (!structure || type != "turing") return ImportRefused(Msg::ImportJffNotTuring);
    if (const pugi::xml_node tapes = structure.child("tapes"); tapes && std::string_view(tapes.child_value()) != "1")
        return ImportRefused(Msg::FormatMessage(Msg::ImportJffTapes, {tapes.child_value()}));
    const pugi::xml_node automaton = structure.child("automaton") ? structure.child("automaton") : structure;

    // States, in the file's order: JFLAP 6 writes them as blocks; a block standing for a machine is a
    // building block.
    std::vector<std::string> ids;
    std::map<std::string, std::string> names;
    std::set<std::string> finals;
    std::string initial;
    for (const pugi::xml_node state : automaton.children()) {
        const std::string_view element = state.name();
        if (element != "state" && element != "block") continue;
        if (element == "block" && (state.child("tag") || state.child("automaton")))
            return ImportRefused(Msg::ImportJffBlocks);
        const std::string id = state.attribute("id").value();
        if (id.empty() || names.contains(id)) return ImportRefused(Msg::FormatMessage(Msg::ImportJffStateId, {id}));
        ids.push_back(id);
        names[id] = state.attribute("name") ? state.attribute("name").value() : "q" + id;
        if (state.child("initial")) {
            if (!initial.empty())
                return ImportRefused(Msg::FormatMessage(Msg::ImportJffTwoInitial, {names[initial], names[id]}));
            initial = id;
        }
        if (state.child("final")) finals.insert(id);
    }
    if (initial.empty()) return ImportRefused(Msg::ImportJffNoInitial);
    if (finals.contains(initial)) return ImportRefused(Msg::ImportStartHalts);

    std::vector<Transition> transitions;
    for (const pugi::xml_node t : automaton.children("transition")) {
        Transition transition{t.child_value("from"), t.child_value("to"), t.child_value("read"), t.child_value("write"),
                              t.child_value("move")};
        for (const std::string* id : {&transition.From, &transition.To})
            if (!names.contains(*id)) return ImportRefused(Msg::FormatMessage(Msg::ImportJffNoState, {*id}));
        for (const std::string* symbol : {&transition.Read, &transition.Write})
            if (symbol->find('}') != std::string::npos || (symbol->size() > 1 && (*symbol)[0] != '!') ||
                symbol->size() > 2 ||
                (symbol == &transition.Write && symbol->starts_with('!')))
                return ImportRefused(Msg::FormatMessage(Msg::ImportJffVariables, {*symbol}));
        if (transition.Move != "L" && transition.Move != "R" && transition.Move != "S")
            return ImportRefused(Msg::FormatMessage(Msg::ImportJffMove, {transition.Move}));
        transitions.push_back(std::move(transition));
    }

    MachineBuilder builder{std::string(kBlank)};
    for (const Transition& t : transitions) {
        builder.NameSymbol(PassOf(t.Read) == 2 ? t.Read.substr(1) : t.Read == "~" ? std::string(kBlank) : t.Read);
        if (t.Write != "~") builder.NameSymbol(t.Write);
    }
    builder.JoinTapeSymbols(options.TapeSymbols);
    if (!builder.MapSymbols()) return ImportRefused(Msg::ImportTooManySymbols);
    for (const std::string& id : finals) builder.HaltState(names[id] + " (" + id + ")");
    const auto stateOf = [&](const std::string& id) {
        return finals.contains(id) ? 0 : builder.State(names[id] + " (" + id + ")");
    };
    stateOf(initial);
    for (const std::string& id : ids) stateOf(id);
    if (const auto why = builder.TooLarge()) return ImportRefused(*why);

    std::vector<std::string> report;
    std::size_t dropped = 0;
    // Explicit reads first, then "~", then "!x", each filling what the earlier left; each deterministic.
    for (int pass = 0; pass < 3; ++pass) {
        std::set<std::pair<std::int32_t, std::string>> filled;
        for (const Transition& t : transitions) {
            if (PassOf(t.Read) != pass) continue;
            if (finals.contains(t.From)) {
                ++dropped;
                continue;
            }
            const std::int32_t from = stateOf(t.From);
            for (const std::string& symbol : builder.SymbolNames()) {
                const bool matches = pass == 0 ? symbol == t.Read : pass == 1 || symbol != t.Read.substr(1);
                if (!matches) continue;
                if (pass > 0 && builder.HasRule(from, symbol) && !filled.contains({from, symbol})) continue;
                const std::string& write = t.Write == "~" ? symbol : t.Write;
                const TShiftDirection move = t.Move == "L" ? sdLeft : t.Move == "R" ? sdRight : sdNone;
                if (!builder.SetRule(from, symbol, {false, builder.Symbol(write), move, stateOf(t.To)}))
                    return ImportRefused(Msg::FormatMessage(Msg::ImportJffNondeterministic,
                                                      {names[t.From], symbol.empty() ? "the blank" : symbol}));
                filled.insert({from, symbol});
            }
        }
    }
    if (dropped > 0) report.push_back(Msg::FormatMessage(Msg::ImportJffDropped, {std::to_string(dropped)}));
    return builder.Build(options, std::move(report));
}

ForeignText WriteJflap(const AlgorithmData& algorithm) {
    for (const char symbol : algorithm.Symbols)
        if (symbol == '!' && symbol != algorithm.Blank) return {std::nullopt, std::string(Msg::ExportJffBang)};
    pugi::xml_document document;
    document.append_child(pugi::node_comment).set_value("Created with Orrinvale.");
    pugi::xml_node structure = document.append_child("structure");
    structure.append_child("type").text() = "turing";
    pugi::xml_node automaton = structure.append_child("automaton");
    // States on a circle, the final state "halt" after the others.
    const std::int32_t count = algorithm.States + 1;
    for (std::int32_t s = 1; s <= count; ++s) {
        const bool halt = s == count;
        pugi::xml_node state = automaton.append_child("state");
        state.append_attribute("id") = std::to_string(s - 1).c_str();
        state.append_attribute("name") = halt ? "halt" : ("q" + std::to_string(s - 1)).c_str();
        const double angle = 2 * std::acos(-1.0) * (s - 1) / count;
        state.append_child("x").text() = std::round(300 + 200 * std::cos(angle));
        state.append_child("y").text() = std::round(300 + 200 * std::sin(angle));
        if (s == 1) state.append_child("initial");
        if (halt) state.append_child("final");
    }
    const auto id = [&](std::int32_t state) { return std::to_string(state == 0 ? count - 1 : state - 1); };
    const auto symbol = [&](char c) { return c == algorithm.Blank ? std::string() : std::string(1, c); };
    for (std::int32_t s = 1; s <= algorithm.States; ++s)
        for (std::size_t c = 0; c < algorithm.Symbols.size(); ++c) {
            const TInstruction& rule = algorithm.Cell(s, c);
            if (rule.Undefined) continue;
            pugi::xml_node t = automaton.append_child("transition");
            t.append_child("from").text() = id(s).c_str();
            t.append_child("to").text() = id(rule.NextState).c_str();
            t.append_child("read").text() = symbol(algorithm.Symbols[c]).c_str();
            t.append_child("write").text() = symbol(rule.Symbol).c_str();
            t.append_child("move").text() = rule.Shift == sdLeft ? "L" : rule.Shift == sdRight ? "R" : "S";
        }
    struct Writer final : pugi::xml_writer {
        std::string Text;
        void write(const void* data, std::size_t size) override { Text.append(static_cast<const char*>(data), size); }
    } writer;
    document.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    return {writer.Text, {}};
}

}  // namespace orrinvale
