#include "engine/TapeView.h"

#include <algorithm>
#include <array>

namespace orrinvale {

namespace {

// Cells a piece holds: large enough that a piece costs nothing, small beside a long tape.
constexpr std::size_t kPieceCells = std::size_t{1} << 15;

std::string_view EverySymbol() {
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (std::size_t c = 0; c < t.size(); ++c) t[c] = static_cast<char>(c);
        return t;
    }();
    return {table.data(), table.size()};
}

}  // namespace

TapeView::TapeView(std::string_view text)
    : TapeView(reinterpret_cast<const unsigned char*>(text.data()), text.size(), EverySymbol()) {}

TapeView TapeView::Trimmed(char symbol) const {
    std::size_t first = 0;
    while (first < size_ && (*this)[first] == symbol) ++first;
    std::size_t end = size_;
    while (end > first && (*this)[end - 1] == symbol) --end;
    return {codes_ + first, end - first, symbols_};
}

std::string TapeView::Text() const {
    std::string text;
    SampleInto(1, text);
    return text;
}

void TapeView::SampleInto(std::size_t stride, std::string& text) const {
    text.resize((size_ + stride - 1) / stride);
    char* out = text.data();
    for (std::size_t i = 0, j = 0; i < size_; i += stride, ++j) out[j] = symbols_[codes_[i]];
}

void TapeView::WritePieces(const Writer& write) const {
    std::string piece(kPieceCells, '\0');
    for (std::size_t from = 0; from < size_; from += kPieceCells) {
        const std::size_t count = std::min(size_ - from, kPieceCells);
        for (std::size_t i = 0; i < count; ++i) piece[i] = (*this)[from + i];
        write(std::string_view(piece).substr(0, count));
    }
}

void TapeView::WriteSpaced(const Writer& write) const {
    std::string piece(2 * kPieceCells, ' ');
    for (std::size_t from = 0; from < size_; from += kPieceCells) {
        const std::size_t end = std::min(size_, from + kPieceCells);
        // " a b c": every cell after a space, but the tape's first cell starts the text.
        for (std::size_t i = from; i < end; ++i) piece[2 * (i - from) + 1] = (*this)[i];
        const std::size_t skip = from == 0 ? 1 : 0;
        write(std::string_view(piece).substr(skip, 2 * (end - from) - skip));
    }
}

std::string SpacedLine(std::string_view head, const TapeView& tape) {
    std::string line;
    line.reserve(head.size() + 2 * tape.Size());
    line += head;
    tape.WriteSpaced([&line](std::string_view piece) { line += piece; });
    return line;
}

}  // namespace orrinvale
