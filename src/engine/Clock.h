// "Now" as the time-stamped log lines show it: the locale's short date, a space, its long time.
#pragma once

#include <ctime>
#include <string>

namespace orrinvale {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::string Now() const = 0;
};

// moment in local time, in the C library's current locale (LC_TIME): "%x %X", the locale's date and
// time without a time-zone name. Both programs take that locale from the user's environment.
std::string FormatTimeStamp(std::time_t moment);

class SystemClock final : public Clock {
public:
    std::string Now() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(std::string now) : now_(std::move(now)) {}
    std::string Now() const override { return now_; }

private:
    std::string now_;
};

}  // namespace orrinvale
