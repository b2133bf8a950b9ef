#include <gtest/gtest.h>

#include "FixtureFiles.h"
#include "documents/AlgorithmFile.h"
#include "engine/MemoryGrid.h"
#include "support/TempDir.h"

namespace orrinvale {
namespace {

std::string Data(const std::string& name) { return std::string(ORRINVALE_TEST_DATA) + "/algorithms/" + name; }

TEST(AlgorithmFile, FixturesAreReadOrRefusedAsMalformed) {
    EXPECT_GE(test::ExpectFixturesReadOrRefused("algorithms", &ReadAlgorithmFile), 20u);
}

TEST(AlgorithmFile, ReadsWhatTheLinesSay) {
    struct {
        const char* file;
        std::int32_t states;
        std::string symbols;
        char blank;
        std::vector<std::string> cells;  // canonical texts, row after row
    } cases[] = {
        {"valid-example.alg", 1, "1_", '_', {"1 R 1", "1 N 0"}},
        {"valid-counts-plus-and-hex.alg", 1, "1_", '_', {"1 R 1", "1 N 0"}},
        {"valid-lowercase-shift.alg", 1, "1_", '_', {"1 R 1", "1 N 0"}},
        {"valid-space-before-state.alg", 1, "1_", '_', {"1 R 1", "1 N 0"}},
        {"valid-stray-cr-dropped.alg", 1, "1_", '_', {"1 R 1", "1 N 0"}},
        {"valid-next-state-equals-n.alg", 2, "1_", '_', {"1 R 2", "1 N 0", "1 R 1", ""}},
        {"valid-last-cell-empty.alg", 1, "1_", '_', {"1 N 0", ""}},
    };
    for (const auto& c : cases) {
        const auto result = ReadAlgorithmFile(Data(c.file));
        ASSERT_TRUE(result.Ok()) << c.file;
        MemoryGrid table(1, 1);
        ShowAlgorithm(result.Value(), table);
        EXPECT_EQ(table.RowCount(), c.states + 1) << c.file;
        std::string headers;
        std::vector<std::string> cells;
        for (int col = 1; col < table.ColCount(); ++col) headers += table.Cell(col, 0);
        for (int row = 1; row < table.RowCount(); ++row) {
            EXPECT_EQ(table.Cell(0, row), std::to_string(row));
            for (int col = 1; col < table.ColCount(); ++col) cells.push_back(table.Cell(col, row));
        }
        EXPECT_EQ(headers, c.symbols) << c.file;
        EXPECT_EQ(result.Value().Blank, c.blank) << c.file;
        EXPECT_EQ(cells, c.cells) << c.file;
        EXPECT_EQ(table.Selection(), GridRect::Cell(1, 1));
        EXPECT_EQ(table.CurrentCell(), GridRect::Cell(1, 1));
        EXPECT_EQ(table.UpdateDepth(), 0);
    }
}

TEST(AlgorithmFile, ADeclaredSizeTheFileCannotHoldIsRefusedAtOnce) {
    // Two billion states of two cells: allocating for them first would take 32 GB.
    const auto result = ReadAlgorithmFile(Data("invalid-huge-state-count.alg"));
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Failure(), ReadFailure::InvalidFormat);
}

TEST(AlgorithmFile, WritesCrLfLinesInStoredForm) {
    AlgorithmData algorithm;
    algorithm.Symbols = "1_";
    algorithm.Cells = {{false, '1', sdRight, 1}, {false, '1', sdNone, 0}};
    EXPECT_EQ(SerializeAlgorithm(algorithm), "KPXAlg\r\n1\r\n2\r\n1\r\n_\r\n_\r\n1R1\r\n1N0\r\n");
}

TEST(AlgorithmFile, SavingAndLoadingBackRestoresMovedColumnsBlankAndCells) {
    MemoryGrid table(4, 3);
    const char* headers[] = {"", "1", "_", "0"};
    for (int c = 1; c < 4; ++c) table.SetCell(c, 0, headers[c]);
    table.SetCell(1, 1, "0 l 2");  // accepted in any case, stored canonically
    table.SetCell(3, 1, "  _ N 0 ");
    table.SetCell(2, 2, "1 R 1");
    const AlgorithmData saved = AlgorithmFromGrid(table, '0');

    test::TempDir dir;
    const std::string path = dir / "moved.alg";
    ASSERT_TRUE(WriteAlgorithmFile(path, saved));
    EXPECT_NE(test::ReadAll(path).find("\r\n0L2\r\n"), std::string::npos);
    const auto loaded = ReadAlgorithmFile(path);
    ASSERT_TRUE(loaded.Ok());
    EXPECT_EQ(loaded.Value(), saved);

    MemoryGrid shown(1, 1);
    ShowAlgorithm(loaded.Value(), shown);
    EXPECT_EQ(shown.Cell(1, 0) + shown.Cell(2, 0) + shown.Cell(3, 0), "1_0");
    EXPECT_EQ(shown.Cell(1, 1), "0 L 2");
    EXPECT_EQ(shown.Cell(2, 1), "");
    EXPECT_EQ(shown.Cell(3, 1), "_ N 0");
    EXPECT_EQ(shown.Cell(2, 2), "1 R 1");
    EXPECT_EQ(loaded.Value().Blank, '0');
}

TEST(ParseStoredInstruction, ReadsACellLine) {
    const SymbolSet symbols{'1', '_'};
    EXPECT_EQ(ParseStoredInstruction("1R1", symbols, 1), (ParsedInstruction{'1', sdRight, 1}));
    EXPECT_EQ(ParseStoredInstruction("_n0", symbols, 1), (ParsedInstruction{'_', sdNone, 0}));
    EXPECT_EQ(ParseStoredInstruction("1L  $1", symbols, 1), (ParsedInstruction{'1', sdLeft, 1}));
    for (const char* bad : {"", "1R", "1R2", "1R-1", "2R1", "1X1", "1 R 1", "1R1 "})
        EXPECT_FALSE(ParseStoredInstruction(bad, symbols, 1)) << bad;
}

}  // namespace
}  // namespace orrinvale
