// What the runner says when something cannot be done, GNU style: the program, the file, what is wrong.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace orrinvale::cli {

void Complain(std::ostream& err, std::string_view path, std::string_view problem);
// Why a file cannot be read, in the system's words where it has them; none when nothing stands in the way.
std::optional<std::string> ReadProblem(const std::string& path);
// A file that could not be written, with the system's reason (an errno value).
void ComplainOfWriting(std::ostream& err, std::string_view path, int error);
// Whether everything written to standard output has reached it; says why not on err.
bool OutputDelivered(std::ostream& out, std::ostream& err);

}  // namespace orrinvale::cli
