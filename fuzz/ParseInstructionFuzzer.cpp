// Whatever ParseInstruction accepts, its canonical text parses to the same instruction. The first byte
// picks the state count; the alphabet is every allowed symbol.
#include <cstdint>
#include <cstdlib>

#include "engine/Instruction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orrinvale;
    if (size == 0) return 0;
    const std::int32_t states = data[0] == 255 ? 2147483647 : data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto parsed = ParseInstruction(text, AllowedSymbols(), states);
    if (!parsed) return 0;
    if (parsed->NextState < 0 || parsed->NextState > states || !AllowedSymbols().Contains(parsed->Symbol))
        std::abort();
    if (ParseInstruction(InstructionText(*parsed), AllowedSymbols(), states) != parsed) std::abort();
    return 0;
}
