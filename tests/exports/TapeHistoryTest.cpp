#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/GridFixtures.h"
#include "engine/TTMSimulator.h"
#include "exports/HistoryFiles.h"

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

    const HistoryPicture picture = RenderHistory(history, "0123456789", '0', "Counter.alg");
    EXPECT_EQ(picture.Height, static_cast<int>(rows.size()));
    EXPECT_LE(picture.Width, 4);
    EXPECT_EQ(picture.Pixels.size(), static_cast<std::size_t>(picture.Width * picture.Height));
    EXPECT_NE(picture.Caption.find("a row every 16 steps"), std::string::npos);
    EXPECT_NE(picture.Caption.find("cells -3 to 6"), std::string::npos) << picture.Caption;
    EXPECT_TRUE(HistoryPng(picture).starts_with("\x89PNG"));
}

// Width and height of a PNG, from its header.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& png) {
    const auto word = [&](std::size_t at) {
        std::uint32_t n = 0;
        for (std::size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<unsigned char>(png[at + i]);
        return n;
    };
    return {word(16), word(20)};
}

TEST(TapeHistory, ExportsAreReadableTitledWithALegendAndShapesWhileSmall) {
    TapeHistory history;
    const std::string cells = "_1+11_";
    for (std::uint64_t steps = 0; steps < 5; ++steps) history.Record(steps, TapeView(cells), 0, 1, steps == 4);
    const HistoryPicture picture = RenderHistory(history, "1+_", '_', "Math Addition.alg");
    ASSERT_EQ(picture.Width, 6);
    EXPECT_EQ(LegendText(picture), "1 black, + blue, _ white, the head red");

    // Six cells by five rows: drawn 12 pixels a cell. The head's cell (1, a "1") is framed in red, its
    // symbol's black inside; a cell of two pixels has no room for a frame and is red.
    EXPECT_EQ(ExportScale(picture), 12);
    EXPECT_EQ(PngSize(HistoryPng(picture)), std::pair(72u, 60u));
    EXPECT_EQ(picture.Pixels[1], 0x000000u);
    EXPECT_EQ(ScaledPixel(picture, 12, 12 + 6, 6), 0x000000u);
    for (const auto& [x, y] : {std::pair{12, 0}, std::pair{12 + 11, 11}, std::pair{12 + 6, 1}})
        EXPECT_EQ(ScaledPixel(picture, 12, x, y), kHeadColour) << x << "," << y;
    EXPECT_EQ(ScaledPixel(picture, 12, 11, 6), kBlankColour);
    EXPECT_EQ(ScaledPixel(picture, 2, 3, 1), kHeadColour);

    pugi::xml_document svg;
    ASSERT_TRUE(svg.load_string(HistorySvg(picture).c_str()));
    EXPECT_STREQ(svg.child("svg").child_value("title"), "Math Addition.alg");
    EXPECT_FALSE(svg.child("svg").child("image"));
    // Each row: "1", "+", "11" as shapes (the blank is the background); then a red frame on each
    // row's head, over its symbol.
    std::vector<std::string> fills;
    for (const pugi::xml_node rect : svg.child("svg").child("g").children("rect"))
        fills.push_back(rect.attribute("fill").value() + std::string(":") + rect.attribute("width").value() + ":" +
                        rect.attribute("stroke").value());
    ASSERT_EQ(fills.size(), 20u);
    EXPECT_EQ(std::vector(fills.begin(), fills.begin() + 3),
              (std::vector<std::string>{"#000000:1:", "#1f77b4:1:", "#000000:2:"}));
    EXPECT_EQ(fills.back(), "none:0.750000:#d62728");

    // A picture too large for shapes carries the PNG.
    TapeHistory large;
    const std::string wide(1000, '1');
    for (std::uint64_t steps = 0; steps < 600; ++steps) large.Record(steps, TapeView(wide), 0, 0, steps == 599);
    const HistoryPicture big = RenderHistory(large, "1_", '_', "Wide.alg");
    ASSERT_GT(static_cast<std::uint64_t>(big.Width) * static_cast<std::uint64_t>(big.Height), 250'000u);
    EXPECT_EQ(ExportScale(big), 1);
    ASSERT_TRUE(svg.load_string(HistorySvg(big).c_str()));
    EXPECT_TRUE(svg.child("svg").child("image"));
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
