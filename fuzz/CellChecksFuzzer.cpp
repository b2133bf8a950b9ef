// The two checks of typed cells: what they store is canonical (checking it again stores the same) and
// keeps the table and tape invariants. The first byte picks the state count.
#include <cstdint>
#include <cstdlib>

#include "editing/CellChecks.h"
#include "engine/Instruction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orrinvale;
    if (size == 0) return 0;
    const std::int32_t states = 1 + data[0] % 64;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const SymbolSet alphabet{'_', '0', '1', 'a', 'Z', '#'};

    if (const auto stored = CheckedInstruction(text, alphabet, states)) {
        if (CheckedInstruction(*stored, alphabet, states) != stored) std::abort();
        if (!stored->empty() && !ParseInstruction(*stored, alphabet, states)) std::abort();
    }
    if (const auto symbol = CheckedTapeSymbol(text)) {
        if (!AllowedSymbols().Contains(*symbol) || CheckedTapeSymbol(std::string(1, *symbol)) != symbol) std::abort();
    }
    return 0;
}
