// The simulator's tape: one byte a cell in one block, with blank room on both sides that grows in
// amortized constant time. The used part is [Lo, Hi]; cells outside it hold the blank byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orrinvale {

class Tape final {
public:
    // maxCells bounds the used part; past it, or when memory runs out, Reserve refuses.
    Tape(std::string_view initial, unsigned char blank, std::size_t maxCells);
    ~Tape();
    Tape(const Tape&) = delete;
    Tape& operator=(const Tape&) = delete;

    unsigned char* Data() { return buffer_; }
    const unsigned char* Data() const { return buffer_; }
    std::size_t Lo() const { return lo_; }
    std::size_t Hi() const { return hi_; }
    std::size_t Size() const { return hi_ - lo_ + 1; }
    // Where the initial tape's first cell lies in the block: Lo() - Origin() places the used part on
    // the whole tape, however often the block has grown.
    std::size_t Origin() const { return origin_; }
    // How many more cells the used part may take.
    std::size_t FreeCells() const { return maxCells_ > Size() ? maxCells_ - Size() : 0; }

    // Makes the cells within margin of position exist, so that margin moves from there stay inside the
    // block, and the used part may grow by margin. The block may move: every position shifts by the
    // same amount, and position is updated. False, with nothing changed, when that cannot be had.
    bool Reserve(std::size_t& position, std::size_t margin);
    // The head stood on position: it belongs to the used part from now on.
    void Cover(std::size_t position) {
        if (position < lo_) lo_ = position;
        if (position > hi_) hi_ = position;
    }
    // A step that covered a new end cell is taken back: the used part ends a cell short again. The cell
    // holds the blank byte, as the step never wrote it.
    void Uncover(bool left) {
        if (left)
            ++lo_;
        else
            --hi_;
    }

    // The used part becomes `size` cells, the first at `start` (0 at the initial tape's first cell), to
    // be filled by the caller through the pointer returned, which points at the first; null, with
    // nothing changed, when memory runs out.
    unsigned char* Replace(std::size_t size, std::int64_t start);

    // Half of the physical memory: a tape that would need more ends its run instead of the machine swapping.
    static std::size_t DefaultMaxCells();

private:
    unsigned char blank_;
    std::size_t maxCells_;
    unsigned char* buffer_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t lo_ = 0;
    std::size_t hi_ = 0;
    std::size_t origin_ = 0;
};

}  // namespace orrinvale
