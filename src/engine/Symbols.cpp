#include "engine/Symbols.h"

namespace orrinvale {

std::string SymbolSet::Members() const {
    std::string out;
    for (std::size_t code = 0; code < bits_.size(); ++code)
        if (bits_.test(code)) out += static_cast<char>(code);
    return out;
}

const SymbolSet& AllowedSymbols() {
    static const SymbolSet allowed = [] {
        SymbolSet s;
        for (const char c : std::string_view("!#$%*+=?@^_")) s.Include(c);
        for (char c = '0'; c <= '9'; ++c) s.Include(c);
        for (char c = 'A'; c <= 'Z'; ++c) s.Include(c);
        for (char c = 'a'; c <= 'z'; ++c) s.Include(c);
        return s;
    }();
    return allowed;
}

std::string HexCode(char symbol) {
    static constexpr char digits[] = "0123456789ABCDEF";
    const auto code = static_cast<unsigned char>(symbol);
    return {digits[code >> 4], digits[code & 0xF]};
}

}  // namespace orrinvale
