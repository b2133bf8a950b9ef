// An algorithm as decoded values: column symbols, blank symbol, and a rule cell for every state and column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/CellGrid.h"
#include "engine/Instruction.h"
#include "engine/Symbols.h"

namespace orrinvale {

struct AlgorithmData {
    std::string Symbols = "_";  // column symbols in column order
    char Blank = DefaultBlankSymbol;
    std::int32_t States = 1;
    std::vector<TInstruction> Cells = std::vector<TInstruction>(1);  // row after row, States x Symbols.size()

    SymbolSet Alphabet() const;
    const TInstruction& Cell(std::int32_t state, std::size_t column) const {
        return Cells[static_cast<std::size_t>(state - 1) * Symbols.size() + column];
    }
    // Whether any cell of the state's row holds a rule; a run that reaches a state without ends on an
    // undefined cell.
    bool HasRules(std::int32_t state) const;
    friend bool operator==(const AlgorithmData&, const AlgorithmData&) = default;
};

// The action table as the user sees it: header symbols, and every non-empty cell decoded.
AlgorithmData AlgorithmFromGrid(const CellGrid& table, char blankSymbol);

}  // namespace orrinvale
