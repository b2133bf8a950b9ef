#include <gtest/gtest.h>

#include "engine/HandOffPolicy.h"

namespace orrinvale {
namespace {

constexpr std::uint64_t kJudged = HandOffPolicy::kJudgedOperations;
constexpr StepCount kFirst = HandOffPolicy::kFirstTry;

// Due exactly `after` steps after `from`.
void ExpectDueAfter(const HandOffPolicy& policy, StepCount from, StepCount after) {
    EXPECT_FALSE(policy.Due(from + after - 1));
    EXPECT_TRUE(policy.Due(from + after));
}

TEST(HandOffPolicy, TriesThatNeverPayWaitLongerEachTime) {
    HandOffPolicy policy;
    ExpectDueAfter(policy, 0, kFirst);
    StepCount at = kFirst;
    for (const StepCount wait : {kFirst, 4 * kFirst, 16 * kFirst}) {
        policy.Begin();
        EXPECT_FALSE(policy.Keep(kJudged, kJudged, false, at, 1000));
        ExpectDueAfter(policy, at, wait);
        at += wait;
    }
}

TEST(HandOffPolicy, ATryThatPaidIsTriedAgainAsSoonAsItsTapeAllows) {
    for (const std::uint64_t cells : {std::uint64_t{1000}, std::uint64_t{1} << 30}) {
        HandOffPolicy policy;
        StepCount at = kFirst;
        // Two tries that did not pay first, so that the next wait would be long.
        for (int i = 0; i < 2; ++i) {
            policy.Begin();
            EXPECT_FALSE(policy.Keep(kJudged, kJudged, false, at, cells));
            at = at + (StepCount{1} << 40);
        }
        policy.Begin();
        EXPECT_TRUE(policy.Keep(kJudged * HandOffPolicy::kPayingSteps, kJudged, false, at, cells));
        EXPECT_FALSE(policy.Keep(kJudged, kJudged, false, at, cells));
        ExpectDueAfter(policy, at, std::max<StepCount>(kFirst, StepCount{cells} * HandOffPolicy::kStepsPerCell));
    }
}

}  // namespace
}  // namespace orrinvale
