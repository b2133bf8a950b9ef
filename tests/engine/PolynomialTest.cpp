#include <gtest/gtest.h>

#include <array>

#include "engine/Polynomial.h"

namespace orrinvale {
namespace {

const Polynomial kX = Polynomial::Unknown(0);
const Polynomial kY = Polynomial::Unknown(1);
Polynomial C(Wide c) { return Polynomial::Constant(c); }

Wide At(const Polynomial& p, Wide x, Wide y = 0) {
    std::array<Wide, kMaxUnknowns> values{};
    values[0] = x;
    values[1] = y;
    Wide value = -1;
    EXPECT_TRUE(p.Evaluate(values, value));
    return value;
}

TEST(Polynomial, ArithmeticAndValues) {
    const struct {
        const char* name;
        Polynomial p;
        Wide x, y, value;
        int degree;
    } cases[] = {
        {"(x + 1)^2 - x^2", (kX + C(1)) * (kX + C(1)) - kX * kX, 7, 0, 15, 1},
        {"x (x - 1) / 2", (kX * (kX - C(1))).Divided(2), 5, 0, 10, 2},
        {"x (x - 1) (x - 2) / 6, at 0", (kX * (kX - C(1)) * (kX - C(2))).Divided(6), 0, 0, 0, 3},
        {"x / 2 + x / 2", kX.Divided(2) + kX.Divided(2), 3, 0, 3, 1},
        {"3 x y - y", kX.Scaled(3) * kY - kY, 2, 5, 25, 2},
        {"x - x", kX - kX, 9, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(At(c.p, c.x, c.y) == c.value) << c.name;
        EXPECT_EQ(c.p.Degree(), c.degree) << c.name;
    }
}

TEST(Polynomial, SubstitutionIsComposition) {
    // x^2 y with x = y + 1 and y = 2 x: (y + 1)^2 2x.
    const std::array<Polynomial, kMaxUnknowns> values{kY + C(1), kX.Scaled(2)};
    const Polynomial p = (kX * kX * kY).Substituted(values);
    EXPECT_TRUE(At(p, 3, 4) == 150);
    EXPECT_EQ(p.Degree(), 3);
}

TEST(Polynomial, WhatDoesNotFitOrIsNotWholeIsRefused) {
    const Polynomial big = C(Wide{1} << 62) * C(Wide{1} << 62);
    EXPECT_TRUE(big.Valid());
    EXPECT_FALSE((big * C(1 << 4)).Valid());
    EXPECT_FALSE((big * C(1 << 4) + kX - kX).Valid()) << "an invalid result stays invalid";

    std::array<Wide, kMaxUnknowns> values{};
    Wide value = 0;
    values[0] = 3;
    EXPECT_FALSE(kX.Divided(2).Evaluate(values, value)) << "3 / 2";
    values[0] = Wide{1} << 100;
    EXPECT_FALSE((kX * kX).Evaluate(values, value));
}

}  // namespace
}  // namespace orrinvale
