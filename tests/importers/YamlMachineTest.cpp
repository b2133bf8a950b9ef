#include <gtest/gtest.h>

#include <string>

#include "documents/AlgorithmFile.h"
#include "documents/FileIO.h"
#include "importers/SameMachine.h"
#include "importers/YamlMachine.h"

namespace orrinvale {
namespace {

// A binary incrementer in the site's style, in its document form.
constexpr std::string_view kIncrement = R"(name: binary increment
source code: |
  input: '1011'
  blank: ' '
  start state: right
  synonyms:
    left: L
  table:
    right:
      [1,0]: R
      ' '  : {L: carry}
    carry:
      1      : {write: 0, L}
      '0, '  : {write: 1, L: done}
    done:
positions: {right: {x: 1, y: 2}}
)";

TEST(YamlMachine, ListsSynonymsTheDocumentFormAndNoEntriesHalting) {
    const ImportRead read = ReadYaml(kIncrement, {});
    ASSERT_TRUE(read.Machine) << read.Error;
    const AlgorithmData& a = read.Machine->Algorithm;
    EXPECT_EQ(a.Symbols, "_10");  // the space blank is "_"
    EXPECT_EQ(a.States, 2);
    EXPECT_EQ(a.Cell(1, 1), (TInstruction{false, '1', sdRight, 1}));
    EXPECT_EQ(a.Cell(1, 0), (TInstruction{false, '_', sdLeft, 2}));
    EXPECT_EQ(a.Cell(2, 1), (TInstruction{false, '0', sdLeft, 2}));
    EXPECT_EQ(a.Cell(2, 0), (TInstruction{false, '1', sdLeft, 0}));
    EXPECT_EQ(read.Machine->Tape, (TapeData{"1011", 0}));
    EXPECT_EQ(read.Machine->Report,
              (std::vector<std::string>{"state done -> 0: it halts the machine (accepts)", "state right -> 1",
                                        "state carry -> 2", "symbol \" \" -> _"}));

    // Written out and read again: the same table.
    const ForeignText text = WriteYaml(a);
    ASSERT_TRUE(text.Text);
    const ImportRead again = ReadYaml(*text.Text, {});
    ASSERT_TRUE(again.Machine) << again.Error << "\n" << *text.Text;
    EXPECT_TRUE(test::SameMachine(a, again.Machine->Algorithm));

    // A synonym, a bare machine, and a blank that is a number.
    const ImportRead bare = ReadYaml("blank: 0\nstart state: a\nsynonyms: {go: {write: 1, R: b}}\ntable:\n"
                                     "  a: {0: go}\n  b: {0: {write: 1, L: halt}}\n  halt: {}\n", {});
    ASSERT_TRUE(bare.Machine) << bare.Error;
    EXPECT_EQ(bare.Machine->Algorithm.Cell(1, 0), (TInstruction{false, '1', sdRight, 2}));
    EXPECT_EQ(bare.Machine->Tape, (TapeData{"0", 0}));
}

TEST(YamlMachine, AcceptRejectAndMachinesThatNeverHalt) {
    // A's and b's: accepted without a b. The rejecting state stays apart, a state without rules.
    const ImportRead read = ReadYaml("blank: ' '\nstart state: s\ntable:\n  s:\n    a: R\n    b: {L: reject}\n"
                                     "    ' ': {L: accept}\n  reject:\n  accept:\n",
                                     {});
    ASSERT_TRUE(read.Machine) << read.Error;
    const AlgorithmData& a = read.Machine->Algorithm;
    EXPECT_EQ(a.Symbols, "_ab");
    ASSERT_EQ(a.States, 2);
    EXPECT_EQ(a.Cell(1, 2), (TInstruction{false, 'b', sdLeft, 2}));
    EXPECT_EQ(a.Cell(1, 0), (TInstruction{false, '_', sdLeft, 0}));
    EXPECT_FALSE(a.HasRules(2));
    EXPECT_EQ(read.Machine->Report,
              (std::vector<std::string>{
                  "state accept -> 0: it halts the machine (accepts)",
                  "state reject -> 2: it has no rules, so a run that reaches it ends on an undefined cell (rejects)",
                  "state s -> 1",
                  "symbol \" \" -> _"}));
    const ForeignText written = WriteYaml(a);
    ASSERT_TRUE(written.Text);
    EXPECT_NE(written.Text->find("  reject2:\n"), std::string::npos) << *written.Text;
    const ImportRead again = ReadYaml(*written.Text, {});
    ASSERT_TRUE(again.Machine) << again.Error;
    EXPECT_EQ(again.Machine->Algorithm, a);

    // Our blank on a tape is the file's: it keeps "_", and only 1 joins.
    const ImportRead joined = ReadYaml("blank: ' '\nstart state: s\ntable:\n  s:\n    a: R\n    b: {L: reject}\n"
                                       "    ' ': {L: accept}\n  reject:\n  accept:\n",
                                       {.TapeSymbols = "1_1"});
    ASSERT_TRUE(joined.Machine) << joined.Error;
    EXPECT_EQ(joined.Machine->Algorithm.Symbols, "_ab1");
    EXPECT_EQ(joined.Machine->Algorithm.Blank, '_');

    // The site's repeat01 example: 0 1 0 1 ... for ever, with a state added that leads to state 0.
    const ImportRead repeat = ReadYaml("blank: ' '\nstart state: zero\ntable:\n  zero:\n    ' ': {write: 0, R: one}\n"
                                       "  one:\n    ' ': {write: 1, R: zero}\n", {});
    ASSERT_TRUE(repeat.Machine) << repeat.Error;
    ASSERT_EQ(repeat.Machine->Algorithm.States, 3);
    EXPECT_EQ(repeat.Machine->Algorithm.Cell(3, 0), (TInstruction{false, '_', sdRight, 0}));
}

TEST(YamlMachine, RefusesWhatIsNoMachineAndBombs) {
    const std::string ok = "blank: ' '\nstart state: a\ntable:\n  a: {1: {write: 0, R: h}}\n  h:\n";
    ASSERT_TRUE(ReadYaml(ok, {}).Machine);
    const std::pair<std::string, std::string_view> refused[] = {
        {"blank: ' '\nstart state: a\ntable: [1, 2]\n", "Cannot import: the YAML has no \"table\" of states."},
        {"blank: ab\nstart state: a\ntable:\n  a:\n", "Cannot import: \"blank\" must be one symbol."},
        {"blank: ' '\nstart state: b\ntable:\n  a:\n", "Cannot import: \"start state\" must name a state of the table."},
        {"blank: ' '\nstart state: h\ntable:\n  a: {1: {write: 0, R: h}}\n  h:\n",
         "Cannot import: the machine halts in its start state before its first step; Orrinvale's start state is "
         "not final."},
        {"blank: ' '\nstart state: a\ntable:\n  a: {1: R}\n  a: {0: L}\n", "Cannot import: the key \"a\" is there twice."},
        {"blank: ' '\nstart state: a\ntable:\n  a: {10: R}\n",
         "Cannot import: YAML line 4: \"10\" is not one symbol."},
        {"blank: ' '\nstart state: a\ntable:\n  a: {1: {write: 0, R: b, L: a}}\n",
         "Cannot import: YAML line 4: an instruction is L, R, a synonym, or {write: symbol, L or R: state}."},
        {"blank: ' '\nstart state: a\ntable:\n  a: {1: {write: 0, R: nowhere}}\n",
         "Cannot import: the state \"nowhere\" is not in the table."},
        {"blank: ' '\nstart state: a\ntable:\n  a: {1: [R\n", "Cannot import: YAML line 5: end of sequence flow not found."},
        {std::string(100, '[') + "1" + std::string(100, ']'), "Cannot import: the YAML nests deeper than a machine needs."},
    };
    for (const auto& [text, message] : refused) EXPECT_EQ(ReadYaml(text, {}).Error, message) << text;

    // Deep block nesting (no entries: a state of a table would halt), and aliases that multiply: refused before they cost time or memory.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += std::string(static_cast<std::size_t>(i), ' ') + "k:\n";
    EXPECT_EQ(ReadYaml(deep, {}).Error, "Cannot import: the YAML nests deeper than a machine needs.");
    std::string bomb = "a0: &a0 [1, 0]\n";
    for (int i = 1; i < 30; ++i)
        bomb += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " [*a" + std::to_string(i - 1) + ", *a" +
                std::to_string(i - 1) + "]\n";
    bomb += "blank: ' '\nstart state: s\ntable:\n  s: {*a29 : R}\n";
    EXPECT_EQ(ReadYaml(bomb, {}).Error, "Cannot import: YAML line 30: a key must be a symbol or a list of symbols.");
    // A flat list used many times: each use counted.
    std::string many = "l: &l [" + std::string("1,") + "0]\nblank: ' '\nstart state: s\ntable:\n  s:\n";
    for (int i = 0; i < 120'000; ++i) many += "    ? *l\n    : R\n";
    EXPECT_EQ(ReadYaml(many, {}).Error,
              "Cannot import: the YAML has more entries than a machine needs (its aliases counted where used).");
    // A key of 300,000 symbols "1,1,...", each an entry; a text of more separators than a machine has,
    // refused before the parser builds its nodes.
    std::string wide = "blank: ' '\nstart state: s\ntable:\n  s:\n    ? '";
    for (int i = 0; i < 300'000; ++i) wide += "1,";
    EXPECT_EQ(ReadYaml(wide + "1'\n    : R\n", {}).Error, "Cannot import: the YAML has more entries than a machine needs (its aliases counted where used).");
    std::string keys;
    for (int i = 0; i < 800'001; ++i) keys += "k" + std::to_string(i) + ": 1\n";
    EXPECT_EQ(ReadYaml(keys, {}).Error, "Cannot import: the YAML has more entries than a machine needs (its aliases counted where used).");
}

TEST(YamlMachine, TheSamplesGoOutAndComeBack) {
    for (const char* sample : {"Math Addition.alg", "Busy Beaver 4.alg", "Busy Beaver 3x3.alg"}) {
        const AlgorithmData algorithm =
            ParseAlgorithm(ReadFileBytes(std::string(ORRINVALE_SAMPLES) + "/" + sample).Value()).Value();
        const ForeignText text = WriteYaml(algorithm);
        if (!text.Text) {
            EXPECT_EQ(text.Error, "Cannot export: state 2, symbol 1 does not move; the YAML has no N.") << sample;
            continue;
        }
        const ImportRead back = ReadYaml(*text.Text, {});
        ASSERT_TRUE(back.Machine) << sample << ": " << back.Error;
        EXPECT_TRUE(test::SameMachine(algorithm, back.Machine->Algorithm)) << sample;
    }
}

}  // namespace
}  // namespace orrinvale
