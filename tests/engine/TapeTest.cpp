#include <gtest/gtest.h>

#include <string>

#include "engine/Tape.h"

namespace orrinvale {
namespace {

std::string Used(const Tape& tape) {
    return {reinterpret_cast<const char*>(tape.Data()) + tape.Lo(), tape.Size()};
}

TEST(Tape, ReservingRoomKeepsTheCellsAndFillsTheRoomWithBlanks) {
    Tape tape("abc", '_', 10'000'000);
    std::size_t head = tape.Lo() + 1;  // on "b"
    // Far past the first room on both sides, so that the block grows and moves.
    ASSERT_TRUE(tape.Reserve(head, 1'000'000));
    EXPECT_EQ(Used(tape), "abc");
    EXPECT_EQ(tape.Data()[head], 'b');
    EXPECT_GE(head, 1'000'000u);
    for (std::size_t k = 2; k <= 1'000'000; k += 99'991) {
        EXPECT_EQ(tape.Data()[head - k], '_');
        EXPECT_EQ(tape.Data()[head + k], '_');
    }
    tape.Cover(head - 1'000'000);
    tape.Cover(head + 5);
    EXPECT_EQ(tape.Size(), 1'000'006u);
    EXPECT_EQ(Used(tape).substr(999'999, 7), "abc____");
}

TEST(Tape, RefusesRoomBeyondItsLimitAndStaysAsItWas) {
    Tape tape("_", '_', 3);
    std::size_t head = tape.Lo();
    EXPECT_TRUE(tape.Reserve(head, 2));
    EXPECT_FALSE(tape.Reserve(head, 3));
    tape.Cover(head + 2);
    EXPECT_EQ(tape.FreeCells(), 0u);
    EXPECT_FALSE(tape.Reserve(head, 1));
    EXPECT_EQ(Used(tape), "___");
}

}  // namespace
}  // namespace orrinvale
