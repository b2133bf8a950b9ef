// JFLAP's .jff files of one-tape Turing machines: states with ids, an initial one and final ones;
// transitions that read, write and move L, R or S. An empty read or write is the blank; "~" reads any
// symbol and writes the one read; "!x" reads any symbol but x.
#pragma once

#include <string_view>

#include "importers/ForeignMachine.h"

namespace orrinvale {

// The initial state becomes 1, the others 2, 3, ... in the file's order, every final state 0; rules out
// of a final state are dropped. "~" and "!x" are expanded over the symbols the file uses, after its
// explicit rules. Refused: several tapes, two rules for one state and symbol, building blocks,
// variables, no initial state.
ImportRead ReadJflap(std::string_view text, const ImportOptions& options);
// States q0 (initial), q1, ... and a final state "halt"; the blank as an empty read or write.
ForeignText WriteJflap(const AlgorithmData& algorithm);

}  // namespace orrinvale
