#include <gtest/gtest.h>

#include "GridFixtures.h"
#include "engine/Verification.h"

namespace orrinvale {
namespace {

using test::MakeTable;

struct VerificationCase {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    std::string tape;
    bool passes;
    std::vector<std::string> middleLines;  // between the beginning line and the verdict
};

TEST(VerifyProgram, ChecksTapeSymbolsAndAFinalTransition) {
    const VerificationCase cases[] = {
        {"clean", {{"1 N 0", "1 R 1"}}, "11_", true, {}},
        {"final transition in a later state", {{"", "1 R 2"}, {"", "_ L 0"}}, "1", true, {}},
        {"undeclared symbols, each listed",
         {{"1 N 0", ""}},
         "1_a_bb",
         false,
         {"There are following undeclared symbols on the tape: 3 (a), 5 (b), 6 (b)"}},
        {"no final transition", {{"1 R 1", "1 L 1"}}, "1", false,
         {"There are no instructions with transition to the the final state"}},
        {"both faults", {{"", ""}}, "x", false,
         {"There are following undeclared symbols on the tape: 1 (x)",
          "There are no instructions with transition to the the final state"}},
    };
    for (const VerificationCase& c : cases) {
        const Machine machine(AlgorithmFromGrid(MakeTable("_1", c.rows), '_'));
        LineLog log;
        EXPECT_EQ(VerifyProgram(machine, TapeData{c.tape, 0}, log, FixedClock("T")), c.passes) << c.name;
        std::vector<std::string> expected = {"T: Beginning of program's verification"};
        expected.insert(expected.end(), c.middleLines.begin(), c.middleLines.end());
        expected.push_back(c.passes ? "T: Verification is finished successfully, the program may be executed"
                                    : "T: Verification is finished. There are errors in the program, therefore "
                                      "it may not be executed");
        EXPECT_EQ(log.Lines(), expected) << c.name;
    }
}

}  // namespace
}  // namespace orrinvale
