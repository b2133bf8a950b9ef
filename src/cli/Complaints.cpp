#include "cli/Complaints.h"

#include "cli/OutputText.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

namespace orrinvale::cli {

void Complain(std::ostream& err, std::string_view path, std::string_view problem) {
    err << "orrinvale-run: " << Printable(path) << ": " << problem << "\n";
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
