// Rule lines, as the popular online simulator takes them: "state symbol new-symbol direction new-state"
// a line, ";" to the line's end a comment, "_" the blank, "*" a wildcard (any state or symbol; as the
// new symbol or state, the same one; as the direction, no move), a last word "!" a breakpoint, the
// start state "0", a state whose name begins with "halt" (in any case) the end. A comment
// "$INITIAL_TAPE: ..." gives the input. A first line ";S" (a tape bounded on the left) is refused.
#pragma once

#include <string_view>

#include "importers/ForeignMachine.h"

namespace orrinvale {

// A rule matches its state and symbol first, then its state with any symbol, then any state with its
// symbol, then any; the wildcards are expanded over every state and symbol in that order.
ImportRead ReadRuleLines(std::string_view text, const ImportOptions& options);
// States 1, 2, ... are named 0, 1, ..., the final state "halt"; the blank is written "_".
ForeignText WriteRuleLines(const AlgorithmData& algorithm);

}  // namespace orrinvale
