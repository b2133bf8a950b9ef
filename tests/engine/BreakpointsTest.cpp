#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "GridFixtures.h"
#include "engine/Breakpoints.h"
#include "engine/TTMSimulator.h"

namespace orrinvale {
namespace {

using test::MakeTable;
using test::MakeTape;

const FixedClock kClock("T");

TEST(Breakpoints, ToggleMarksTheSelectedRulesOrClearsThemWhenAllAreMarked) {
    MemoryGrid table = MakeTable("_1", {{"1 R 1", ""}, {"", "1 N 0"}});
    table.SetMarked(1, 1, true);
    table.SetSelection({0, 0, 2, 1});  // the headers, a marked and an unmarked cell
    ToggleBreakpoints(table);
    EXPECT_TRUE(table.Marked(1, 1));
    EXPECT_TRUE(table.Marked(2, 1));
    EXPECT_FALSE(table.Marked(0, 0) || table.Marked(0, 1) || table.Marked(1, 0));
    ToggleBreakpoints(table);
    EXPECT_FALSE(table.Marked(1, 1) || table.Marked(2, 1));

    // A mark follows its cell when rows and columns move, and goes with it.
    table.SetMarked(2, 2, true);
    table.InsertRows(1, 1);
    table.InsertColumns(1, 1);
    EXPECT_TRUE(table.Marked(3, 3));
    table.RemoveColumns(3, 1);
    EXPECT_FALSE(table.Marked(2, 3) || table.Marked(1, 3));

    table.SetMarked(1, 1, true);
    table.SetMarked(2, 2, true);
    ClearBreakpoints(table);
    for (int r = 0; r < table.RowCount(); ++r)
        for (int c = 0; c < table.ColCount(); ++c) EXPECT_FALSE(table.Marked(c, r)) << c << "," << r;
}

// Where a run stands before a step: the step number and the rule at hand.
struct Place {
    StepCount step;
    std::int32_t state;
    std::string tape;
    std::size_t head;
    friend bool operator==(const Place&, const Place&) = default;
};

Place PlaceOf(const TTMSimulator& s) { return {s.StepNumber(), s.State(), s.TapeContents().Text(), s.HeadIndex()}; }

// Random machines with random breakpoints, run in quick mode: every pause comes exactly before the
// next step whose rule is marked, as stepping one at a time finds it, and going on from each pause
// ends the run where it ends without breakpoints.
TEST(Breakpoints, EveryRunPausesBeforeEachMarkedRule) {
    std::mt19937 random(1612);
    for (int n = 0; n < 400; ++n) {
        auto [table, tape] = test::MakeRandomMachine(random, n % 2 == 1);
        std::set<std::pair<int, char>> marked;
        for (int r = 1; r < table.RowCount(); ++r)
            for (int c = 1; c < table.ColCount(); ++c)
                if (random() % 6 == 0) {
                    table.SetMarked(c, r, true);
                    marked.insert({r, table.Cell(c, 0)[0]});
                }
        const std::uint64_t budget = 1 + random() % 3000;

        // Where the marked rules come, stepping one at a time without looking at marks.
        std::vector<Place> expected;
        Place end{};
        {
            MemoryGrid t = table;
            MemoryGrid p = tape;
            LineLog log;
            TTMSimulator simulator('_', t, p, log, kClock, false);
            for (std::uint64_t i = 0; i < budget && !simulator.Finished(); ++i) {
                const Place here = PlaceOf(simulator);
                const char read = here.tape[here.head];
                if (marked.count({here.state, read}) != 0) expected.push_back(here);
                simulator.Step();
            }
            end = PlaceOf(simulator);
        }

        MemoryGrid t = table;
        MemoryGrid p = tape;
        LineLog log;
        TTMSimulator simulator('_', t, p, log, kClock, true);
        std::vector<Place> pauses;
        std::uint64_t made = 0;
        while (made < budget && !simulator.Finished()) {
            made += static_cast<std::uint64_t>(simulator.Run(budget - made));
            if (simulator.PausedAtMark()) {
                pauses.push_back(PlaceOf(simulator));
                const Place& at = pauses.back();
                EXPECT_EQ(log.Lines().back(), "Breakpoint: state " + std::to_string(at.state) + ", symbol " +
                                                  at.tape.substr(at.head, 1) + ", step " + CountText(at.step))
                    << n;
            }
        }
        EXPECT_EQ(pauses, expected) << n;
        EXPECT_EQ(PlaceOf(simulator), end) << n;
    }
}

TEST(Breakpoints, RunToAStatePausesAfterAStepIntoIt) {
    // State 1 walks right over the 1s into state 2 on the blank; state 2 walks left back over them.
    MemoryGrid table = MakeTable("_1", {{"_ L 2", "1 R 1"}, {"_ R 0", "1 L 2"}});
    MemoryGrid tape = MakeTape("111", 0);
    LineLog log;
    TTMSimulator simulator('_', table, tape, log, kClock, true);
    simulator.SetRunTo({RunTarget::Kinds::State, 2});
    EXPECT_EQ(simulator.Run(100), 4u);
    EXPECT_TRUE(simulator.PausedAtMark());
    EXPECT_EQ(simulator.State(), 2);
    EXPECT_EQ(simulator.StepNumber(), 5u);
    // Standing in the state, the next step into it counts, one that stays in it too.
    simulator.SetRunTo({RunTarget::Kinds::State, 2});
    EXPECT_EQ(simulator.Run(100), 1u);
    EXPECT_TRUE(simulator.PausedAtMark());
    simulator.ClearRunTo();
    EXPECT_EQ(simulator.Run(100), 3u);
    EXPECT_EQ(simulator.Outcome(), RunOutcome::FinalState);
    // A pause of Run To says so, and is no breakpoint.
    for (const std::string& line : log.Lines()) EXPECT_NE(line.rfind("Breakpoint", 0), 0u) << line;
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "Run To: paused on coming into state 2"), 2);
}

TEST(Breakpoints, RunToAStepPausesBeforeItWithALine) {
    MemoryGrid table = MakeTable("_1", {{"1 R 1", "1 N 0"}});
    MemoryGrid tape = MakeTape("_", 0);
    LineLog log;
    TTMSimulator simulator('_', table, tape, log, kClock, true);
    simulator.SetRunTo({RunTarget::Kinds::Step, 3});
    EXPECT_EQ(simulator.Run(100), 2u);
    EXPECT_TRUE(simulator.PausedAtMark());
    EXPECT_EQ(simulator.StepNumber(), 3u);
    EXPECT_EQ(log.Lines().back(), "Run To: paused before step 3");
    EXPECT_EQ(simulator.Run(100), 0u);  // standing there, it stays
    simulator.ClearRunTo();
    EXPECT_EQ(simulator.Run(5), 5u);
}

TEST(Breakpoints, AQuickRunPausedAtOneShowsItselfAndStepsBackFromThere) {
    // State 1 turns the 1s into xs up to the blank, which its marked rule turns into a 1.
    MemoryGrid table = MakeTable("_1x", {{"1 R 2", "x R 1", ""}, {"_ N 0", "", ""}});
    table.SetMarked(1, 1, true);
    table.SetSelection(GridRect::Cell(2, 1));
    MemoryGrid tape = MakeTape("111_", 0);
    LineLog log;
    {
        TTMSimulator simulator('_', table, tape, log, kClock, true);
        EXPECT_EQ(simulator.Run(10), 3u);
        ASSERT_TRUE(simulator.PausedAtMark());
        EXPECT_EQ(log.Lines().back(), "Breakpoint: state 1, symbol _, step 4");
        EXPECT_EQ(tape.RowText(0), "111_");  // quick mode leaves the grids alone
        simulator.LeaveQuickMode();
        EXPECT_EQ(tape.RowText(0), "xxx_");
        EXPECT_EQ(tape.Selection(), GridRect::Cell(3, 0));
        EXPECT_EQ(table.Selection(), GridRect::Cell(1, 1));
        EXPECT_EQ(simulator.StepBack(), StepBackResult::Forgotten);
        simulator.Step();
        EXPECT_EQ(tape.RowText(0), "xxx1_");
        EXPECT_EQ(simulator.StepBack(), StepBackResult::Done);
        EXPECT_EQ(tape.RowText(0), "xxx_");
        EXPECT_EQ(simulator.StepNumber(), 4u);
        // Going on from the step it stepped back to does not pause there again.
        EXPECT_EQ(simulator.Run(10), 2u);
        EXPECT_EQ(simulator.Outcome(), RunOutcome::FinalState);
    }
    // The run's end puts both grids back.
    EXPECT_EQ(tape.RowText(0), "111_");
    EXPECT_EQ(table.Selection(), GridRect::Cell(2, 1));
}

}  // namespace
}  // namespace orrinvale
