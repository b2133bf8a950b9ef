// Integers as files and instructions write them: decimal, or hexadecimal after $, x, X, 0x or 0X.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orrinvale {

// Accepts leading spaces (code 32 only), an optional sign, then decimal digits or a hexadecimal
// prefix and hexadecimal digits, and nothing after them. Refuses values outside a signed 32-bit integer.
std::optional<std::int32_t> ParseNumber(std::string_view text);

}  // namespace orrinvale
