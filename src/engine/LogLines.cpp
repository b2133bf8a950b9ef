#include "engine/LogLines.h"

#include <algorithm>

namespace orrinvale {

namespace {
// Short lines share blocks of this size; a line longer than a block's share gets a block of its own.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr std::size_t kOwnBlockFrom = kBlockSize / 16;
}  // namespace

void LogLines::Append(std::string_view line) {
    if (line.size() >= kOwnBlockFrom) {
        Append(std::string(line));
        return;
    }
    if (shared_ == nullptr || shared_->capacity() - shared_->size() < line.size()) {
        shared_ = &blocks_.emplace_back();
        shared_->reserve(kBlockSize);
    }
    const std::size_t at = shared_->size();
    *shared_ += line;  // within the reserved capacity: the block's characters stay where they are
    lines_.emplace_back(shared_->data() + at, line.size());
    longest_ = std::max(longest_, line.size());
}

void LogLines::Append(std::string&& line) {
    if (line.size() < kOwnBlockFrom) {
        Append(std::string_view(line));
        return;
    }
    const std::string& own = blocks_.emplace_back(std::move(line));
    lines_.emplace_back(own.data(), own.size());
    longest_ = std::max(longest_, own.size());
}

void LogLines::Clear() {
    shared_ = nullptr;
    blocks_ = {};
    lines_ = {};
    longest_ = 0;
}

}  // namespace orrinvale
