#include "GridFixtures.h"

namespace orrinvale::test {

MemoryGrid MakeTable(const std::string& symbols, const std::vector<std::vector<std::string>>& rows) {
    MemoryGrid table(static_cast<int>(symbols.size()) + 1, static_cast<int>(rows.size()) + 1);
    for (std::size_t c = 0; c < symbols.size(); ++c) table.SetCell(static_cast<int>(c) + 1, 0, symbols.substr(c, 1));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        table.SetCell(0, static_cast<int>(r) + 1, std::to_string(r + 1));
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            table.SetCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
    }
    table.SetSelection(GridRect::Cell(1, 1));
    return table;
}

MemoryGrid MakeTape(const std::string& cells, int head) {
    MemoryGrid tape(static_cast<int>(cells.size()), 1);
    for (std::size_t i = 0; i < cells.size(); ++i) tape.SetCell(static_cast<int>(i), 0, cells.substr(i, 1));
    tape.SetSelection(GridRect::Cell(head, 0));
    return tape;
}

}  // namespace orrinvale::test
