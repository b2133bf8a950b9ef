// Reading a whole file safely and replacing a file without ever destroying the old one on failure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "documents/ReadResult.h"

namespace orrinvale {

// The largest file the readers take: a tape of this many cells is far beyond what a view can show.
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// The bytes of a regular file; CannotRead for anything else (a folder, a FIFO, a device),
// for a read error, and for a file larger than maxBytes.
ReadResult<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes = kMaxFileBytes);

// Reads the file and parses its bytes with parse.
template <class T>
ReadResult<T> ReadFileWith(const std::string& path, ReadResult<T> (*parse)(std::string_view)) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return bytes.Failure();
    return parse(bytes.Value());
}

// Writes a file piece by piece into a temporary file in the target's folder; Commit renames it over
// the target. Until then, and whenever anything fails, the target is as it was; the temporary file
// never outlives the writer.
class AtomicFileWriter final {
public:
    explicit AtomicFileWriter(std::string path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once anything has failed.
    bool Write(std::string_view bytes);
    bool Commit();

private:
    void Discard();

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    bool failed_ = false;
};

bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace orrinvale
