#include "engine/Breakpoints.h"

#include <algorithm>

namespace orrinvale {

namespace {
template <class Visit>
void ForRuleCells(const CellGrid& table, const GridRect& rect, Visit visit) {
    for (int row = std::max(rect.Top, 1); row <= std::min(rect.Bottom, table.RowCount() - 1); ++row)
        for (int col = std::max(rect.Left, 1); col <= std::min(rect.Right, table.ColCount() - 1); ++col)
            visit(col, row);
}
}  // namespace

void ToggleBreakpoints(CellGrid& table) {
    const GridRect selection = table.Selection();
    bool allMarked = true;
    ForRuleCells(table, selection, [&](int col, int row) { allMarked = allMarked && table.Marked(col, row); });
    ForRuleCells(table, selection, [&](int col, int row) { table.SetMarked(col, row, !allMarked); });
}

void ClearBreakpoints(CellGrid& table) {
    ForRuleCells(table, {1, 1, table.ColCount() - 1, table.RowCount() - 1},
                 [&](int col, int row) { table.SetMarked(col, row, false); });
}

}  // namespace orrinvale
