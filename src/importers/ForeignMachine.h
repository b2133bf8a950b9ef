// Machines of other simulators' files: what a reader makes of one, and the formats there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AlgorithmData.h"
#include "engine/TapeData.h"

namespace orrinvale {

enum class ForeignFormat {
    Jflap,       // JFLAP's .jff, a one-tape Turing machine
    RuleLines,   // lines "state symbol new-symbol direction new-state", as the popular online simulator takes
    Yaml,        // the diagram-drawing web simulator's YAML
    BusyBeaver,  // the busy-beaver community's one-line notation, 1RB1LB_1LA1RZ
};

// "jff", "rules", "yaml", "bb": the names --from and --export take.
std::optional<ForeignFormat> FormatNamed(std::string_view name);
// By the file's extension: .jff, .txt, .yaml or .yml, .bb; none for any other.
std::optional<ForeignFormat> FormatOfPath(const std::string& path);

struct ImportOptions {
    // A machine with no way to its final state halts where it has no rule: every empty cell but a
    // rejecting state's becomes "the same symbol, no move, state 0".
    bool HaltingAccepts = false;
    // The symbols of the tapes the machine is to run on, in the file's symbols (a character each):
    // those the file never names join the alphabet.
    std::string TapeSymbols;
    // Busy-beaver notation: "---" becomes "1 R 0", as the community counts such a machine, not an empty cell.
    bool UndefinedWritesOne = false;
    // Busy-beaver notation: the line of a file of many, from 1; 0 for a file of one machine.
    std::size_t Line = 0;
};

struct ImportedMachine {
    AlgorithmData Algorithm;
    std::optional<TapeData> Tape;  // where the file has an input
    // A line for every name given a number or a symbol, every rule expanded, dropped or replaced.
    std::vector<std::string> Report;
    // Cells (state, column) marked for a breakpoint in the file.
    std::vector<std::pair<std::int32_t, std::size_t>> Breakpoints;
    // The file's symbols and the characters that stand for them.
    std::vector<std::pair<std::string, char>> SymbolMap;
};

// An input written in the file's symbols: each character through the machine's symbol map (one that
// is no symbol of the file stays as it is, for verification to name); with starMarksHead (rule lines)
// a "*" stands before the head's cell and a space is the blank. An empty input is one blank cell.
TapeData ForeignInput(const ImportedMachine& machine, std::string_view input, bool starMarksHead);

// A whole machine, or nothing and why, naming the line or element.
struct ImportRead {
    std::optional<ImportedMachine> Machine;
    std::string Error;
};

// The text of a machine in a foreign format, or why it cannot be written there.
struct ForeignText {
    std::optional<std::string> Text;
    std::string Error;
};

}  // namespace orrinvale
