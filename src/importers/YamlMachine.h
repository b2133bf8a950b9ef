// The diagram-drawing web simulator's YAML: "blank", "start state", "table" (state -> symbol or list of
// symbols -> L, R, a synonym, or {write: symbol, L|R: next state}), optional "input" and "synonyms"; a
// state with no entries halts. The site's document form ("source code: |" holding the machine) too.
#pragma once

#include <string_view>

#include "importers/ForeignMachine.h"

namespace orrinvale {

// The start state becomes 1, the others 2, 3, ... as they come, every state with no entries 0. Refused:
// duplicate keys, symbols of more than one character, a "N" move (the format has none), nesting deeper
// or more nodes (aliases counted each time they are used) than a machine needs.
ImportRead ReadYaml(std::string_view text, const ImportOptions& options);
// States named by number, the final state "halt", quoted symbols; refused where a rule does not move.
ForeignText WriteYaml(const AlgorithmData& algorithm);

}  // namespace orrinvale
