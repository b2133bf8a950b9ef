// "Now" in the system locale's short date and long time.
#pragma once

#include "engine/Clock.h"

namespace orrinvale {

class LocaleClock final : public Clock {
public:
    std::string Now() const override;
};

}  // namespace orrinvale
