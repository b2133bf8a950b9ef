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

Tape::Tape(std::string_view initial, std::size_t maxCells) : maxCells_(maxCells) {
    // Room at both ends from the start, so a machine that runs off either end does not move the block at once.
    const std::size_t room = std::max(kMinRoom, initial.size() / 2);
    capacity_ = initial.size() + 2 * room;
    buffer_ = static_cast<char*>(std::malloc(capacity_));
    if (buffer_ == nullptr) throw std::bad_alloc();
    begin_ = room;
    size_ = initial.size();
    if (size_ != 0) std::memcpy(buffer_ + begin_, initial.data(), size_);
}

Tape::~Tape() { std::free(buffer_); }

bool Tape::GrowLeft(char symbol) {
    if (size_ >= maxCells_) return false;
    if (begin_ == 0 && !Enlarge(true)) return false;
    --begin_;
    ++size_;
    buffer_[begin_] = symbol;
    return true;
}

bool Tape::GrowRight(char symbol) {
    if (size_ >= maxCells_) return false;
    if (begin_ + size_ == capacity_ && !Enlarge(false)) return false;
    buffer_[begin_ + size_] = symbol;
    ++size_;
    return true;
}

bool Tape::Enlarge(bool atLeft) {
    // Doubling keeps growth amortized constant; near the memory's end, settle for less.
    for (const std::size_t extra : {std::max(capacity_, kMinRoom), std::max(capacity_ / 8, kMinRoom), kMinRoom}) {
        // realloc of a large block remaps pages instead of copying them and never holds two copies.
        auto* grown = static_cast<char*>(std::realloc(buffer_, capacity_ + extra));
        if (grown == nullptr) continue;
        buffer_ = grown;
        capacity_ += extra;
        if (atLeft) {
            std::memmove(buffer_ + begin_ + extra, buffer_ + begin_, size_);
            begin_ += extra;
        }
        return true;
    }
    return false;
}

std::size_t Tape::DefaultMaxCells() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return std::size_t{1} << 31;
    return static_cast<std::size_t>(pages) / 2 * static_cast<std::size_t>(pageSize);
}

}  // namespace orrinvale
