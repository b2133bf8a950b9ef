// The checks that gate every run: tape symbols in the alphabet, and some rule that reaches the final state.
#pragma once

#include "engine/Clock.h"
#include "engine/Machine.h"
#include "engine/RunLog.h"
#include "engine/TapeData.h"

namespace orrinvale {

// Writes the verification lines, from the beginning line to the verdict, and returns the verdict. A
// tape cell that holds '\0' was empty. Clearing the log and showing it are the caller's.
bool VerifyProgram(const Machine& machine, const TapeData& tape, RunLog& log, const Clock& clock);

}  // namespace orrinvale
