// Names from outside (file names, test names, a student's text) made safe for the runner's outputs.
#pragma once

#include <string>
#include <string_view>

namespace orrinvale::cli {

// For a line of text: control characters written as escapes (\n, \r, \t, \xHH), so that a name can
// never start a line of its own.
std::string Printable(std::string_view text);
// For XML 1.0: bytes that are no UTF-8, NUL, the control characters XML forbids, U+FFFE and U+FFFF
// become U+FFFD.
std::string XmlText(std::string_view text);

}  // namespace orrinvale::cli
