#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "engine/Clock.h"

namespace orrinvale {
namespace {

TEST(FormatTimeStamp, IsTheLocalesDateAndTimeInLocalTimeWithoutAZone) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    std::setlocale(LC_TIME, "C");
    EXPECT_EQ(FormatTimeStamp(1797427513), "12/16/26 13:25:13");
    ::setenv("TZ", "EST5", 1);  // a zone that needs no time-zone files
    ::tzset();
    EXPECT_EQ(FormatTimeStamp(1797427513), "12/16/26 08:25:13");
}

}  // namespace
}  // namespace orrinvale
