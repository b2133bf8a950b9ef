// The machine's vocabulary: symbol sets, the characters that can ever be symbols, the blank symbol.
#pragma once

#include <bitset>
#include <string>

namespace orrinvale {

// A set of 8-bit symbols, indexed by character code.
class SymbolSet final {
public:
    SymbolSet() = default;
    SymbolSet(std::initializer_list<char> symbols) {
        for (const char s : symbols) Include(s);
    }

    bool Contains(char symbol) const { return bits_.test(Code(symbol)); }
    void Include(char symbol) { bits_.set(Code(symbol)); }
    void Exclude(char symbol) { bits_.reset(Code(symbol)); }
    std::size_t Count() const { return bits_.count(); }
    // The members in ascending code order.
    std::string Members() const;

    friend bool operator==(const SymbolSet&, const SymbolSet&) = default;

private:
    static std::size_t Code(char symbol) { return static_cast<unsigned char>(symbol); }
    std::bitset<256> bits_;
};

// The only characters that can be on the tape or head a column of the action table.
const SymbolSet& AllowedSymbols();

inline constexpr char DefaultBlankSymbol = '_';

// The code of a symbol as two upper-case hexadecimal digits ("5F" for '_'), without the "h".
std::string HexCode(char symbol);

}  // namespace orrinvale
