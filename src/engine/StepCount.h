// Counts of steps and of a rule's hits, in 128 bits: a rule of the accelerated engine whose steps grow with the square
// or the cube of a run's length can make far more than 2^64 steps at once. Past 2^128 - 1 the run ends at the count
// limit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orrinvale {

__extension__ typedef unsigned __int128 StepCount;
inline constexpr StepCount kMostSteps = ~StepCount{0};

// The decimal digits of n.
std::string CountText(StepCount n);
// n, or the largest 64-bit count when n is larger.
std::uint64_t Saturated(StepCount n);
// A typed step budget: a whole number from 1 to 2^64 - 1, spaces around it aside; nothing else.
std::optional<std::uint64_t> ParseStepBudget(std::string_view text);

}  // namespace orrinvale
