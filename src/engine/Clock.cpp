#include "engine/Clock.h"

#include <ctime>

namespace orrinvale {

std::string SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[128];
    const std::size_t n = std::strftime(text, sizeof text, "%x %X", &local);
    return std::string(text, n);
}

}  // namespace orrinvale
