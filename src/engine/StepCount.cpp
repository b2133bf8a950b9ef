#include "engine/StepCount.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace orrinvale {

std::string CountText(StepCount n) {
    std::string digits;
    do {
        digits += static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    } while (n != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::uint64_t Saturated(StepCount n) {
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    return n > kMost ? kMost : static_cast<std::uint64_t>(n);
}

std::optional<std::uint64_t> ParseStepBudget(std::string_view text) {
    const auto space = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // from_chars would take a sign; a budget has digits only.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
    return value;
}

}  // namespace orrinvale
