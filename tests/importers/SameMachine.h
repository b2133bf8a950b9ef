// Whether two algorithms are the same machine when one's columns may stand in another order and its
// blank may be written with another character, as a foreign format leaves them.
#pragma once

#include <gtest/gtest.h>

#include "engine/AlgorithmData.h"

namespace orrinvale::test {

inline ::testing::AssertionResult SameMachine(const AlgorithmData& expected, const AlgorithmData& actual) {
    if (expected.States != actual.States || expected.Symbols.size() != actual.Symbols.size())
        return ::testing::AssertionFailure() << "states or symbols differ: " << actual.Symbols;
    const auto renamed = [&](char c) { return c == expected.Blank ? actual.Blank : c; };
    for (std::int32_t s = 1; s <= expected.States; ++s)
        for (std::size_t c = 0; c < expected.Symbols.size(); ++c) {
            const std::size_t column = actual.Symbols.find(renamed(expected.Symbols[c]));
            if (column == std::string::npos)
                return ::testing::AssertionFailure() << "no column for " << expected.Symbols[c];
            TInstruction want = expected.Cell(s, c);
            if (!want.Undefined) want.Symbol = renamed(want.Symbol);
            if (!(actual.Cell(s, column) == want))
                return ::testing::AssertionFailure() << "state " << s << ", symbol " << expected.Symbols[c] << " differs";
        }
    return ::testing::AssertionSuccess();
}

}  // namespace orrinvale::test
