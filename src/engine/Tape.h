// The simulator's tape: one byte a cell in one block that grows at both ends in amortized constant time.
#pragma once

#include <cstddef>
#include <string_view>

namespace orrinvale {

class Tape final {
public:
    // maxCells bounds the growth; past it, or when memory runs out, Grow* refuse.
    Tape(std::string_view initial, std::size_t maxCells);
    ~Tape();
    Tape(const Tape&) = delete;
    Tape& operator=(const Tape&) = delete;

    std::size_t Size() const { return size_; }
    char* Cells() { return buffer_ + begin_; }
    const char* Cells() const { return buffer_ + begin_; }
    std::string_view Text() const { return {Cells(), size_}; }

    // Adds a cell holding symbol at the left (right) end; false, with the tape unchanged, when it cannot grow.
    bool GrowLeft(char symbol);
    bool GrowRight(char symbol);

    // Half of the physical memory: a tape that would need more ends its run instead of the machine swapping.
    static std::size_t DefaultMaxCells();

private:
    bool Enlarge(bool atLeft);

    char* buffer_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;  // offset of the leftmost cell
    std::size_t size_ = 0;
    std::size_t maxCells_;
};

}  // namespace orrinvale
