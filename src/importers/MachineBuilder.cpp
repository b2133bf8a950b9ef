#include "importers/MachineBuilder.h"

#include <algorithm>

#include "engine/Messages.h"
#include "engine/Symbols.h"

namespace orrinvale {

MachineBuilder::MachineBuilder(const std::string& blank) : blank_(blank) { NameSymbol(blank); }

void MachineBuilder::NameSymbol(const std::string& name) {
    if (std::find(symbolNames_.begin(), symbolNames_.end(), name) == symbolNames_.end()) symbolNames_.push_back(name);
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

// Cells an import may make: each costs its place in the table and, while it is built, in the map of
// rules, about a hundred bytes, so that the largest import stays within a few hundred megabytes.
constexpr std::uint64_t kMaxImportCells = std::uint64_t{1} << 22;

std::optional<std::string> MachineBuilder::TooLarge() const {
    const auto states = static_cast<std::uint64_t>(std::max(StateCount(), 1));
    if (states * symbolNames_.size() <= kMaxImportCells) return std::nullopt;
    return Msg::FormatMessage(Msg::ImportTooLarge, {std::to_string(states), std::to_string(symbolNames_.size()),
                                                    std::to_string(kMaxImportCells)});
}

bool MachineBuilder::SetRule(std::int32_t state, const std::string& symbol, TInstruction rule) {
    return rules_.try_emplace({state, symbol}, rule).second;
}

bool MachineBuilder::HasRule(std::int32_t state, const std::string& symbol) const {
    return rules_.contains({state, symbol});
}

ImportRead MachineBuilder::Build(const ImportOptions& options, std::vector<std::string> report) {
    if (const auto why = TooLarge()) return ImportRefused(*why);
    ImportedMachine machine;
    AlgorithmData& algorithm = machine.Algorithm;
    algorithm.States = std::max(StateCount(), 1);
    algorithm.Blank = Symbol(blank_);
    algorithm.Symbols.clear();
    for (const std::string& name : symbolNames_) algorithm.Symbols += Symbol(name);
    algorithm.Cells.assign(static_cast<std::size_t>(algorithm.States) * algorithm.Symbols.size(), TInstruction{});
    bool halts = false;
    for (const auto& [cell, rule] : rules_) {
        const auto column = static_cast<std::size_t>(
            std::find(symbolNames_.begin(), symbolNames_.end(), cell.second) - symbolNames_.begin());
        algorithm.Cells[static_cast<std::size_t>(cell.first - 1) * algorithm.Symbols.size() + column] = rule;
        halts = halts || (!rule.Undefined && rule.NextState == 0);
    }
    const bool anyEmpty = std::any_of(algorithm.Cells.begin(), algorithm.Cells.end(),
                                      [](const TInstruction& cell) { return cell.Undefined; });
    if (!halts && !options.HaltingAccepts) return ImportRefused(Msg::ImportNoHalt);
    if (!halts && !anyEmpty) return ImportRefused(Msg::ImportNoHaltNoEmptyCell);

    for (std::size_t s = 0; s < stateNames_.size(); ++s)
        machine.Report.push_back(Msg::FormatMessage(Msg::ImportStateNumber, {stateNames_[s], std::to_string(s + 1)}));
    for (const std::string& name : symbolNames_) machine.SymbolMap.emplace_back(name, Symbol(name));
    for (const std::string& name : symbolNames_)
        if (name.size() != 1 || name[0] != Symbol(name))
            machine.Report.push_back(Msg::FormatMessage(Msg::ImportSymbolMapped, {name, std::string(1, Symbol(name))}));
    if (!halts) {
        std::size_t filled = 0;
        for (std::size_t i = 0; i < algorithm.Cells.size(); ++i)
            if (algorithm.Cells[i].Undefined) {
                algorithm.Cells[i] = {false, algorithm.Symbols[i % algorithm.Symbols.size()], sdNone, 0};
                ++filled;
            }
        machine.Report.push_back(Msg::FormatMessage(Msg::ImportHaltingAccepts, {std::to_string(filled)}));
    }
    machine.Report.insert(machine.Report.end(), std::make_move_iterator(report.begin()),
                          std::make_move_iterator(report.end()));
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

}  // namespace orrinvale
