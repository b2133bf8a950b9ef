#include <gtest/gtest.h>

#include <optional>

#include "engine/NumberSyntax.h"
#include "engine/StepCount.h"

namespace orrinvale {
namespace {

struct NumberCase {
    const char* text;
    std::optional<std::int32_t> value;
};

TEST(ParseNumber, AcceptsTheFileNumberSyntaxOnly) {
    const NumberCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"007", 7},
        {"+3", 3},
        {"-0", 0},
        {"-12", -12},
        {"   5", 5},
        {"$A", 10},
        {"$a", 10},
        {"xFF", 255},
        {"Xff", 255},
        {"0x10", 16},
        {"0X1f", 31},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"$7FFFFFFF", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$80000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"1a", std::nullopt},
        {"1 ", std::nullopt},
        {"1 2", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"\t1", std::nullopt},
        {"$G", std::nullopt},
        {"1.0", std::nullopt},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseStepBudget, TakesWholeNumbersFromOneToTheLargestCountAndNothingElse) {
    const struct {
        const char* text;
        std::optional<std::uint64_t> value;
    } cases[] = {
        {"1", 1},
        {" 1000 ", 1000},
        {"2147483648", 2147483648u},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"+5", std::nullopt},
        {"-5", std::nullopt},
        {"1e6", std::nullopt},
        {"10 000", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseStepBudget(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace orrinvale
