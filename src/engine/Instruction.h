// One rule of the action table, its canonical cell text and the parser of that text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ShiftDirection.h"
#include "engine/Symbols.h"

namespace orrinvale {

struct TInstruction {
    bool Undefined = true;
    char Symbol = 0;
    TShiftDirection Shift = sdLeft;
    std::int32_t NextState = 0;

    friend bool operator==(const TInstruction&, const TInstruction&) = default;
};

// A defined instruction, as the parser gives it.
struct ParsedInstruction {
    char Symbol = 0;
    TShiftDirection Shift = sdLeft;
    std::int32_t NextState = 0;

    friend bool operator==(const ParsedInstruction&, const ParsedInstruction&) = default;
    TInstruction AsRule() const { return {false, Symbol, Shift, NextState}; }
};

// Decodes a cell's text ("1 R 2"): the symbol must be in alphabet and the next state within 0..stateCount.
std::optional<ParsedInstruction> ParseInstruction(std::string_view text, const SymbolSet& alphabet,
                                                  std::int32_t stateCount);

// The canonical cell text: symbol, space, shift letter, space, next state in decimal.
std::string InstructionText(char symbol, TShiftDirection shift, std::int32_t nextState);
inline std::string InstructionText(const ParsedInstruction& i) {
    return InstructionText(i.Symbol, i.Shift, i.NextState);
}

}  // namespace orrinvale
