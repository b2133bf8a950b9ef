#include <gtest/gtest.h>

#include "engine/ShiftDirection.h"
#include "engine/Symbols.h"

namespace orrinvale {
namespace {

TEST(AllowedSymbols, AreExactlyTheSeventyThreeListed) {
    const std::string expected =
        "!#$%*+0123456789=?@ABCDEFGHIJKLMNOPQRSTUVWXYZ^_abcdefghijklmnopqrstuvwxyz";
    EXPECT_EQ(AllowedSymbols().Count(), 73u);
    EXPECT_EQ(AllowedSymbols().Members(), expected);
    for (const char c : std::string(" &\"'(),-./:;<>[\\]`{|}~\t\x7f"))
        EXPECT_FALSE(AllowedSymbols().Contains(c)) << "code " << int(c);
    for (int code = 0x80; code <= 0xFF; ++code) EXPECT_FALSE(AllowedSymbols().Contains(static_cast<char>(code)));
}

TEST(SymbolSet, ListsMembersInCodeOrderWhateverTheInsertionOrder) {
    SymbolSet set{'_', '1', '0', 'A', '*'};
    EXPECT_EQ(set.Members(), "*01A_");
    set.Exclude('1');
    EXPECT_FALSE(set.Contains('1'));
    EXPECT_EQ(set.Count(), 4u);
}

TEST(Symbols, HexCodeIsTwoUpperCaseDigits) {
    EXPECT_EQ(HexCode('_'), "5F");
    EXPECT_EQ(HexCode('*'), "2A");
    EXPECT_EQ(HexCode('\x07'), "07");
    EXPECT_EQ(HexCode('\xff'), "FF");
}

TEST(ShiftToChar, GivesTheLetterOrASpaceOutsideTheRange) {
    EXPECT_EQ(ShiftToChar(sdLeft), 'L');
    EXPECT_EQ(ShiftToChar(sdRight), 'R');
    EXPECT_EQ(ShiftToChar(sdNone), 'N');
    EXPECT_EQ(ShiftToChar(3), ' ');
    EXPECT_EQ(ShiftToChar(-1), ' ');
    EXPECT_EQ(ShiftToChar(255), ' ');
}

}  // namespace
}  // namespace orrinvale
