#include <gtest/gtest.h>

#include "engine/MemoryGrid.h"

namespace orrinvale {
namespace {

// Cells named by their original place, so every move is visible.
MemoryGrid Labelled(int cols, int rows) {
    MemoryGrid grid(cols, rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) grid.SetCell(c, r, std::to_string(c) + std::to_string(r));
    return grid;
}

std::string Rows(const MemoryGrid& grid) {
    std::string out;
    for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c) out += (grid.Cell(c, r).empty() ? ".." : grid.Cell(c, r)) + " ";
        out += "/";
    }
    return out;
}

TEST(MemoryGrid, InsertsAndRemovesRowsAndColumnsMovingTheRest) {
    MemoryGrid grid = Labelled(3, 2);
    grid.InsertColumns(1, 2);
    EXPECT_EQ(Rows(grid), "00 .. .. 10 20 /01 .. .. 11 21 /");
    grid.RemoveColumns(0, 2);
    EXPECT_EQ(Rows(grid), ".. 10 20 /.. 11 21 /");
    grid.InsertRows(2, 1);
    grid.InsertRows(0, 1);
    EXPECT_EQ(Rows(grid), ".. .. .. /.. 10 20 /.. 11 21 /.. .. .. /");
    grid.RemoveRows(1, 2);
    EXPECT_EQ(Rows(grid), ".. .. .. /.. .. .. /");
    grid.SetColCount(1);
    grid.SetRowCount(3);
    EXPECT_EQ(Rows(grid), ".. /.. /.. /");
    EXPECT_THROW(grid.Cell(1, 0), std::out_of_range);
}

}  // namespace
}  // namespace orrinvale
