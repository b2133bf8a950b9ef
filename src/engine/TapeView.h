// A tape's symbols as a run holds them: one code a cell and the symbol of every code. Reports read a
// long tape through it a piece at a time, so that they never make a second copy of the whole tape.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace orrinvale {

class TapeView final {
public:
    // symbols[code] is the symbol of a cell holding code; codes must outlive the view, and so must symbols.
    TapeView(const unsigned char* codes, std::size_t size, std::string_view symbols)
        : codes_(codes), size_(size), symbols_(symbols) {}
    // The characters of text, each its own symbol.
    explicit TapeView(std::string_view text);

    std::size_t Size() const { return size_; }
    const unsigned char* Codes() const { return codes_; }
    std::string_view Symbols() const { return symbols_; }
    char operator[](std::size_t cell) const { return symbols_[codes_[cell]]; }
    // The first count cells (all of them when there are fewer).
    TapeView First(std::size_t count) const { return {codes_, count < size_ ? count : size_, symbols_}; }
    // Without its leading and trailing runs of symbol; empty when nothing else is on it.
    TapeView Trimmed(char symbol) const;
    std::string Text() const;
    // text becomes the symbols of cells 0, stride, 2 stride, ... (in the room it has, where it can).
    void SampleInto(std::size_t stride, std::string& text) const;
    // Hand the symbols to write in pieces of bounded size, as they are or joined by single spaces.
    using Writer = std::function<void(std::string_view)>;
    void WritePieces(const Writer& write) const;
    void WriteSpaced(const Writer& write) const;

private:
    const unsigned char* codes_;
    std::size_t size_;
    std::string_view symbols_;
};

// head followed by the tape's symbols joined by single spaces.
std::string SpacedLine(std::string_view head, const TapeView& tape);

}  // namespace orrinvale
