// The tape file (.tap): reading, writing, and moving its content in and out of the tape grid.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "documents/ReadResult.h"
#include "engine/CellGrid.h"
#include "engine/TapeData.h"

namespace orrinvale {

ReadResult<TapeData> ParseTape(std::string_view bytes);
std::string SerializeTape(const TapeData& tape);

ReadResult<TapeData> ReadTapeFile(const std::string& path);
bool WriteTapeFile(const std::string& path, const TapeData& tape);

// The tape grid's cells and the left edge of its selection.
TapeData TapeFromGrid(const CellGrid& tapeGrid);
// Replaces the tape grid's cells, selects the head's cell, scrolls to it and makes it current.
void ShowTape(const TapeData& tape, CellGrid& tapeGrid);

}  // namespace orrinvale
