// The checks of typed cells: what an edit of a table or tape cell may store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Symbols.h"

namespace orrinvale {

// The text a table cell stores for typed text: empty for blank input, the canonical instruction for a
// valid one; nothing when the text is no instruction of this table.
std::optional<std::string> CheckedInstruction(std::string_view text, const SymbolSet& alphabet,
                                              std::int32_t stateCount);
// The symbol a tape cell stores for typed text: one allowed symbol, spaces around it ignored.
std::optional<char> CheckedTapeSymbol(std::string_view text);

}  // namespace orrinvale
