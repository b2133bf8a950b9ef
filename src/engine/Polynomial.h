// Polynomials in the unknown run lengths of a proof, with rational coefficients: a rule that applies an earlier rule a
// number of times that depends on those lengths (a loop within a loop) makes steps that grow with their squares, and
// one that applies such a rule, with their cubes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orrinvale {

// At most this many runs change in a rule.
constexpr std::size_t kMaxUnknowns = 12;

__extension__ typedef __int128 Wide;

class Polynomial final {
public:
    Polynomial() = default;  // 0
    static Polynomial Constant(Wide value);
    static Polynomial Unknown(std::size_t k);

    // Arithmetic. A result that does not fit in the coefficients is not Valid(), and neither is any result made
    // from it.
    Polynomial operator+(const Polynomial& other) const;
    Polynomial operator-(const Polynomial& other) const;
    Polynomial operator*(const Polynomial& other) const;
    Polynomial Scaled(Wide factor) const;
    Polynomial Divided(Wide divisor) const;  // by a positive number
    bool Valid() const { return valid_; }
    int Degree() const;

    // The value with unknown k at values[k]; false when it does not fit or is not a whole number.
    bool Evaluate(std::span<const Wide> values, Wide& value) const;
    // With unknown k replaced by values[k].
    Polynomial Substituted(std::span<const Polynomial> values) const;

private:
    using Powers = std::array<std::uint8_t, kMaxUnknowns>;
    struct Term {
        Powers Of{};
        Wide Coefficient = 0;
    };
    static Polynomial Invalid();
    // Reduces the coefficients and the denominator by their common divisor, dropping terms that are 0.
    Polynomial& Normalized();

    std::vector<Term> terms_;  // ordered by powers
    Wide denominator_ = 1;
    bool valid_ = true;
};

}  // namespace orrinvale
