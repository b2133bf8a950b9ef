// The algorithm file (.alg): reading, writing, and moving its content in and out of the action table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/ReadResult.h"
#include "engine/AlgorithmData.h"
#include "engine/CellGrid.h"
#include "engine/Instruction.h"
#include "engine/Symbols.h"

namespace orrinvale {

// A cell line ("1R2"): symbol to write from symbols, shift letter in either case, next state 0..maxState.
std::optional<ParsedInstruction> ParseStoredInstruction(std::string_view text, const SymbolSet& symbols,
                                                        std::int32_t maxState);

ReadResult<AlgorithmData> ParseAlgorithm(std::string_view bytes);
std::string SerializeAlgorithm(const AlgorithmData& algorithm);

ReadResult<AlgorithmData> ReadAlgorithmFile(const std::string& path);
bool WriteAlgorithmFile(const std::string& path, const AlgorithmData& algorithm);

// Replaces the table with the algorithm in canonical cell text, selects cell (1, 1) and makes it current.
void ShowAlgorithm(const AlgorithmData& algorithm, CellGrid& table);

}  // namespace orrinvale
