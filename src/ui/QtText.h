// Texts of the core (UTF-8 std::string_view) as Qt strings.
#pragma once

#include <QString>

#include <string_view>

namespace orrinvale {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace orrinvale
