#include <gtest/gtest.h>

#include <string>

#include "engine/Tape.h"

namespace orrinvale {
namespace {

TEST(Tape, GrowsAtBothEndsKeepingEveryCellInOrder) {
    Tape tape("abc", 1'000'000);
    std::string expected = "abc";
    // Far past the first reserve on both sides, alternating, so both enlargements and moves happen.
    for (int i = 0; i < 100'000; ++i) {
        const char left = static_cast<char>('A' + i % 26);
        const char right = static_cast<char>('0' + i % 10);
        ASSERT_TRUE(tape.GrowLeft(left));
        ASSERT_TRUE(tape.GrowRight(right));
        expected.insert(expected.begin(), left);
        expected.push_back(right);
        if (i % 9973 == 0) {
            ASSERT_EQ(tape.Text(), expected);
        }
    }
    EXPECT_EQ(tape.Text(), expected);
    tape.Cells()[0] = '#';
    EXPECT_EQ(tape.Text()[0], '#');
}

TEST(Tape, RefusesToGrowPastItsLimitAndStaysAsItWas) {
    Tape tape("_", 3);
    EXPECT_TRUE(tape.GrowLeft('0'));
    EXPECT_TRUE(tape.GrowRight('1'));
    EXPECT_FALSE(tape.GrowRight('2'));
    EXPECT_FALSE(tape.GrowLeft('2'));
    EXPECT_EQ(tape.Text(), "0_1");
}

}  // namespace
}  // namespace orrinvale
