// Moves a row-major block of cells into a new shape, shifting the columns (rows) from an index on.
#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

namespace orrinvale {

// Columns from colFrom on move by colShift (negative: the columns [colFrom, colFrom - colShift) go),
// rows likewise; whatever falls outside cols x rows is dropped, new cells are empty.
template <class Cell>
void ReshapeCells(std::vector<Cell>& cells, int& cols, int& rows, int newCols, int newRows, int colFrom, int colShift,
                  int rowFrom, int rowShift) {
    if (newCols < 0 || newRows < 0) throw std::out_of_range("ReshapeCells");
    const auto moved = [](int index, int from, int shift) {
        if (index < from) return index;
        if (shift < 0 && index < from - shift) return -1;
        return index + shift;
    };
    std::vector<Cell> reshaped(static_cast<std::size_t>(newCols) * static_cast<std::size_t>(newRows));
    for (int r = 0; r < rows; ++r) {
        const int nr = moved(r, rowFrom, rowShift);
        if (nr < 0 || nr >= newRows) continue;
        for (int c = 0; c < cols; ++c) {
            const int nc = moved(c, colFrom, colShift);
            if (nc < 0 || nc >= newCols) continue;
            reshaped[static_cast<std::size_t>(nr) * static_cast<std::size_t>(newCols) + static_cast<std::size_t>(nc)] =
                std::move(cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)]);
        }
    }
    cells = std::move(reshaped);
    cols = newCols;
    rows = newRows;
}

}  // namespace orrinvale
