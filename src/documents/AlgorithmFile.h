// The algorithm file (.alg): reading, writing, and moving its content in and out of the action table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/ReadResult.h"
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
    friend bool operator==(const AlgorithmData&, const AlgorithmData&) = default;
};

// A cell line ("1R2"): symbol to write from symbols, shift letter in either case, next state 0..maxState.
std::optional<ParsedInstruction> ParseStoredInstruction(std::string_view text, const SymbolSet& symbols,
                                                        std::int32_t maxState);

ReadResult<AlgorithmData> ParseAlgorithm(std::string_view bytes);
std::string SerializeAlgorithm(const AlgorithmData& algorithm);

ReadResult<AlgorithmData> ReadAlgorithmFile(const std::string& path);
bool WriteAlgorithmFile(const std::string& path, const AlgorithmData& algorithm);

// The action table as the writer sees it: header symbols, and every non-empty cell decoded.
AlgorithmData AlgorithmFromGrid(const CellGrid& table, char blankSymbol);
// Replaces the table with the algorithm in canonical cell text, selects cell (1, 1) and makes it current.
void ShowAlgorithm(const AlgorithmData& algorithm, CellGrid& table);

}  // namespace orrinvale
