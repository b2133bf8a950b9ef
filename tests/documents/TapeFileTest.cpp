#include <gtest/gtest.h>

#include "FixtureFiles.h"
#include "documents/TapeFile.h"
#include "engine/MemoryGrid.h"
#include "support/TempDir.h"

namespace orrinvale {
namespace {

TEST(TapeFile, FixturesAreReadOrRefusedAsMalformed) {
    EXPECT_GE(test::ExpectFixturesReadOrRefused("tapes", &ReadTapeFile), 10u);
}

TEST(TapeFile, ReadsCellsAndHead) {
    const struct {
        const char* file;
        TapeData tape;
    } cases[] = {
        {"valid-example.tap", {"11_1", 0}},
        {"valid-ctrl-z-after-head.tap", {"11_1", 3}},
        {"valid-hex-head.tap", {"11_1", 2}},
        {"valid-symbols-outside-alphabet.tap", {"abc", 1}},
        {"valid-lf-only.tap", {"11_1", 1}},
    };
    for (const auto& c : cases) {
        const auto result = ReadTapeFile(std::string(ORRINVALE_TEST_DATA) + "/tapes/" + c.file);
        ASSERT_TRUE(result.Ok()) << c.file;
        EXPECT_EQ(result.Value(), c.tape) << c.file;
    }
}

TEST(TapeFile, OneBlankCellIsWrittenAsThreeLinesWithoutAFinalLineEnd) {
    EXPECT_EQ(SerializeTape(TapeData{"_", 0}), "KPXTap\r\n_\r\n0");
}

TEST(TapeFile, SavingAndLoadingBackRestoresEveryCellAndTheHead) {
    MemoryGrid grid(5, 1);
    for (int i = 0; i < 5; ++i) grid.SetCell(i, 0, std::string(1, "1a_$Z"[i]));
    grid.SetSelection(GridRect::Cell(3, 0));
    test::TempDir dir;
    const std::string path = dir / "t.tap";
    ASSERT_TRUE(WriteTapeFile(path, TapeFromGrid(grid)));
    const auto loaded = ReadTapeFile(path);
    ASSERT_TRUE(loaded.Ok());

    MemoryGrid shown(1, 1);
    ShowTape(loaded.Value(), shown);
    EXPECT_EQ(shown.RowText(0), "1a_$Z");
    EXPECT_EQ(shown.Selection(), GridRect::Cell(3, 0));
    EXPECT_EQ(shown.CurrentCell(), GridRect::Cell(3, 0));
    EXPECT_EQ(shown.LastScrolled(), GridRect::Cell(3, 0));
}

}  // namespace
}  // namespace orrinvale
