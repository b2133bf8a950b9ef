// Where the lines of verification and of a run go.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/TapeView.h"

namespace orrinvale {

class RunLog {
public:
    virtual ~RunLog() = default;
    // Appends one line, which may be empty.
    virtual void Append(std::string_view line) = 0;
    // Appends head followed by the tape's symbols joined by single spaces. A log that passes lines on
    // may write such a line in pieces instead: a long tape's line is the largest thing a run makes.
    virtual void AppendSpaced(std::string_view head, const TapeView& tape) { Append(SpacedLine(head, tape)); }
};

// Drops every line: a run whose log nobody reads, not even the report's tape line.
class NullLog final : public RunLog {
public:
    void Append(std::string_view) override {}
    void AppendSpaced(std::string_view, const TapeView&) override {}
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
