#include "documents/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <new>

namespace orrinvale {

namespace {

class FileDescriptor final {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

mode_t NewFileMode(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

ReadResult<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO without a writer cannot hang; it is refused below anyway.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) return ReadFailure::CannotRead;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return ReadFailure::CannotRead;
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return ReadFailure::CannotRead;

    try {
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        char chunk[1 << 16];
        // The file may grow while it is read: the limit holds for what is read, not for what fstat said.
        while (true) {
            const ssize_t n = ::read(file.Get(), chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return ReadFailure::CannotRead;
            if (n == 0) return bytes;
            if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) return ReadFailure::CannotRead;
            bytes.append(chunk, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        return ReadFailure::CannotRead;
    }
}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
    namespace fs = std::filesystem;
    const fs::path target(path_);
    std::error_code error;
    if (target.filename().empty() || fs::is_directory(target, error)) {
        failed_ = true;
        return;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    temporary_ = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) temporary_.clear();
    failed_ = fd_ < 0 || ::fchmod(fd_, NewFileMode(path_)) != 0;
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Write(std::string_view bytes) {
    failed_ = failed_ || !WriteAll(fd_, bytes);
    return !failed_;
}

bool AtomicFileWriter::Commit() {
    if (failed_ || ::fsync(fd_) != 0) {
        Discard();
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(temporary_.c_str(), path_.c_str()) != 0) {
        ::unlink(temporary_.c_str());
        failed_ = true;
        return false;
    }
    temporary_.clear();
    return true;
}

void AtomicFileWriter::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    failed_ = true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFileWriter writer(path);
    return writer.Write(bytes) && writer.Commit();
}

}  // namespace orrinvale
