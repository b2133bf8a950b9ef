#include "engine/SymbolRowGrid.h"

#include <stdexcept>

namespace orrinvale {

std::size_t SymbolRowGrid::Index(int col, int row) const {
    if (col < 0 || row != 0 || col >= ColCount()) throw std::out_of_range("SymbolRowGrid cell");
    return static_cast<std::size_t>(col);
}

void SymbolRowGrid::SetColCount(int count) {
    if (count < 0) throw std::out_of_range("SymbolRowGrid::SetColCount");
    cells_.resize(static_cast<std::size_t>(count), kEmpty);
}

void SymbolRowGrid::SetRowCount(int count) {
    if (count != 1) throw std::logic_error("SymbolRowGrid has one row");
}

std::string SymbolRowGrid::Cell(int col, int row) const {
    const char c = cells_[Index(col, row)];
    return c == kEmpty ? std::string() : std::string(1, c);
}

void SymbolRowGrid::SetCell(int col, int row, std::string_view text) {
    cells_[Index(col, row)] = text.empty() ? kEmpty : text[0];
}

void SymbolRowGrid::InsertColumns(int index, int count) {
    if (index < 0 || count < 0 || index > ColCount()) throw std::out_of_range("SymbolRowGrid::InsertColumns");
    cells_.insert(static_cast<std::size_t>(index), static_cast<std::size_t>(count), kEmpty);
}

void SymbolRowGrid::RemoveColumns(int index, int count) {
    if (index < 0 || count < 0 || index + count > ColCount()) throw std::out_of_range("SymbolRowGrid::RemoveColumns");
    cells_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
}

void SymbolRowGrid::InsertRows(int, int) { throw std::logic_error("SymbolRowGrid has one row"); }
void SymbolRowGrid::RemoveRows(int, int) { throw std::logic_error("SymbolRowGrid has one row"); }

}  // namespace orrinvale
