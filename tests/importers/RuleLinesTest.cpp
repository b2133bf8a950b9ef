#include <gtest/gtest.h>

#include <string>

#include "documents/AlgorithmFile.h"
#include "documents/FileIO.h"
#include "importers/Import.h"
#include "importers/RuleLines.h"
#include "importers/SameMachine.h"

namespace orrinvale {
namespace {

// A binary incrementer in the online simulator's style: to the right end, then carry left.
constexpr std::string_view kIncrement =
    "; Adds one to a binary number\n"
    "0 * * r 0\n"
    "0 _ _ l carry   ; the end\n"
    "carry 1 0 l carry\n"
    "carry 0 1 * halt-done\n"
    "carry _ 1 * halt-done !\n";

TEST(RuleLines, WildcardsExpandInTheLookupOrderAndHaltStatesAreZero) {
    const ImportRead read = ReadRuleLines(kIncrement, {});
    ASSERT_TRUE(read.Machine) << read.Error;
    const AlgorithmData& a = read.Machine->Algorithm;
    EXPECT_EQ(a.Symbols, "_10");
    EXPECT_EQ(a.Blank, '_');
    EXPECT_EQ(a.States, 2);
    // State 0 reads any symbol but the blank by its wildcard line, the blank by its own.
    EXPECT_EQ(a.Cell(1, 1), (TInstruction{false, '1', sdRight, 1}));
    EXPECT_EQ(a.Cell(1, 2), (TInstruction{false, '0', sdRight, 1}));
    EXPECT_EQ(a.Cell(1, 0), (TInstruction{false, '_', sdLeft, 2}));
    EXPECT_EQ(a.Cell(2, 2), (TInstruction{false, '1', sdNone, 0}));
    EXPECT_EQ(read.Machine->Breakpoints, (std::vector<std::pair<std::int32_t, std::size_t>>{{2, 0}}));
    EXPECT_EQ(read.Machine->Report,
              (std::vector<std::string>{"state 0 -> 1", "state carry -> 2", "line 2: the wildcard rule became 2 cells"}));
    // An input with the head marked.
    EXPECT_EQ(ForeignInput(*read.Machine, "1*011", true), (TapeData{"1011", 1}));
    EXPECT_EQ(ForeignInput(*read.Machine, "", true), (TapeData{"_", 0}));

    // Written out and read again: the same table.
    const ForeignText text = WriteRuleLines(a);
    ASSERT_TRUE(text.Text);
    EXPECT_TRUE(text.Text->starts_with("0 _ _ l 1\n0 1 1 r 0\n")) << *text.Text;
    const ImportRead again = ReadRuleLines(*text.Text, {});
    ASSERT_TRUE(again.Machine) << again.Error;
    EXPECT_EQ(again.Machine->Algorithm, a);
}

TEST(RuleLines, StateWildcardsOtherSymbolsLaterDuplicatesAndRefusals) {
    // (*, x) is taken after (state, *); "*" as the new state keeps it; a later line replaces an earlier.
    const ImportRead read = ReadRuleLines("* a b r *\n0 * * l 1\n1 a c r halt\n1 a a r halt\n& a & r halt\n", {});
    ASSERT_TRUE(read.Machine) << read.Error;
    const AlgorithmData& a = read.Machine->Algorithm;
    ASSERT_EQ(a.Symbols.size(), 4u);  // _ a b and & mapped; the c of a replaced line is gone
    const char amp = a.Symbols[3];
    EXPECT_NE(amp, '&');
    EXPECT_EQ(a.Cell(1, 1), (TInstruction{false, 'a', sdLeft, 2}));  // (0, *) before (*, a)
    EXPECT_EQ(a.Cell(2, 1), (TInstruction{false, 'a', sdRight, 0}));  // the later line
    EXPECT_EQ(a.Cell(3, 1), (TInstruction{false, amp, sdRight, 0}));  // (&, a) before (*, a)
    EXPECT_NE(std::find(read.Machine->Report.begin(), read.Machine->Report.end(),
                        "line 4 replaces the rule of line 3 for the same state and symbol"),
              read.Machine->Report.end());
    EXPECT_EQ(ForeignInput(*read.Machine, "a&", true), (TapeData{std::string("a") + amp, 0}));

    const std::pair<std::string_view, std::string_view> refused[] = {
        {"0 1 1 r\n", "Cannot import: line 1: a rule is five words: state, symbol, new symbol, direction, new state "
                      "(and \"!\" for a breakpoint)."},
        {"; only\n0 11 1 r halt\n", "Cannot import: line 2: \"11\" is not one symbol."},
        {"0 1 1 x halt\n", "Cannot import: line 1: \"x\" is not a direction (l, r or *)."},
        {"; nothing\n\n", "Cannot import: the file has no rule."},
        {"0 1 1 r 0\n", "Cannot import: no rule leads to a halting state (import with \"halting accepts\" to halt "
                        "where no rule applies)."},
    };
    for (const auto& [text, message] : refused) EXPECT_EQ(ReadRuleLines(text, {}).Error, message) << text;
    EXPECT_EQ(ReadRuleLines(";S a tape bounded on the left\n0 1 1 r halt\n", {}).Error,
              "Cannot import: the first line's \";S\" marks a tape bounded on the left; Orrinvale's is not.");
    // The samples' input comment, a space in it the blank; a halting state in any case.
    const ImportRead sample = ReadRuleLines("0 1 1 r Halt-Accept\n; $INITIAL_TAPE: 1 *1 \n", {});
    ASSERT_TRUE(sample.Machine) << sample.Error;
    EXPECT_EQ(sample.Machine->Tape, (TapeData{"1_1", 2}));
    // Halting accepts: the empty cells halt.
    const ImportRead accepts = ReadRuleLines("0 1 1 r 0\n", {.HaltingAccepts = true});
    ASSERT_TRUE(accepts.Machine);
    EXPECT_EQ(accepts.Machine->Algorithm.Cell(1, 0), (TInstruction{false, '_', sdNone, 0}));
}

TEST(RuleLines, WritesTheSamplesAndRefusesWhatTheFormatReserves) {
    const AlgorithmData addition =
        ParseAlgorithm(ReadFileBytes(std::string(ORRINVALE_SAMPLES) + "/Math Addition.alg").Value()).Value();
    const ForeignText text = WriteRuleLines(addition);
    ASSERT_TRUE(text.Text);
    const ImportRead back = ReadRuleLines(*text.Text, {});
    ASSERT_TRUE(back.Machine) << back.Error;
    EXPECT_TRUE(test::SameMachine(addition, back.Machine->Algorithm));

    AlgorithmData star = addition;
    star.Symbols[0] = '*';
    EXPECT_EQ(WriteRuleLines(star).Error, "Cannot export: the symbol * is the rule lines' wildcard.");
}

TEST(Import, AByteOrderMarkBeforeTheFirstLineIsNoPartOfTheMachine) {
    const std::pair<ForeignFormat, std::string_view> files[] = {
        {ForeignFormat::RuleLines, kIncrement},
        {ForeignFormat::BusyBeaver, "1RB1LB_1LA1RZ\n"},
    };
    for (const auto& [format, text] : files) {
        const ImportRead plain = ImportMachine(format, text, {});
        const ImportRead marked = ImportMachine(format, "\xEF\xBB\xBF" + std::string(text), {});
        ASSERT_TRUE(plain.Machine) << plain.Error;
        ASSERT_TRUE(marked.Machine) << marked.Error;
        EXPECT_TRUE(test::SameMachine(plain.Machine->Algorithm, marked.Machine->Algorithm)) << text;
        EXPECT_EQ(plain.Machine->Report, marked.Machine->Report) << text;
    }
}

TEST(Import, ReportsAndRefusalsStayReadableWhateverTheFile) {
    // A hundred states: the report's first lines, then how many more.
    std::string chain;
    for (int s = 0; s < 100; ++s) chain += "s" + std::to_string(s) + " 1 1 r " + (s < 99 ? "s" + std::to_string(s + 1) : "halt") + "\n";
    const ImportRead read = ImportMachine(ForeignFormat::RuleLines, chain, {});
    ASSERT_TRUE(read.Machine) << read.Error;
    ASSERT_EQ(read.Machine->Report.size(), 31u);
    EXPECT_EQ(read.Machine->Report.back(), "... and 71 more lines");

    // A refusal quotes a short piece of a huge word, cut between characters.
    const std::string huge(1 << 20, 'x');
    const ImportRead refused = ImportMachine(ForeignFormat::RuleLines, "0 1 \xC3\xA9" + huge + " r halt\n", {});
    EXPECT_FALSE(refused.Machine);
    EXPECT_LT(refused.Error.size(), 300u);
    EXPECT_TRUE(refused.Error.starts_with("Cannot import: line 1: ")) << refused.Error;
    EXPECT_TRUE(refused.Error.ends_with("x...")) << refused.Error;

    // A table past what an import may make is refused before it is built: 70,000 states of wildcard
    // rules over 63 symbols would be four and a half million cells.
    std::string wide = "* * * r *\n";
    for (int s = 0; s < 70000; ++s) wide += "s" + std::to_string(s) + " a a r halt\n";
    for (const char symbol : std::string_view("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        wide += "s0 " + std::string(1, symbol) + " a r halt\n";
    EXPECT_EQ(ImportMachine(ForeignFormat::RuleLines, wide, {}).Error,
              "Cannot import: a table of 70001 states and 63 symbols is more than the 4194304 cells an import may make.");
}

}  // namespace
}  // namespace orrinvale
