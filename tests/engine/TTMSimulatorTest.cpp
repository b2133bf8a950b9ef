#include <gtest/gtest.h>


#include "GridFixtures.h"
#include "engine/TTMSimulator.h"

namespace orrinvale {
namespace {

using test::MakeTable;
using test::MakeTape;

const FixedClock kClock("12/16/2026 9:30:00 AM");

std::vector<std::string> Tail(const LineLog& log, std::size_t from) {
    return {log.Lines().begin() + static_cast<std::ptrdiff_t>(from), log.Lines().end()};
}

TEST(TTMSimulator, NormalRunWritesTheWholeLogAndRestoresTheViews) {
    MemoryGrid table = MakeTable("_1", {{"1 N 0", "1 R 1"}});
    table.SetSelection({1, 1, 2, 1});
    MemoryGrid tape = MakeTape("11", 0);
    LineLog log;
    {
        TTMSimulator simulator('_', table, tape, log, kClock, false);
        EXPECT_EQ(table.Selection(), GridRect::Cell(2, 1));  // the rule of the first step
        while (!simulator.Finished()) simulator.Step();
        EXPECT_EQ(simulator.StepNumber(), 3u);
        EXPECT_EQ(tape.RowText(0), "111");
        EXPECT_EQ(tape.Selection(), GridRect::Cell(2, 0));
    }
    const std::vector<std::string> expected = {
        "",
        "12/16/2026 9:30:00 AM: Beginning of program's execution",
        "Step 1  Rule: 1 (1) -> 1 (1, R)",
        "Step 2  Rule: 1 (1) -> 1 (1, R)",
        "Step 3  Rule: 1 (_) -> 0 (1, N)",
        "",
        "The machine successfully came into the final state",
        "",
        "Symbols on the tape to the moment of ending program's work: 1 1 1",
        "Result data on the tape is: 1 1 1",
        "",
        "Input data size: 2 symbols",
        "Used tape size: 3 cells",
        "Output data size: 3 symbols",
        "",
        "Rule usage stats:",
        "1 (_) -> 0 (1, N)   1 hits",
        "1 (1) -> 1 (1, R)   2 hits",
        "12/16/2026 9:30:00 AM: End of program's execution",
    };
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_EQ(tape.RowText(0), "11");
    EXPECT_EQ(tape.Selection(), GridRect::Cell(0, 0));
    EXPECT_EQ(table.Selection(), (GridRect{1, 1, 2, 1}));
}

struct MoveCase {
    const char* name;
    std::string tape;
    int head;
    std::string rule;  // the rule for state 1 reading '1'; state 2 has none
    std::string tapeAfter;
    int selectedAfter;
};

TEST(TTMSimulator, ViewsFollowTheHeadAndTheTapeGrowsAtEitherEnd) {
    const MoveCase cases[] = {
        {"left off the end", "1", 0, "0 L 2", "_0", 0},
        {"right off the end", "1", 0, "0 R 2", "0_", 1},
        {"left inside", "01", 1, "0 L 2", "00", 0},
        {"right inside", "10", 0, "0 R 2", "00", 1},
        {"no shift", "1", 0, "0 N 2", "0", 0},
    };
    for (const MoveCase& c : cases) {
        MemoryGrid table = MakeTable("_01", {{"", "", c.rule}, {"", "", ""}});
        MemoryGrid tape = MakeTape(c.tape, c.head);
        LineLog log;
        {
            TTMSimulator simulator('_', table, tape, log, kClock, false);
            simulator.Step();
            EXPECT_EQ(tape.RowText(0), c.tapeAfter) << c.name;
            EXPECT_EQ(tape.Selection(), GridRect::Cell(c.selectedAfter, 0)) << c.name;
            const bool moved = c.rule[2] != 'N';
            EXPECT_EQ(tape.LastScrolled(), moved ? std::optional(GridRect::Cell(c.selectedAfter, 0)) : std::nullopt)
                << c.name;
            const int columnUnderHead = c.tapeAfter[c.selectedAfter] == '_' ? 1 : 2;
            EXPECT_EQ(table.Selection(), GridRect::Cell(columnUnderHead, 2)) << c.name;
            EXPECT_EQ(simulator.HeadIndex(), static_cast<std::size_t>(c.selectedAfter)) << c.name;
        }
        EXPECT_EQ(tape.RowText(0), c.tape) << c.name;
        EXPECT_EQ(tape.Selection(), GridRect::Cell(c.head, 0)) << c.name;
    }
}

TEST(TTMSimulator, AnUndefinedFirstRuleHaltsWithoutChangingAnything) {
    MemoryGrid table = MakeTable("_1", {{"1 N 0", ""}});
    MemoryGrid tape = MakeTape("_1", 1);
    LineLog log;
    {
        TTMSimulator simulator('_', table, tape, log, kClock, false);
        simulator.Step();
        EXPECT_TRUE(simulator.Finished());
        EXPECT_EQ(simulator.Outcome(), RunOutcome::UndefinedRule);
        EXPECT_EQ(simulator.StepNumber(), 1u);
        EXPECT_EQ(simulator.TapeContents().Text(), "_1");
        EXPECT_EQ(simulator.RuleUsages()[0].Hits, 0u);
    }
    EXPECT_EQ(Tail(log, 2), (std::vector<std::string>{
                                "",
                                "[!] The program was halted on the 1 step due to bringing the non-defined "
                                "instruction (1 (1)) into play.",
                                "12/16/2026 9:30:00 AM: End of program's execution"}));
}

TEST(TTMSimulator, AFirstRuleToTheFinalStateLeavesStepNumberOne) {
    MemoryGrid table = MakeTable("_1", {{"1 N 0", ""}});
    MemoryGrid tape = MakeTape("_", 0);
    LineLog log;
    TTMSimulator simulator('_', table, tape, log, kClock, false);
    simulator.Step();
    EXPECT_EQ(simulator.Outcome(), RunOutcome::FinalState);
    EXPECT_EQ(simulator.StepNumber(), 1u);
    EXPECT_EQ(simulator.StepsPerformed(), 1u);
    EXPECT_EQ(log.Lines()[2], "Step 1  Rule: 1 (_) -> 0 (1, N)");
    EXPECT_EQ(log.Lines()[4], "The machine successfully came into the final state");
}

TEST(TTMSimulator, DestroyedBeforeHaltingItWritesTheInterruptionLine) {
    MemoryGrid table = MakeTable("_", {{"_ R 1"}});
    MemoryGrid tape = MakeTape("_", 0);
    for (const int steps : {0, 5}) {
        LineLog log;
        {
            TTMSimulator simulator('_', table, tape, log, kClock, false);
            for (int i = 0; i < steps; ++i) simulator.Step();
            EXPECT_EQ(tape.ColCount(), steps + 1);  // a blank cell a step, never halting
        }
        EXPECT_EQ(Tail(log, log.Lines().size() - 3),
                  (std::vector<std::string>{"", "Program's execution was interrupted by the user",
                                            "12/16/2026 9:30:00 AM: End of program's execution"}));
        EXPECT_EQ(tape.RowText(0), "_");
    }
}

TEST(TTMSimulator, QuickModeNeverTouchesTheGridsAndWritesNoStepLines) {
    MemoryGrid table = MakeTable("_1", {{"1 R 2", "1 L 2"}, {"1 L 1", "1 R 0"}});
    table.SetSelection(GridRect::Cell(2, 2));
    MemoryGrid tape = MakeTape("_", 0);
    LineLog log;
    {
        TTMSimulator simulator('_', table, tape, log, kClock, true);
        while (!simulator.Finished()) {
            simulator.Step();
            ASSERT_EQ(tape.RowText(0), "_");
            ASSERT_EQ(tape.Selection(), GridRect::Cell(0, 0));
            ASSERT_EQ(table.Selection(), GridRect::Cell(2, 2));
        }
        EXPECT_EQ(simulator.StepNumber(), 6u);
    }
    EXPECT_FALSE(tape.LastScrolled());
    EXPECT_FALSE(table.LastScrolled());
    EXPECT_EQ(log.Lines()[2], "");
    EXPECT_EQ(log.Lines()[3], "The machine successfully came into the final state");
}

TEST(TTMSimulator, FourStateBusyBeaverHaltsAfter107StepsWith13Ones) {
    MemoryGrid table = MakeTable("01", {{"1 R 2", "1 L 2"}, {"1 L 1", "0 L 3"}, {"1 R 0", "1 L 4"}, {"1 R 4", "0 R 1"}});
    MemoryGrid tape = MakeTape("0", 0);
    LineLog log;
    TTMSimulator simulator('0', table, tape, log, kClock, true);
    simulator.Run(1000);
    EXPECT_EQ(simulator.Outcome(), RunOutcome::FinalState);
    EXPECT_EQ(simulator.StepNumber(), 107u);
    const std::string tapeText = simulator.TapeContents().Text();
    EXPECT_EQ(std::count(tapeText.begin(), tapeText.end(), '1'), 13);
}

TEST(TTMSimulator, ATapeThatCannotGrowEndsTheRunCleanly) {
    MemoryGrid table = MakeTable("_", {{"_ R 1"}});
    MemoryGrid tape = MakeTape("_", 0);
    LineLog log;
    {
        TTMSimulator simulator('_', table, tape, log, kClock, true, 3);
        EXPECT_EQ(simulator.Run(100), 3u);
        EXPECT_EQ(simulator.Outcome(), RunOutcome::TapeFull);
        EXPECT_EQ(simulator.StepNumber(), 3u);
        EXPECT_EQ(simulator.TapeContents().Text(), "___");
        EXPECT_EQ(simulator.RuleUsages()[0].Hits, 2u);
    }
    EXPECT_EQ(Tail(log, 2), (std::vector<std::string>{
                                "",
                                "[!] The program was halted on the 3 step because the tape cannot grow any more "
                                "(3 cells, not enough memory).",
                                "12/16/2026 9:30:00 AM: End of program's execution"}));
}

}  // namespace
}  // namespace orrinvale
