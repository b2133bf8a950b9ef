// The lines of a log, kept in large blocks of characters: ten million short lines cost little more than
// their characters, and a long line is kept once, as it was made.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace orrinvale {

class LogLines final {
public:
    // Copies line into the blocks.
    void Append(std::string_view line);
    // Takes a line made elsewhere; a long one keeps its own buffer, uncopied.
    void Append(std::string&& line);
    void Clear();

    std::size_t Size() const { return lines_.size(); }
    bool Empty() const { return lines_.empty(); }
    std::string_view operator[](std::size_t i) const { return lines_[i]; }
    std::string_view Back() const { return lines_.back(); }
    // The length of the longest line so far.
    std::size_t LongestLine() const { return longest_; }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

private:
    // Blocks never move once made, and the shared one never outgrows its capacity, so the views into
    // them stay valid.
    std::deque<std::string> blocks_;
    std::string* shared_ = nullptr;  // the block short lines go to
    std::vector<std::string_view> lines_;
    std::size_t longest_ = 0;
};

}  // namespace orrinvale
