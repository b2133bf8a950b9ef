// A tape as decoded values: its symbols and the head's start cell.
#pragma once

#include <cstdint>
#include <string>

#include "engine/CellGrid.h"

namespace orrinvale {

struct TapeData {
    std::string Cells = "_";  // one symbol a cell, left to right
    std::int32_t Head = 0;    // the head's start cell, from 0

    friend bool operator==(const TapeData&, const TapeData&) = default;
};

// The tape grid as a run starts from it: a cell's first character (`empty` for an empty cell, which the
// editor never leaves), the head on the selected cell, or on the first when the selection lies outside.
TapeData InputTapeOfGrid(const CellGrid& tapeGrid, char empty);

}  // namespace orrinvale
