#include "engine/AlgorithmData.h"

#include <algorithm>

namespace orrinvale {

SymbolSet AlgorithmData::Alphabet() const {
    SymbolSet set;
    for (const char s : Symbols) set.Include(s);
    return set;
}

bool AlgorithmData::HasRules(std::int32_t state) const {
    const auto row = Cells.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(state - 1) * Symbols.size());
    return std::any_of(row, row + static_cast<std::ptrdiff_t>(Symbols.size()),
                       [](const TInstruction& cell) { return !cell.Undefined; });
}

AlgorithmData AlgorithmFromGrid(const CellGrid& table, char blankSymbol) {
    AlgorithmData algorithm;
    algorithm.Blank = blankSymbol;
    algorithm.States = table.RowCount() - 1;
    algorithm.Symbols.clear();
    for (int c = 1; c < table.ColCount(); ++c) {
        const std::string header = table.Cell(c, 0);
        algorithm.Symbols += header.empty() ? blankSymbol : header[0];
    }
    const SymbolSet alphabet = algorithm.Alphabet();
    algorithm.Cells.clear();
    for (int r = 1; r <= algorithm.States; ++r) {
        for (int c = 1; c < table.ColCount(); ++c) {
            // A cell the editor never leaves undecodable would be lost here; it reads as undefined.
            const auto parsed = ParseInstruction(table.Cell(c, r), alphabet, algorithm.States);
            algorithm.Cells.push_back(parsed ? parsed->AsRule() : TInstruction{});
        }
    }
    return algorithm;
}

}  // namespace orrinvale
