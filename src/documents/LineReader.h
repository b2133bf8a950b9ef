// Reads the lines of a file's bytes by the text rules of the three file kinds:
// an LF ends a line, a CR is never part of a line, a Ctrl+Z ends the file.
#pragma once

#include <string>
#include <string_view>

namespace orrinvale {

class LineReader final {
public:
    // The bytes up to the first Ctrl+Z are the file.
    explicit LineReader(std::string_view bytes);

    bool AtEnd() const { return pos_ == bytes_.size(); }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    // Reads up to and including the next LF (or to the end); the text excludes the LF and every CR.
    // endedByLf tells whether an LF was consumed.
    std::string ReadLine(bool* endedByLf = nullptr);
    // Reads up to the next LF or the end without consuming the LF.
    std::string ReadRest();

private:
    std::string Take(std::size_t end);

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace orrinvale
