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
              (std::vector<std::string>{"state halt-done -> 0: it halts the machine (accepts)", "state 0 -> 1",
                                        "state carry -> 2", "line 2: the wildcard rule became 2 cells"}));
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
        {"0 1 1 d halt\n0 1 1 x halt\n", "Cannot import: line 2: \"x\" is not a direction (g, d, l, r or *)."},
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

TEST(RuleLines, AcceptingAndRejectingHaltsStayApartInBothDialects) {
    // An input of a's and b's is accepted when it has no b; the same machine in the French course's words.
    const std::pair<std::string_view, std::string_view> files[] = {
        {"0 a a r 0\n0 b b * halt_reject\n0 _ _ l halt-accept\nhalt-accept _ _ r 0\n", ""},
        {"0 a a d 0\n0 b b * stop-erreur\n0 _ _ g stop-accept\xC3\xA9\n",
         "read as the French course's rule lines: g and d for left and right, and stop... for a halting state as halt..."},
    };
    for (const auto& [text, dialect] : files) {
        const ImportRead read = ReadRuleLines(text, {});
        ASSERT_TRUE(read.Machine) << read.Error;
        const AlgorithmData& a = read.Machine->Algorithm;
        EXPECT_EQ(a.Symbols, "_ab");
        ASSERT_EQ(a.States, 2);
        EXPECT_EQ(a.Cell(1, 1), (TInstruction{false, 'a', sdRight, 1}));
        EXPECT_EQ(a.Cell(1, 0), (TInstruction{false, '_', sdLeft, 0}));
        EXPECT_EQ(a.Cell(1, 2), (TInstruction{false, 'b', sdNone, 2}));
        EXPECT_FALSE(a.HasRules(2));  // a run ends there on an undefined cell
        const std::vector<std::string>& report = read.Machine->Report;
        ASSERT_GE(report.size(), 3u);
        const std::size_t first = dialect.empty() ? 0 : 1;
        if (!dialect.empty()) EXPECT_EQ(report[0], dialect);
        EXPECT_TRUE(report[first].ends_with("-> 0: it halts the machine (accepts)")) << report[first];
        EXPECT_TRUE(report[first + 1].ends_with(
            "-> 2: it has no rules, so a run that reaches it ends on an undefined cell (rejects)"))
            << report[first + 1];

        // Written back, the rejecting halt is the format's; read again, the same machine.
        const ForeignText written = WriteRuleLines(a);
        ASSERT_TRUE(written.Text);
        EXPECT_NE(written.Text->find("0 b b * halt-reject\n"), std::string::npos) << *written.Text;
        const ImportRead again = ReadRuleLines(*written.Text, {});
        ASSERT_TRUE(again.Machine) << again.Error;
        EXPECT_EQ(again.Machine->Algorithm, a);
    }
    // A move "d" makes the French dialect; a state "stop" alone is a plain one, here without rules.
    EXPECT_EQ(ReadRuleLines("0 1 1 d halt\n", {}).Machine->Algorithm.Cell(1, 1).Shift, sdRight);
    const ImportRead stop = ReadRuleLines("0 1 1 r stop\n0 _ _ r halt\n", {});
    ASSERT_TRUE(stop.Machine) << stop.Error;
    EXPECT_EQ(stop.Machine->Algorithm.Cell(1, 1).NextState, 2);
    EXPECT_FALSE(stop.Machine->Algorithm.HasRules(2));

    // Rules for any state leave the rejecting halts without rules; several are written back apart.
    const ImportRead two = ReadRuleLines("* * * r 0\n0 b b * halt-reject\n0 c c * halt-error\n0 _ _ * halt\n", {});
    ASSERT_TRUE(two.Machine) << two.Error;
    const AlgorithmData& t = two.Machine->Algorithm;
    ASSERT_EQ(t.States, 3);
    EXPECT_FALSE(t.HasRules(2));
    EXPECT_FALSE(t.HasRules(3));
    const ForeignText written = WriteRuleLines(t);
    ASSERT_TRUE(written.Text);
    EXPECT_NE(written.Text->find("0 b b * halt-reject-1\n0 c c * halt-reject-2\n"), std::string::npos) << *written.Text;
    EXPECT_EQ(ReadRuleLines(*written.Text, {}).Machine->Algorithm, t);
}

TEST(RuleLines, AMachineThatNeverHaltsAndWildcardsOverTheTapesSymbols) {
    // A file with rules for any state starts in "0", named or not.
    const ImportRead any = ReadRuleLines("* 1 1 r a\na _ _ * halt\n", {});
    ASSERT_TRUE(any.Machine) << any.Error;
    EXPECT_EQ(any.Machine->Algorithm.Cell(1, 1), (TInstruction{false, '1', sdRight, 2}));

    // Turing's first machine prints 0 1 0 1 ... for ever, from its state b: a state no rule reaches
    // leads to state 0.
    const ImportRead turing = ReadRuleLines("b _ 0 r c\nc _ _ r e\ne _ 1 r f\nf _ _ r b\n", {});
    ASSERT_TRUE(turing.Machine) << turing.Error;
    const AlgorithmData& t = turing.Machine->Algorithm;
    ASSERT_EQ(t.States, 5);
    EXPECT_EQ(t.Cell(1, 0), (TInstruction{false, '0', sdRight, 2}));
    EXPECT_EQ(t.Cell(5, 0), (TInstruction{false, '_', sdRight, 0}));
    const std::vector<std::string>& report = turing.Machine->Report;
    for (const std::string_view line :
         {"the file names no state 0: a run starts in b, the state of its first rule",
          "no rule leads to a halting state: state 5 is added, which no rule reaches, with one rule into state 0 so "
          "that Verify takes the machine; a run ends where no rule applies"})
        EXPECT_NE(std::find(report.begin(), report.end(), line), report.end()) << line;
    // With halting accepts, the empty cells halt instead, and nothing is added.
    const ImportRead accepts = ReadRuleLines("0 1 1 r 0\n", {.HaltingAccepts = true});
    ASSERT_TRUE(accepts.Machine);
    EXPECT_EQ(accepts.Machine->Algorithm.States, 1);
    EXPECT_EQ(accepts.Machine->Algorithm.Cell(1, 0), (TInstruction{false, '_', sdNone, 0}));

    // A checker whose wildcard is meant for any symbol: the tapes' symbols and the file's input join,
    // "(" and ")" given characters as the file's own symbols would be.
    const ImportRead checker =
        ReadRuleLines("0 x x * halt-reject\n0 _ _ * halt\n0 * * r 0\n; $INITIAL_TAPE: (1+2)\n", {.TapeSymbols = "3*"});
    ASSERT_TRUE(checker.Machine) << checker.Error;
    const AlgorithmData& c = checker.Machine->Algorithm;
    EXPECT_EQ(c.Symbols, "_x3a1+2b");
    for (std::size_t column = 2; column < c.Symbols.size(); ++column)
        EXPECT_EQ(c.Cell(1, column), (TInstruction{false, c.Symbols[column], sdRight, 1})) << c.Symbols[column];
    const std::vector<std::string>& lines = checker.Machine->Report;
    for (const std::string_view line : {"symbols of the tape that the file never names join the alphabet: 3 ( 1 + 2 )",
                                        "symbol \"(\" -> a"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    EXPECT_EQ(checker.Machine->Tape, (TapeData{"a1+2b", 0}));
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
    EXPECT_EQ(read.Machine->Report.back(), "... and 72 more lines");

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
