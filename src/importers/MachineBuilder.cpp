#include "importers/MachineBuilder.h"

#include <algorithm>
#include <cctype>

#include "engine/Messages.h"
#include "engine/Symbols.h"

namespace orrinvale {

MachineBuilder::MachineBuilder(const std::string& blank) : blank_(blank) { NameSymbol(blank); }

void MachineBuilder::NameSymbol(const std::string& name) {
    if (std::find(symbolNames_.begin(), symbolNames_.end(), name) == symbolNames_.end()) symbolNames_.push_back(name);
}

void MachineBuilder::JoinTapeSymbols(std::string_view symbols) {
    for (const char c : symbols) {
        // Our blank on a tape stands for the file's blank, whatever character that is given.
        if (c == DefaultBlankSymbol) continue;
        const std::string name(1, c);
        if (std::find(symbolNames_.begin(), symbolNames_.end(), name) != symbolNames_.end()) continue;
        symbolNames_.push_back(name);
        joined_.push_back(name);
    }
}

bool MachineBuilder::MapSymbols() {
    if (symbolNames_.size() > AllowedSymbols().Count()) return false;
    // A name that is one of our characters keeps it; the others take characters no name is, the blank
    // our own blank first.
    SymbolSet taken;
    for (const std::string& name : symbolNames_)
        if (name.size() == 1 && AllowedSymbols().Contains(name[0])) {
            symbols_[name] = name[0];
            taken.Include(name[0]);
        }
    // Letters and digits first: "!" and "*" mean something in JFLAP's and the rule lines' files.
    std::string free = std::string(1, DefaultBlankSymbol) + "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (const char c : AllowedSymbols().Members())
        if (free.find(c) == std::string::npos) free += c;
    auto next = free.begin();
    for (const std::string& name : symbolNames_) {
        if (symbols_.contains(name)) continue;
        while (taken.Contains(*next)) ++next;
        symbols_[name] = *next;
        taken.Include(*next);
    }
    return true;
}

std::int32_t MachineBuilder::State(const std::string& name) {
    const auto [at, added] = states_.try_emplace(name, next_);
    if (added) {
        stateNames_.push_back(name);
        ++next_;
    }
    return at->second;
}

void MachineBuilder::HaltState(const std::string& name) {
    if (states_.try_emplace(name, 0).second) accepting_.push_back(name);
}

std::int32_t MachineBuilder::RejectState(const std::string& name) {
    const std::int32_t state = State(name);
    rejecting_.insert(state);
    return state;
}

// Cells an import may make: each costs its place in the table and, while it is built, in the map of
// rules, about a hundred bytes, so that the largest import stays within a few hundred megabytes.
constexpr std::uint64_t kMaxImportCells = std::uint64_t{1} << 22;

std::optional<std::string> MachineBuilder::TooLarge(std::int32_t added) const {
    const auto states = static_cast<std::uint64_t>(std::max(StateCount(), 1) + added);
    if (states * symbolNames_.size() <= kMaxImportCells) return std::nullopt;
    return Msg::FormatMessage(Msg::ImportTooLarge, {std::to_string(states), std::to_string(symbolNames_.size()),
                                                    std::to_string(kMaxImportCells)});
}

bool MachineBuilder::HasCellToFill() const {
    const auto states = static_cast<std::size_t>(std::max(StateCount(), 1) - static_cast<std::int32_t>(rejecting_.size()));
    std::size_t set = 0;
    for (const auto& [cell, rule] : rules_) set += rejecting_.contains(cell.first) ? 0 : 1;
    return set < states * symbolNames_.size();
}

bool MachineBuilder::SetRule(std::int32_t state, const std::string& symbol, TInstruction rule) {
    return rules_.try_emplace({state, symbol}, rule).second;
}

bool MachineBuilder::HasRule(std::int32_t state, const std::string& symbol) const {
    return rules_.contains({state, symbol});
}

ImportRead MachineBuilder::Build(const ImportOptions& options, std::vector<std::string> report) {
    const bool halts = std::any_of(rules_.begin(), rules_.end(), [](const auto& entry) { return entry.second.NextState == 0; });
    // Halting accepts fills the empty cells of all but the rejecting states; with none, the state is added.
    const bool fill = !halts && options.HaltingAccepts && HasCellToFill();
    const bool addHalt = !halts && !fill;
    if (const auto why = TooLarge(addHalt ? 1 : 0)) return ImportRefused(*why);
    ImportedMachine machine;
    AlgorithmData& algorithm = machine.Algorithm;
    const std::int32_t named = std::max(StateCount(), 1);
    algorithm.States = named + (addHalt ? 1 : 0);
    algorithm.Blank = Symbol(blank_);
    algorithm.Symbols.clear();
    for (const std::string& name : symbolNames_) algorithm.Symbols += Symbol(name);
    const std::size_t width = algorithm.Symbols.size();
    algorithm.Cells.assign(static_cast<std::size_t>(algorithm.States) * width, TInstruction{});
    for (const auto& [cell, rule] : rules_) {
        const auto column = static_cast<std::size_t>(
            std::find(symbolNames_.begin(), symbolNames_.end(), cell.second) - symbolNames_.begin());
        algorithm.Cells[static_cast<std::size_t>(cell.first - 1) * width + column] = rule;
    }

    std::vector<std::string> lines;
    for (const std::string& name : accepting_) lines.push_back(Msg::FormatMessage(Msg::ImportStateAccepts, {name}));
    if (addHalt) {
        // A move, which every format can write back.
        algorithm.Cells[static_cast<std::size_t>(named) * width] = {false, algorithm.Blank, sdRight, 0};
        lines.push_back(Msg::FormatMessage(Msg::ImportAddedHalt, {std::to_string(algorithm.States)}));
    } else if (fill) {
        std::size_t filled = 0;
        for (std::size_t i = 0; i < algorithm.Cells.size(); ++i)
            if (algorithm.Cells[i].Undefined && !rejecting_.contains(static_cast<std::int32_t>(i / width) + 1)) {
                algorithm.Cells[i] = {false, algorithm.Symbols[i % width], sdNone, 0};
                ++filled;
            }
        lines.push_back(Msg::FormatMessage(Msg::ImportHaltingAccepts, {std::to_string(filled)}));
    }
    std::vector<std::string> numbers;
    for (std::size_t s = 0; s < stateNames_.size(); ++s) {
        const auto state = static_cast<std::int32_t>(s + 1);
        const bool rules = algorithm.HasRules(state);
        (rules ? numbers : lines)
            .push_back(Msg::FormatMessage(rules ? Msg::ImportStateNumber : Msg::ImportStateWithoutRules,
                                          {stateNames_[s], std::to_string(state)}));
    }
    if (!joined_.empty()) {
        std::string list;
        for (const std::string& name : joined_) list += (list.empty() ? "" : " ") + name;
        lines.push_back(Msg::FormatMessage(Msg::ImportTapeSymbolsJoined, {list}));
    }
    lines.insert(lines.end(), std::make_move_iterator(numbers.begin()), std::make_move_iterator(numbers.end()));
    for (const std::string& name : symbolNames_) {
        machine.SymbolMap.emplace_back(name, Symbol(name));
        if (name.size() != 1 || name[0] != Symbol(name))
            lines.push_back(Msg::FormatMessage(Msg::ImportSymbolMapped, {name, std::string(1, Symbol(name))}));
    }
    lines.insert(lines.end(), std::make_move_iterator(report.begin()), std::make_move_iterator(report.end()));
    machine.Report = std::move(lines);
    return {std::move(machine), {}};
}

std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at)
        if (StartsWithIgnoringCase(text.substr(at), part)) return true;
    return false;
}

}  // namespace orrinvale
