#include "documents/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <utility>

#include "engine/Messages.h"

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

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A path that names an open descriptor rather than a file of its own: what is written there goes to
// whatever the descriptor is, a file included, and must not replace it.
bool NamesDescriptor(const std::string& path) {
    return path.starts_with("/dev/fd/") || path.starts_with("/dev/std") || path.starts_with("/proc/");
}

// The file to make for a path that names none: where a symbolic link to nothing leads, or the path.
std::string LinkTarget(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path link = fs::read_symlink(path, error);
    if (error) return path;
    return link.is_absolute() ? link.string() : (fs::path(path).parent_path() / link).string();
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

AtomicFileWriter::AtomicFileWriter(std::string path) : target_(std::move(path)) {
    if (const int error = Open(); error != 0) Fail(error);
}

int AtomicFileWriter::Open() {
    namespace fs = std::filesystem;
    struct stat info {};
    mode_t mode = NewFileMode();
    if (::stat(target_.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return EISDIR;
        if (!S_ISREG(info.st_mode) || NamesDescriptor(target_)) {
            fd_ = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            return fd_ < 0 ? errno : 0;
        }
        if ((info.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0) return EACCES;
        char* real = ::realpath(target_.c_str(), nullptr);
        if (real == nullptr) return errno;
        target_ = real;
        std::free(real);
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return errno;
    } else {
        target_ = LinkTarget(target_);
    }
    const fs::path target(target_);
    if (target.filename().empty()) return EISDIR;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    temporary_ = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
        temporary_.clear();
        return errno;
    }
    return ::fchmod(fd_, mode) != 0 ? errno : 0;
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Fail(int error) {
    if (error_ == 0) error_ = error != 0 ? error : EIO;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
    if (error_ == 0 && !WriteAll(fd_, bytes)) Fail(errno);
    return error_ == 0;
}

bool AtomicFileWriter::Commit() {
    if (error_ == 0 && !temporary_.empty() && ::fsync(fd_) != 0) Fail(errno);
    if (error_ != 0) {
        Discard();
        return false;
    }
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) Fail(errno);
    if (error_ == 0 && !temporary_.empty() && ::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
    if (error_ != 0) {
        Discard();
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
    Fail(ECANCELED);
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, int* error) {
    AtomicFileWriter writer(path);
    const bool written = writer.Write(bytes) && writer.Commit();
    if (error != nullptr) *error = writer.Error();
    return written;
}

std::string NameWithoutFolder(const std::string& path) {
    return path.empty() ? std::string(Msg::Untitled) : std::filesystem::path(path).filename().string();
}

}  // namespace orrinvale
