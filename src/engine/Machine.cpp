#include "engine/Machine.h"

#include <stdexcept>
#include <utility>

namespace orrinvale {

Machine::Machine(AlgorithmData algorithm) : algorithm_(std::move(algorithm)), alphabet_(algorithm_.Alphabet()) {
    if (algorithm_.States < 0 ||
        algorithm_.Cells.size() != static_cast<std::size_t>(algorithm_.States) * algorithm_.Symbols.size())
        throw std::invalid_argument("a rule cell for every state and column");
    columnOf_.fill(kNoColumn);
    // 255 columns at most: a symbol is a byte, and the byte 255 marks none.
    for (std::size_t c = algorithm_.Symbols.size(); c-- > 0;)
        if (c < kNoColumn) columnOf_[static_cast<unsigned char>(algorithm_.Symbols[c])] = static_cast<std::uint8_t>(c);
    for (TInstruction& cell : algorithm_.Cells) {
        if (cell.Undefined) continue;
        if (!alphabet_.Contains(cell.Symbol) || cell.NextState < 0 || cell.NextState > algorithm_.States)
            cell = TInstruction{};
        else
            hasFinalRule_ = hasFinalRule_ || cell.NextState == 0;
    }
}

}  // namespace orrinvale
