#include "engine/MemoryGrid.h"

#include <stdexcept>

namespace orrinvale {

namespace {

// Where an old index lands after shifting everything from `from` on by `shift` (negative: removal).
int Moved(int index, int from, int shift) {
    if (index < from) return index;
    if (shift < 0 && index < from - shift) return -1;
    return index + shift;
}

}  // namespace

MemoryGrid::MemoryGrid(int cols, int rows)
    : cols_(cols), rows_(rows), cells_(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows)) {}

std::string MemoryGrid::Cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) throw std::out_of_range("MemoryGrid::Cell");
    return cells_[static_cast<std::size_t>(row) * cols_ + col];
}

void MemoryGrid::SetCell(int col, int row, std::string_view text) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) throw std::out_of_range("MemoryGrid::SetCell");
    cells_[static_cast<std::size_t>(row) * cols_ + col] = text;
}

void MemoryGrid::SetColCount(int count) { Reshape(count, rows_, cols_, 0, rows_, 0); }
void MemoryGrid::SetRowCount(int count) { Reshape(cols_, count, cols_, 0, rows_, 0); }
void MemoryGrid::InsertColumns(int index, int count) { Reshape(cols_ + count, rows_, index, count, rows_, 0); }
void MemoryGrid::RemoveColumns(int index, int count) { Reshape(cols_ - count, rows_, index, -count, rows_, 0); }
void MemoryGrid::InsertRows(int index, int count) { Reshape(cols_, rows_ + count, cols_, 0, index, count); }
void MemoryGrid::RemoveRows(int index, int count) { Reshape(cols_, rows_ - count, cols_, 0, index, -count); }

void MemoryGrid::Reshape(int cols, int rows, int colFrom, int colShift, int rowFrom, int rowShift) {
    if (cols < 0 || rows < 0) throw std::out_of_range("MemoryGrid::Reshape");
    std::vector<std::string> reshaped(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    for (int r = 0; r < rows_; ++r) {
        const int nr = Moved(r, rowFrom, rowShift);
        if (nr < 0 || nr >= rows) continue;
        for (int c = 0; c < cols_; ++c) {
            const int nc = Moved(c, colFrom, colShift);
            if (nc < 0 || nc >= cols) continue;
            reshaped[static_cast<std::size_t>(nr) * cols + nc] =
                std::move(cells_[static_cast<std::size_t>(r) * cols_ + c]);
        }
    }
    cells_ = std::move(reshaped);
    cols_ = cols;
    rows_ = rows;
}

std::string MemoryGrid::RowText(int row) const {
    std::string out;
    for (int c = 0; c < cols_; ++c) out += Cell(c, row);
    return out;
}

}  // namespace orrinvale
