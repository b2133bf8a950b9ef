#include <gtest/gtest.h>

#include "engine/GridFixtures.h"
#include "engine/TTMSimulator.h"
#include "exports/HistoryPicture.h"

namespace orrinvale {
namespace {

const FixedClock kClock("T");

TEST(TapeHistory, KeepsEvenlySpacedRowsWithinItsBoundsAndTheLastOne) {
    TapeHistory history(/*maxRows=*/8, /*maxColumns=*/4);
    const std::string cells = "0123456789";
    for (std::uint64_t steps = 0; steps <= 100; ++steps)
        history.Record(steps, TapeView(cells), -3, steps % 10, steps == 100);
    const auto& rows = history.Rows();
    ASSERT_LE(rows.size(), 8u);
    EXPECT_EQ(history.Spacing(), 16u);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) EXPECT_EQ(rows[i].Steps, i * 16) << i;
    EXPECT_EQ(rows.back().Steps, 100u);  // the run's end, off the spacing
    // Ten cells in at most four columns: every third.
    EXPECT_EQ(rows[0].CellStride, 3u);
    EXPECT_EQ(rows[0].Cells, "0369");
    EXPECT_EQ(history.Leftmost(), -3);
    EXPECT_EQ(history.Rightmost(), 6);  // the last cell, not the last sample's stride past it

    const HistoryPicture picture = RenderHistory(history, "0123456789", '0');
    EXPECT_EQ(picture.Height, static_cast<int>(rows.size()));
    EXPECT_LE(picture.Width, 4);
    EXPECT_EQ(picture.Pixels.size(), static_cast<std::size_t>(picture.Width * picture.Height));
    EXPECT_NE(picture.Caption.find("a row every 16 steps"), std::string::npos);
    EXPECT_NE(picture.Caption.find("cells -3 to 6"), std::string::npos) << picture.Caption;
    EXPECT_TRUE(HistoryPng(picture).starts_with("\x89PNG"));
}

// A quick run keeps its rows where stepping one at a time has the tape, the tape growing at both ends.
TEST(TapeHistory, AQuickRunsRowsAreTheTapesOfEachStep) {
    // Walks left over the blank twice, then right past the start, writing as it goes.
    MemoryGrid table =
        test::MakeTable("_1", {{"1 L 2", "1 R 3"}, {"1 L 3", ""}, {"1 R 3", "1 R 4"}, {"_ N 0", "1 R 4"}});
    MemoryGrid tape = test::MakeTape("_", 0);
    LineLog log;
    TapeHistory history;
    {
        TTMSimulator quick('_', table, tape, log, kClock, true);
        quick.KeepHistory(&history);
        quick.Run(1000);
        ASSERT_TRUE(quick.Finished());
    }
    MemoryGrid table2 = table;
    MemoryGrid tape2 = test::MakeTape("_", 0);
    TTMSimulator stepped('_', table2, tape2, log, kClock, false);
    for (const TapeHistory::Row& row : history.Rows()) {
        while (stepped.StepsPerformed() < row.Steps) stepped.Step();
        EXPECT_EQ(row.Cells, stepped.TapeContents().Text()) << row.Steps;
        EXPECT_EQ(row.Start, stepped.TapeStart()) << row.Steps;
        EXPECT_EQ(row.Head, stepped.TapeStart() + static_cast<std::int64_t>(stepped.HeadIndex())) << row.Steps;
    }
    EXPECT_TRUE(stepped.Finished());  // the last row is the tape after the halting step
    EXPECT_EQ(history.Leftmost(), -2);
}

}  // namespace
}  // namespace orrinvale
