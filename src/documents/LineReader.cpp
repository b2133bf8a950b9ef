#include "documents/LineReader.h"

namespace orrinvale {

namespace {
constexpr char kEndOfFileMark = 26;
}

LineReader::LineReader(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find(kEndOfFileMark))) {}

std::string LineReader::Take(std::size_t end) {
    std::string text;
    text.reserve(end - pos_);
    for (; pos_ < end; ++pos_)
        if (bytes_[pos_] != '\r') text += bytes_[pos_];
    return text;
}

std::string LineReader::ReadLine(bool* endedByLf) {
    const std::size_t lf = bytes_.find('\n', pos_);
    std::string text = Take(lf == std::string_view::npos ? bytes_.size() : lf);
    const bool consumed = !AtEnd();
    if (consumed) ++pos_;
    if (endedByLf != nullptr) *endedByLf = consumed;
    return text;
}

std::string LineReader::ReadRest() {
    const std::size_t lf = bytes_.find('\n', pos_);
    return Take(lf == std::string_view::npos ? bytes_.size() : lf);
}

}  // namespace orrinvale
