#include "engine/Instruction.h"

#include "engine/NumberSyntax.h"

namespace orrinvale {

std::optional<ParsedInstruction> ParseInstruction(std::string_view text, const SymbolSet& alphabet,
                                                  std::int32_t stateCount) {
    const auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
    if (text.empty() || !alphabet.Contains(text[0])) return std::nullopt;

    std::size_t pos = 1;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos == 1 || pos == text.size()) return std::nullopt;

    const auto shift = ShiftFromLetter(text[pos]);
    if (!shift) return std::nullopt;
    ++pos;
    if (pos == text.size() || text[pos] != ' ') return std::nullopt;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos == text.size()) return std::nullopt;

    const auto next = ParseNumber(text.substr(pos));
    if (!next || *next < 0 || *next > stateCount) return std::nullopt;
    return ParsedInstruction{text[0], *shift, *next};
}

std::string InstructionText(char symbol, TShiftDirection shift, std::int32_t nextState) {
    std::string out{symbol, ' ', ShiftToChar(shift), ' '};
    out += std::to_string(nextState);
    return out;
}

}  // namespace orrinvale
