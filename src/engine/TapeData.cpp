#include "engine/TapeData.h"

namespace orrinvale {

TapeData InputTapeOfGrid(const CellGrid& tapeGrid, char empty) {
    TapeData tape;
    tape.Cells.clear();
    tape.Cells.reserve(static_cast<std::size_t>(tapeGrid.ColCount()));
    for (int c = 0; c < tapeGrid.ColCount(); ++c) {
        const std::string cell = tapeGrid.Cell(c, 0);
        tape.Cells += cell.empty() ? empty : cell[0];
    }
    const int left = tapeGrid.Selection().Left;
    tape.Head = left > 0 && left < tapeGrid.ColCount() ? left : 0;
    return tape;
}

}  // namespace orrinvale
