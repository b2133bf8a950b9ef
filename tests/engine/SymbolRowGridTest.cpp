#include <gtest/gtest.h>

#include "GridFixtures.h"
#include "engine/SymbolRowGrid.h"
#include "engine/TTMSimulator.h"

namespace orrinvale {
namespace {

std::string Row(const CellGrid& grid) {
    std::string out;
    for (int c = 0; c < grid.ColCount(); ++c) out += grid.Cell(c, 0).empty() ? "." : grid.Cell(c, 0);
    return out;
}

TEST(SymbolRowGrid, KeepsOneSymbolACellAndMovesColumnsLikeAnyGrid) {
    SymbolRowGrid grid;
    EXPECT_EQ(Row(grid), ".");
    grid.SetColCount(3);
    grid.SetCell(0, 0, "a");
    grid.SetCell(1, 0, "bcd");
    grid.SetCell(2, 0, "c");
    grid.InsertColumns(0, 1);
    grid.InsertColumns(4, 2);
    EXPECT_EQ(Row(grid), ".abc..");
    grid.RemoveColumns(1, 2);
    grid.SetCell(1, 0, "");
    EXPECT_EQ(Row(grid), "....");
    grid.SetRowCount(1);
    EXPECT_THROW(grid.Cell(4, 0), std::out_of_range);
    EXPECT_THROW(grid.SetCell(0, 1, "a"), std::out_of_range);
    EXPECT_THROW(grid.InsertRows(0, 1), std::logic_error);
    EXPECT_THROW(grid.SetRowCount(2), std::logic_error);
}

// A step-by-step run mirrors every step in the tape grid, growing it at both ends.
TEST(SymbolRowGrid, ShowsANormalRunAsAMemoryGridDoes) {
    // Writes 1 and turns at every blank, walking outwards over the 1s: the tape grows at both ends.
    MemoryGrid table = test::MakeTable("_1", {{"1 L 2", "1 R 1"}, {"1 R 1", "1 L 2"}});
    MemoryGrid tableCopy = table;
    MemoryGrid memoryTape = test::MakeTape("1", 0);
    SymbolRowGrid rowTape;
    rowTape.SetCell(0, 0, "1");
    const FixedClock clock("now");
    LineLog log;
    TTMSimulator inMemory('_', table, memoryTape, log, clock, false);
    TTMSimulator inRow('_', tableCopy, rowTape, log, clock, false);
    for (int step = 0; step < 40; ++step) {
        inMemory.Step();
        inRow.Step();
        ASSERT_EQ(Row(rowTape), Row(memoryTape)) << "step " << step;
        ASSERT_EQ(rowTape.Selection(), memoryTape.Selection()) << "step " << step;
    }
    EXPECT_GT(rowTape.ColCount(), 8);
}

}  // namespace
}  // namespace orrinvale
