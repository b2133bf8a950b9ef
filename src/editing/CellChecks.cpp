#include "editing/CellChecks.h"

#include "engine/Instruction.h"

namespace orrinvale {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string> CheckedInstruction(std::string_view text, const SymbolSet& alphabet,
                                              std::int32_t stateCount) {
    if (Trimmed(text).empty()) return std::string();
    const auto parsed = ParseInstruction(text, alphabet, stateCount);
    if (!parsed) return std::nullopt;
    return InstructionText(*parsed);
}

std::optional<char> CheckedTapeSymbol(std::string_view text) {
    const std::string_view symbol = Trimmed(text);
    if (symbol.size() != 1 || !AllowedSymbols().Contains(symbol[0])) return std::nullopt;
    return symbol[0];
}

}  // namespace orrinvale
