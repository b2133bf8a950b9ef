// Breakpoints: marks on the action table's rule cells, at which every run pauses. They last while the
// program runs and are kept in no file.
#pragma once

#include "engine/CellGrid.h"

namespace orrinvale {

// Marks the selected rule cells, or unmarks them when all were marked; the headers take no mark.
void ToggleBreakpoints(CellGrid& table);
void ClearBreakpoints(CellGrid& table);

}  // namespace orrinvale
