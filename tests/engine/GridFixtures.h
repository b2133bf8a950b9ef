// Small action tables and tapes built from text, for the engine's tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/MemoryGrid.h"

namespace orrinvale::test {

// An action table headed by symbols, one row of cell texts per state (header cells filled in).
MemoryGrid MakeTable(const std::string& symbols, const std::vector<std::vector<std::string>>& rows);
// A one-row tape with the head's start cell selected.
MemoryGrid MakeTape(const std::string& cells, int head);

}  // namespace orrinvale::test
