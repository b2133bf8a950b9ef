#include "cli/Complaints.h"

#include "cli/OutputText.h"
#include "documents/FileIO.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

namespace orrinvale::cli {

void Complain(std::ostream& err, std::string_view path, std::string_view problem) {
    // A problem may quote a file (a state's name): its control characters are escaped like the path's.
    err << "orrinvale-run: " << Printable(path) << ": " << Printable(problem) << "\n";
}

std::optional<std::string> ReadProblem(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "Is a directory";
    if (S_ISFIFO(info.st_mode)) return "Is a named pipe, not a file";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "Is a device, not a file";
    if (!S_ISREG(info.st_mode)) return "Is not a regular file";
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes)
        return "Is larger than 64 MiB, more than a file of this kind may hold";
    if (::access(path.c_str(), R_OK) != 0) return std::strerror(errno);
    return std::nullopt;
}

void ComplainOfWriting(std::ostream& err, std::string_view path, int error) {
    Complain(err, path, std::string("Cannot write to the file: ") + std::strerror(error) + ".");
}

bool OutputDelivered(std::ostream& out, std::ostream& err) {
    errno = 0;
    out.flush();
    if (out) return true;
    ComplainOfWriting(err, "standard output", errno != 0 ? errno : EIO);
    return false;
}

}  // namespace orrinvale::cli
