#include "engine/Tape.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace orrinvale {

namespace {
constexpr std::size_t kMinRoom = 4096;
}

Tape::Tape(std::string_view initial, unsigned char blank, std::size_t maxCells) : blank_(blank), maxCells_(maxCells) {
    const std::size_t size = std::max<std::size_t>(initial.size(), 1);
    const std::size_t room = std::max(kMinRoom, size / 2);
    capacity_ = size + 2 * room;
    buffer_ = static_cast<unsigned char*>(std::malloc(capacity_));
    if (buffer_ == nullptr) throw std::bad_alloc();
    std::memset(buffer_, blank_, capacity_);
    std::memcpy(buffer_ + room, initial.data(), initial.size());
    lo_ = origin_ = room;
    hi_ = room + size - 1;
}

Tape::~Tape() { std::free(buffer_); }

bool Tape::Reserve(std::size_t& position, std::size_t margin) {
    if (Size() > maxCells_ || margin > maxCells_ - Size()) return false;
    const std::size_t leftNeed = margin > position ? margin - position : 0;
    const std::size_t rightEnd = position + margin + 1;  // one past the last cell needed
    const std::size_t rightNeed = rightEnd > capacity_ ? rightEnd - capacity_ : 0;
    if (leftNeed == 0 && rightNeed == 0) return true;

    // Grow by a quarter of the block at least: amortized constant time, and a tape that runs one way
    // for ever never has more than a quarter of itself blank and touched. Near the memory's end,
    // settle for less, halving down to what is needed, so that the last room is taken in few steps.
    const std::size_t needed = leftNeed + rightNeed;
    const std::size_t least = std::max(needed, kMinRoom);
    for (std::size_t extra = std::max(capacity_ / 4, least);; extra = std::max(extra / 2, least)) {
        const std::size_t left = leftNeed == 0 ? 0 : (rightNeed == 0 ? extra : leftNeed + (extra - needed) / 2);
        // realloc of a large block remaps pages instead of copying them and never holds two copies.
        auto* grown = static_cast<unsigned char*>(std::realloc(buffer_, capacity_ + extra));
        if (grown == nullptr) {
            if (extra == least) return false;
            continue;
        }
        buffer_ = grown;
        if (left > 0) std::memmove(buffer_ + left, buffer_, capacity_);
        std::memset(buffer_, blank_, left);
        std::memset(buffer_ + left + capacity_, blank_, extra - left);
        capacity_ += extra;
        lo_ += left;
        hi_ += left;
        origin_ += left;
        position += left;
        return true;
    }
}

unsigned char* Tape::Replace(std::size_t size, std::int64_t start) {
    const std::size_t room = std::max(kMinRoom, size / 4);
    const std::size_t capacity = size + 2 * room;
    auto* buffer = static_cast<unsigned char*>(std::realloc(buffer_, capacity));
    if (buffer == nullptr) return nullptr;
    buffer_ = buffer;
    capacity_ = capacity;
    std::memset(buffer_, blank_, room);
    std::memset(buffer_ + room + size, blank_, room);
    lo_ = room;
    hi_ = room + size - 1;
    // Unsigned arithmetic wraps: Lo() - Origin() gives start back whatever its sign.
    origin_ = lo_ - static_cast<std::size_t>(start);
    return buffer_ + lo_;
}

std::size_t Tape::DefaultMaxCells() {
    // Asked once: grading makes a run for every row.
    static const std::size_t cells = [] {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGE_SIZE);
        if (pages <= 0 || pageSize <= 0) return std::size_t{1} << 31;
        return static_cast<std::size_t>(pages) / 2 * static_cast<std::size_t>(pageSize);
    }();
    return cells;
}

}  // namespace orrinvale
