#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LogLines.h"

namespace orrinvale {
namespace {

TEST(LogLines, KeepsEveryLineWholeAcrossBlocksAndLongLines) {
    LogLines lines;
    std::vector<std::string> expected;
    // Enough short lines to fill several blocks, with empty lines and long ones in between.
    for (int i = 0; i < 200000; ++i) {
        std::string line = i % 1000 == 0 ? std::string() : "Step " + std::to_string(i) + "  Rule: 1 (1) -> 1 (1, R)";
        if (i % 50000 == 7) line = std::string(100000 + static_cast<std::size_t>(i), static_cast<char>('a' + i % 26));
        expected.push_back(line);
        if (i % 2 == 0)
            lines.Append(std::string_view(line));
        else
            lines.Append(std::move(line));
    }
    ASSERT_EQ(lines.Size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(lines[i], expected[i]) << i;
    EXPECT_EQ(lines.LongestLine(), 100000u + 150007u);

    lines.Clear();
    EXPECT_TRUE(lines.Empty());
    EXPECT_EQ(lines.LongestLine(), 0u);
    lines.Append(std::string_view("after"));
    EXPECT_EQ(lines.Back(), "after");
}

TEST(LogLines, ALongLineMadeElsewhereIsKeptWithoutACopy) {
    LogLines lines;
    std::string line(1 << 20, '1');
    const char* buffer = line.data();
    lines.Append(std::move(line));
    EXPECT_EQ(lines[0].data(), buffer);
}

}  // namespace
}  // namespace orrinvale
