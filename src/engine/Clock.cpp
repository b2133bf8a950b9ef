#include "engine/Clock.h"

#include <ctime>

namespace orrinvale {

std::string FormatTimeStamp(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    char text[128];
    const std::size_t n = std::strftime(text, sizeof text, "%x %X", &local);
    return std::string(text, n);
}

std::string SystemClock::Now() const { return FormatTimeStamp(std::time(nullptr)); }

}  // namespace orrinvale
