#include "engine/Polynomial.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace orrinvale {

namespace {

Wide Magnitude(Wide w) { return w < 0 ? -w : w; }

Wide CommonDivisor(Wide a, Wide b) {
    a = Magnitude(a);
    b = Magnitude(b);
    while (b != 0) a = std::exchange(b, a % b);
    return a;
}

// The numbers near the limits of Wide are left out, so that a magnitude always fits.
constexpr Wide kMost = (static_cast<Wide>(1) << 126);

bool Multiply(Wide a, Wide b, Wide& to) { return !__builtin_mul_overflow(a, b, &to) && Magnitude(to) < kMost; }
bool Add(Wide a, Wide b, Wide& to) { return !__builtin_add_overflow(a, b, &to) && Magnitude(to) < kMost; }

}  // namespace

Polynomial Polynomial::Invalid() {
    Polynomial p;
    p.valid_ = false;
    return p;
}

Polynomial Polynomial::Constant(Wide value) {
    Polynomial p;
    if (Magnitude(value) >= kMost) return Invalid();
    if (value != 0) p.terms_.push_back({{}, value});
    return p;
}

Polynomial Polynomial::Unknown(std::size_t k) {
    Polynomial p;
    Term term{{}, 1};
    term.Of[k] = 1;
    p.terms_.push_back(term);
    return p;
}

Polynomial& Polynomial::Normalized() {
    std::erase_if(terms_, [](const Term& t) { return t.Coefficient == 0; });
    if (terms_.empty()) denominator_ = 1;
    Wide divisor = denominator_;
    for (const Term& t : terms_) divisor = CommonDivisor(divisor, t.Coefficient);
    if (divisor > 1) {
        denominator_ /= divisor;
        for (Term& t : terms_) t.Coefficient /= divisor;
    }
    return *this;
}

Polynomial Polynomial::operator+(const Polynomial& other) const {
    if (!valid_ || !other.valid_) return Invalid();
    Polynomial sum;
    if (!Multiply(denominator_, other.denominator_, sum.denominator_)) return Invalid();
    const auto less = [](const Term& a, const Term& b) { return a.Of < b.Of; };
    auto a = terms_.begin();
    auto b = other.terms_.begin();
    Wide x = 0;
    Wide y = 0;
    while (a != terms_.end() || b != other.terms_.end()) {
        const bool fromA = b == other.terms_.end() || (a != terms_.end() && !less(*b, *a));
        const bool fromB = a == terms_.end() || (b != other.terms_.end() && !less(*a, *b));
        Term term{fromA ? a->Of : b->Of, 0};
        if ((fromA && !Multiply(a->Coefficient, other.denominator_, x)) ||
            (fromB && !Multiply(b->Coefficient, denominator_, y)) ||
            !Add(fromA ? x : 0, fromB ? y : 0, term.Coefficient))
            return Invalid();
        sum.terms_.push_back(term);
        if (fromA) ++a;
        if (fromB) ++b;
    }
    return sum.Normalized();
}

Polynomial Polynomial::operator-(const Polynomial& other) const { return *this + other.Scaled(-1); }

Polynomial Polynomial::operator*(const Polynomial& other) const {
    if (!valid_ || !other.valid_) return Invalid();
    Polynomial product;
    if (!Multiply(denominator_, other.denominator_, product.denominator_)) return Invalid();
    for (const Term& a : terms_) {
        for (const Term& b : other.terms_) {
            Term term;
            for (std::size_t k = 0; k < kMaxUnknowns; ++k) {
                if (a.Of[k] + b.Of[k] > 255) return Invalid();
                term.Of[k] = static_cast<std::uint8_t>(a.Of[k] + b.Of[k]);
            }
            if (!Multiply(a.Coefficient, b.Coefficient, term.Coefficient)) return Invalid();
            product.terms_.push_back(term);
        }
    }
    std::sort(product.terms_.begin(), product.terms_.end(), [](const Term& a, const Term& b) { return a.Of < b.Of; });
    // Terms of the same powers, now side by side, into one.
    std::vector<Term> merged;
    for (const Term& t : product.terms_) {
        if (!merged.empty() && merged.back().Of == t.Of) {
            if (!Add(merged.back().Coefficient, t.Coefficient, merged.back().Coefficient)) return Invalid();
        } else {
            merged.push_back(t);
        }
    }
    product.terms_ = std::move(merged);
    return product.Normalized();
}

Polynomial Polynomial::Scaled(Wide factor) const {
    if (!valid_) return Invalid();
    Polynomial p = *this;
    for (Term& t : p.terms_)
        if (!Multiply(t.Coefficient, factor, t.Coefficient)) return Invalid();
    return p.Normalized();
}

Polynomial Polynomial::Divided(Wide divisor) const {
    if (!valid_) return Invalid();
    Polynomial p = *this;
    if (!Multiply(p.denominator_, divisor, p.denominator_)) return Invalid();
    return p.Normalized();
}

int Polynomial::Degree() const {
    int degree = 0;
    for (const Term& t : terms_) degree = std::max(degree, std::accumulate(t.Of.begin(), t.Of.end(), 0));
    return degree;
}

bool Polynomial::Evaluate(std::span<const Wide> values, Wide& value) const {
    if (!valid_) return false;
    Wide sum = 0;
    for (const Term& t : terms_) {
        Wide term = t.Coefficient;
        for (std::size_t k = 0; k < kMaxUnknowns; ++k)
            for (std::uint8_t p = 0; p < t.Of[k]; ++p)
                if (!Multiply(term, values[k], term)) return false;
        if (!Add(sum, term, sum)) return false;
    }
    if (sum % denominator_ != 0) return false;
    value = sum / denominator_;
    return true;
}

Polynomial Polynomial::Substituted(std::span<const Polynomial> values) const {
    if (!valid_) return Invalid();
    Polynomial sum;
    for (const Term& t : terms_) {
        Polynomial term = Constant(t.Coefficient);
        for (std::size_t k = 0; k < kMaxUnknowns; ++k)
            for (std::uint8_t p = 0; p < t.Of[k]; ++p) term = term * values[k];
        sum = sum + term;
    }
    return sum.Divided(denominator_);
}

}  // namespace orrinvale
