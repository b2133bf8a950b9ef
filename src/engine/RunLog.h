// Where the lines of verification and of a run go.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orrinvale {

class RunLog {
public:
    virtual ~RunLog() = default;
    // Appends one line, which may be empty.
    virtual void Append(std::string_view line) = 0;
};

// Keeps the lines in memory.
class LineLog final : public RunLog {
public:
    void Append(std::string_view line) override { lines_.emplace_back(line); }
    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

}  // namespace orrinvale
