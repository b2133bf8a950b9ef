#include <gtest/gtest.h>

#include "engine/Instruction.h"

namespace orrinvale {
namespace {

struct InstructionCase {
    std::string text;
    std::int32_t states;
    std::optional<ParsedInstruction> expected;
};

TEST(ParseInstruction, DecodesCellTextsAgainstTheAlphabetAndStateCount) {
    const SymbolSet alphabet{'_', '1'};
    const ParsedInstruction right2{'1', sdRight, 2};
    const InstructionCase cases[] = {
        {"1 r 2", 3, right2},
        {"1 R 2", 3, right2},
        {"   1 R 2  ", 3, right2},
        {"\x01\x1f 1 R 2 \x7f", 3, std::nullopt},  // only codes up to 32 are trimmed
        {"\t1 R 2\r\n", 3, right2},
        {"1   R    2", 3, right2},
        {"1R2", 3, std::nullopt},
        {"1 R", 3, std::nullopt},
        {"1 R ", 3, std::nullopt},
        {"1 R2", 3, std::nullopt},
        {"1 RR 2", 3, std::nullopt},
        {"1 R 2 3", 3, std::nullopt},
        {"1 R 2x", 3, std::nullopt},
        {"1 R +2", 3, right2},
        {"1 R -0", 3, ParsedInstruction{'1', sdRight, 0}},
        {"1 R -1", 3, std::nullopt},
        {"1 R $A", 3, std::nullopt},
        {"1 R $A", 10, ParsedInstruction{'1', sdRight, 10}},
        {"1 R 0x3", 3, ParsedInstruction{'1', sdRight, 3}},
        {"1 R 3", 3, ParsedInstruction{'1', sdRight, 3}},
        {"1 R 4", 3, std::nullopt},
        {"_ n 0", 3, ParsedInstruction{'_', sdNone, 0}},
        {"_ l 1", 3, ParsedInstruction{'_', sdLeft, 1}},
        {"a R 1", 3, std::nullopt},  // allowed, but heads no column
        {"1 X 1", 3, std::nullopt},
        {"1\tR 2", 3, std::nullopt},
        {"1 R\t2", 3, std::nullopt},
        {"", 3, std::nullopt},
        {"     ", 3, std::nullopt},
        {"1 R 99999999999", 3, std::nullopt},
    };
    for (const InstructionCase& c : cases)
        EXPECT_EQ(ParseInstruction(c.text, alphabet, c.states), c.expected) << '"' << c.text << '"';
}

TEST(InstructionText, IsCanonicalAndParsesBackToTheSameInstruction) {
    const SymbolSet alphabet{'_', '1', 'A'};
    for (const ParsedInstruction& i : {ParsedInstruction{'1', sdRight, 2}, ParsedInstruction{'_', sdNone, 0},
                                       ParsedInstruction{'A', sdLeft, 1234}}) {
        const std::string text = InstructionText(i);
        EXPECT_EQ(ParseInstruction(text, alphabet, 2000), i) << text;
    }
    EXPECT_EQ(InstructionText('1', sdRight, 2), "1 R 2");
    EXPECT_EQ(InstructionText('_', sdNone, 0), "_ N 0");
}

}  // namespace
}  // namespace orrinvale
