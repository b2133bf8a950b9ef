// The decoded algorithm every run, verification, grading and export starts from. Immutable once
// built, so that runs on many threads share one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/AlgorithmData.h"
#include "engine/Instruction.h"
#include "engine/Symbols.h"

namespace orrinvale {

// A rule's cell of the action table: a state from 1 and a column from 0.
struct RuleCell {
    std::int32_t State = 1;
    std::size_t Column = 0;
    friend bool operator==(const RuleCell&, const RuleCell&) = default;
};

class Machine final {
public:
    // A cell that writes a symbol heading no column, or leads to a state that does not exist, is
    // undefined; a cell list of the wrong size is a caller's fault (std::invalid_argument).
    explicit Machine(AlgorithmData algorithm);

    const AlgorithmData& Algorithm() const { return algorithm_; }
    // The column symbols in column order; several columns may share one.
    const std::string& Symbols() const { return algorithm_.Symbols; }
    std::size_t Columns() const { return algorithm_.Symbols.size(); }
    char Blank() const { return algorithm_.Blank; }
    // 0 for a table without rows: its first step meets no rule.
    std::int32_t States() const { return algorithm_.States; }
    const TInstruction& Rule(std::int32_t state, std::size_t column) const { return algorithm_.Cell(state, column); }
    const SymbolSet& Alphabet() const { return alphabet_; }
    // Whether some rule leads to the final state: a machine without one can never halt there.
    bool HasFinalRule() const { return hasFinalRule_; }
    // The column a symbol heads, the first of equal ones.
    std::optional<std::size_t> ColumnOf(char symbol) const {
        const std::uint8_t column = columnOf_[static_cast<unsigned char>(symbol)];
        if (column == kNoColumn) return std::nullopt;
        return column;
    }

private:
    static constexpr std::uint8_t kNoColumn = 255;
    AlgorithmData algorithm_;
    SymbolSet alphabet_;
    std::array<std::uint8_t, 256> columnOf_{};
    bool hasFinalRule_ = false;
};

}  // namespace orrinvale
