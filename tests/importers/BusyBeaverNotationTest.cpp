#include <gtest/gtest.h>

#include <string>

#include "documents/AlgorithmFile.h"
#include "documents/FileIO.h"
#include "importers/BusyBeaverNotation.h"

namespace orrinvale {
namespace {

std::string Sample(const std::string& name) {
    return ReadFileBytes(std::string(ORRINVALE_SAMPLES) + "/" + name).Value();
}

TEST(BusyBeaverNotation, TheChampionsAreTheSamplesByteForByteAndWriteBackTheSame) {
    const std::pair<const char*, const char*> champions[] = {
        {"1RB1LB_1LA1RZ", "Busy Beaver 2.alg"},
        {"1RB1LC_1RC1RB_1RD0LE_1LA1LD_1RZ0LA", "Busy Beaver 5.alg"},
        {"1RB2LA1RA1RA_1LB1LA3RB1RZ", "Busy Beaver 2x4.alg"},
    };
    for (const auto& [notation, sample] : champions) {
        const ImportRead read = ReadBusyBeaver(notation, {});
        ASSERT_TRUE(read.Machine) << notation << ": " << read.Error;
        EXPECT_EQ(SerializeAlgorithm(read.Machine->Algorithm), Sample(sample)) << notation;
        EXPECT_EQ(read.Machine->Tape, (TapeData{"0", 0}));
        EXPECT_EQ(WriteBusyBeaver(read.Machine->Algorithm).Text, std::string(notation) + "\n");
    }
    // Every sample of that kind goes out and comes back the same.
    for (const char* sample : {"Busy Beaver 3.alg", "Busy Beaver 4.alg", "Busy Beaver 3x3.alg"}) {
        const AlgorithmData algorithm = ParseAlgorithm(Sample(sample)).Value();
        const ForeignText text = WriteBusyBeaver(algorithm);
        ASSERT_TRUE(text.Text) << sample << ": " << text.Error;
        const ImportRead read = ReadBusyBeaver(*text.Text, {});
        ASSERT_TRUE(read.Machine) << read.Error;
        EXPECT_EQ(read.Machine->Algorithm, algorithm) << sample;
    }
}

TEST(BusyBeaverNotation, UndefinedRulesLinesAndRefusals) {
    // "---" is an empty cell, or "1 R 0" as the community counts.
    const ImportRead empty = ReadBusyBeaver("1RB---_1LA1RZ", {});
    ASSERT_TRUE(empty.Machine);
    EXPECT_TRUE(empty.Machine->Algorithm.Cell(1, 1).Undefined);
    const ImportRead halts = ReadBusyBeaver("1RB---_1LA0LA", {.UndefinedWritesOne = true});
    ASSERT_TRUE(halts.Machine) << halts.Error;
    EXPECT_EQ(halts.Machine->Algorithm.Cell(1, 1), (TInstruction{false, '1', sdRight, 0}));
    // A file of many: comments skipped, a line chosen, a line's later words ignored.
    const std::string list = "# champions\n1RB1LB_1LA1RZ 6 steps\n\n1RB1RZ_0RC1RB_1LC1LA\r\n";
    EXPECT_EQ(ReadBusyBeaver(list, {.Line = 2}).Machine->Algorithm.States, 3);
    EXPECT_EQ(ReadBusyBeaver(list, {.Line = 1}).Machine->Algorithm.States, 2);

    std::string manyStates = "1RZ1RZ";
    for (int s = 1; s < 26; ++s) manyStates += "_1RB1RB";
    const struct {
        std::string text;
        ImportOptions options;
        std::string_view error;
    } refused[] = {
        {"", {}, "Cannot import: the file holds no machine."},
        {list, {}, "Cannot import: the file holds 2 machines; choose a line."},
        {list, {.Line = 3}, "Cannot import: there is no line 3; the file holds 2 machines."},
        {"1RB1LB_1LA1R", {}, "Cannot import: the group of state B, \"1LA1R\", is not 6 characters long as the first one is."},
        {"1RB1LB_1LA1RZ_", {}, "Cannot import: the group of state C, \"\", is not 6 characters long as the first one is."},
        {"1RB_1LA", {}, "Cannot import: the group \"1RB\" is not 2 to 10 symbols of three characters each."},
        {"2RB1LB_1LA1RZ", {}, "Cannot import: state A, symbol 0: \"2RB\" is not a symbol to write, L or R, and a state letter."},
        {"1XB1LB_1LA1RZ", {}, "Cannot import: state A, symbol 0: \"1XB\" is not a symbol to write, L or R, and a state letter."},
        {"1Rb1LB_1LA1RZ", {}, "Cannot import: state A, symbol 0: \"1Rb\" is not a symbol to write, L or R, and a state letter."},
        {manyStates, {}, "Cannot import: 26 states; the notation names at most 25 (A to Y)."},
    };
    for (const auto& c : refused) EXPECT_EQ(ReadBusyBeaver(c.text, c.options).Error, c.error) << c.text;
    // Halting accepts fills the empty cells of a machine with none to halt; with no empty cell, a state
    // leading to state 0 is added, as without it.
    const ImportRead accepts = ReadBusyBeaver("1RB---_1LA1LA", {.HaltingAccepts = true});
    ASSERT_TRUE(accepts.Machine) << accepts.Error;
    EXPECT_EQ(accepts.Machine->Algorithm.Cell(1, 1), (TInstruction{false, '1', sdNone, 0}));
    for (const ImportOptions options : {ImportOptions{}, ImportOptions{.HaltingAccepts = true}}) {
        const ImportRead full = ReadBusyBeaver("1RB1LB_1LA1LA", options);
        ASSERT_TRUE(full.Machine) << full.Error;
        ASSERT_EQ(full.Machine->Algorithm.States, 3);
        EXPECT_EQ(full.Machine->Algorithm.Cell(3, 0), (TInstruction{false, '0', sdRight, 0}));
    }
}

TEST(BusyBeaverNotation, WritesOnlyWhatTheNotationCanSay) {
    AlgorithmData algorithm = ReadBusyBeaver("1RB1LB_1LA1RZ", {}).Machine->Algorithm;
    algorithm.Cells[0].Shift = sdNone;
    EXPECT_EQ(WriteBusyBeaver(algorithm).Error, "Cannot export: state 1, symbol 0 does not move; the notation has no N.");
    algorithm.Blank = '1';
    EXPECT_FALSE(WriteBusyBeaver(algorithm).Text);
    EXPECT_FALSE(WriteBusyBeaver(AlgorithmData{}).Text);  // "_" alone
}

}  // namespace
}  // namespace orrinvale
