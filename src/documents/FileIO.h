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

// Writes a file piece by piece. A regular file, or one to be made, is written into a temporary file
// in its folder, which Commit renames over it with the file's mode: until then, and whenever anything
// fails, the file is as it was, and the temporary file never outlives the writer. A symbolic link is
// followed: the file it leads to is replaced, the link stays. A device, a pipe or an open descriptor
// (/dev/stdout, /proc/self/fd/N) is written as it is, appending. A file nobody may write is refused.
class AtomicFileWriter final {
public:
    explicit AtomicFileWriter(std::string path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once anything has failed.
    bool Write(std::string_view bytes);
    bool Commit();
    // Why the writer failed, as an errno value; 0 while nothing has.
    int Error() const { return error_; }

private:
    // Opens the temporary file, or the target itself; an errno value when that fails.
    int Open();
    void Fail(int error);
    void Discard();

    std::string target_;     // the file replaced, its links followed
    std::string temporary_;  // empty when written directly
    int fd_ = -1;
    int error_ = 0;
};

// A document's file name as titles show it: without its folder, "Untitled" while it has no file.
std::string NameWithoutFolder(const std::string& path);

// error, when given, receives the writer's Error().
bool WriteFileAtomically(const std::string& path, std::string_view bytes, int* error = nullptr);

}  // namespace orrinvale
