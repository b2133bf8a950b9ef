// The checks that gate every run: tape symbols in the alphabet, and some rule that reaches the final state.
#pragma once

#include "engine/CellGrid.h"
#include "engine/Clock.h"
#include "engine/RunLog.h"
#include "engine/Symbols.h"

namespace orrinvale {

// Writes the verification lines, from the beginning line to the verdict, and returns the verdict.
// Clearing the log and showing it are the caller's.
bool VerifyProgram(const CellGrid& algorithmGrid, const CellGrid& tapeGrid, const SymbolSet& alphabet, RunLog& log,
                   const Clock& clock);

}  // namespace orrinvale
