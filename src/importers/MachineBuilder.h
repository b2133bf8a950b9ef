// What every reader of a foreign file does once it has names for states and symbols: numbers for the
// states, characters of our alphabet for the symbols, the cells of the table, the report of it all.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "importers/ForeignMachine.h"

namespace orrinvale {

class MachineBuilder final {
public:
    // blank: the file's name for the blank symbol. Symbols are then named in the order they first
    // appear; the blank heads the first column.
    explicit MachineBuilder(const std::string& blank);

    void NameSymbol(const std::string& name);
    // Symbols of the tape given with the import (single characters) that the file never names join
    // the alphabet, so that a wildcard rule covers them and Verify finds them in a column; one that is
    // no symbol of ours is given a character as the file's own are.
    void JoinTapeSymbols(std::string_view symbols);
    // Once every symbol is named: a character of our alphabet for each, the name itself where it is
    // one, else one no name uses; false when there are more symbols than the alphabet has.
    bool MapSymbols();
    char Symbol(const std::string& name) const { return symbols_.at(name); }
    const std::vector<std::string>& SymbolNames() const { return symbolNames_; }

    // The start state is 1, every other state numbered as it first comes; an accepting halt is 0; a
    // rejecting halt is a state without rules, so that a run ends there on an undefined cell and stays
    // apart from an accepting one.
    std::int32_t State(const std::string& name);
    void HaltState(const std::string& name);
    std::int32_t RejectState(const std::string& name);
    std::int32_t StateCount() const { return next_ - 1; }

    // Why the table the states and symbols named so far make, with added more states, is too large to
    // build, or nothing: asked before a reader fills it (a wildcard fills a row or a column at once).
    std::optional<std::string> TooLarge(std::int32_t added = 0) const;

    // Sets a cell; false, leaving it, when it was set already.
    bool SetRule(std::int32_t state, const std::string& symbol, TInstruction rule);
    bool HasRule(std::int32_t state, const std::string& symbol) const;

    // The algorithm, or why not. Where no rule leads to state 0 a state nothing reaches is added with a
    // rule into it, so that the machine can be verified (or, with halting accepts, the empty cells of
    // all but the rejecting states become "same symbol, N, 0"). The report gets the halting states,
    // what was added, and the names' numbers and symbols before the reader's lines.
    ImportRead Build(const ImportOptions& options, std::vector<std::string> report);

private:
    std::string blank_;
    std::vector<std::string> symbolNames_;
    std::vector<std::string> joined_;  // of the tape
    std::map<std::string, char> symbols_;
    std::map<std::string, std::int32_t> states_;
    std::vector<std::string> stateNames_;  // by number, from 1
    std::vector<std::string> accepting_;
    std::set<std::int32_t> rejecting_;
    // Whether a cell of a state that does not reject is empty, for halting accepts to fill.
    bool HasCellToFill() const;

    std::int32_t next_ = 1;
    std::map<std::pair<std::int32_t, std::string>, TInstruction> rules_;
};

// A refusal: no machine, and why.
inline ImportRead ImportRefused(std::string_view why) { return {std::nullopt, std::string(why)}; }

// Splits text into its lines, without their line ends (LF or CR LF).
std::vector<std::string_view> TextLines(std::string_view text);
// text without spaces and tabs at either end.
std::string_view Trimmed(std::string_view text);
// Whether text starts with, or holds, the lower-case ASCII text prefix or part, in any case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

}  // namespace orrinvale
