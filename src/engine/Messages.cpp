#include "engine/Messages.h"

namespace orrinvale::Msg {

std::string FormatMessage(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(format.size() + 16);
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const char d = format[i + 1];
        if (d == '%') {
            out += '%';
            ++i;
        } else if ((d == 's' || d == 'u' || d == 'd') && next != args.end()) {
            out += *next++;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace orrinvale::Msg
