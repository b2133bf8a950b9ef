// The busy-beaver community's one-line notation: a group per state A, B, ... separated by "_", in each
// "write move next" per symbol 0, 1, ..., "---" for none; a letter past the last state halts. The
// machine starts in A on a blank tape of 0s.
#pragma once

#include <string_view>
#include <vector>

#include "importers/ForeignMachine.h"

namespace orrinvale {

ImportRead ReadBusyBeaver(std::string_view text, const ImportOptions& options);
// The machines a file holds, a line each (comments, empty lines and a line's later words aside).
std::vector<std::string_view> BusyBeaverMachines(std::string_view text);
// Fits an algorithm whose symbols are 0 to k-1 (k at most 10) with 0 blank, of at most 25 states and
// no "N" move; halting is written "Z".
ForeignText WriteBusyBeaver(const AlgorithmData& algorithm);

}  // namespace orrinvale
