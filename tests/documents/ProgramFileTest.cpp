#include <gtest/gtest.h>

#include <filesystem>

#include "FixtureFiles.h"
#include "documents/ProgramFile.h"
#include "support/TempDir.h"

namespace orrinvale {
namespace {

TEST(ProgramFile, FixturesAreReadOrRefusedAsMalformed) {
    EXPECT_GE(test::ExpectFixturesReadOrRefused("programs", &ReadProgramFile), 5u);
    const auto example = ReadProgramFile(std::string(ORRINVALE_TEST_DATA) + "/programs/valid-example.kpx");
    ASSERT_TRUE(example.Ok());
    EXPECT_EQ(example.Value(), (ProgramData{"add.alg", "Tapes\\two.tap"}));
    EXPECT_EQ(SerializeProgram(example.Value()), "KPXPrg\r\nadd.alg\r\nTapes\\two.tap");
}

TEST(ProgramFile, StoresPathsRelativeToItsFolderWithBackslashes) {
    const struct {
        const char* file;
        const char* stored;
    } cases[] = {
        {"/w/Work/add.alg", "add.alg"},
        {"/w/Work/Algs/add.alg", "Algs\\add.alg"},
        {"/w/Work/Algs/Deep/add.alg", "Algs\\Deep\\add.alg"},
        {"/w/Other/add.alg", "..\\Other\\add.alg"},
        {"/add.alg", "..\\..\\add.alg"},
        {"/w/work/add.alg", "..\\work\\add.alg"},  // folder names differ in case: different folders here
        {"/w/Work/c:/add.alg", ".\\c:\\add.alg"},   // a folder named like a drive is no drive
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoredPathFor("/w/Work/add.kpx", c.file), c.stored) << c.file;
        EXPECT_EQ(ResolveStoredPath("/w/Work/add.kpx", c.stored), c.file) << c.file;
    }
}

TEST(ProgramFile, ResolvesStoredPathsAgainstItsFolder) {
    const struct {
        const char* stored;
        const char* resolved;
    } cases[] = {
        {"add.alg", "/w/Work/add.alg"},
        {"Algs\\add.alg", "/w/Work/Algs/add.alg"},
        {"Algs/add.alg", "/w/Work/Algs/add.alg"},
        {"..\\Other\\.\\add.alg", "/w/Other/add.alg"},
        {"/elsewhere/add.alg", "/elsewhere/add.alg"},
        {"D:\\add.alg", "D:\\add.alg"},  // a Windows drive: never a file here
        {"\\\\server\\share\\add.alg", "\\\\server\\share\\add.alg"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolveStoredPath("/w/Work/add.kpx", c.stored), c.resolved) << c.stored;
}

TEST(ProgramFile, AProgramMovedWithItsFilesStillFindsThem) {
    test::TempDir dir;
    const std::string program = dir / "a/progs/p.kpx";
    const std::string algorithm = dir.Write("a/algs/x.alg", "x");
    const std::string tape = dir.Write("a/progs/tapes/t.tap", "t");
    const ProgramData stored{StoredPathFor(program, algorithm), StoredPathFor(program, tape)};
    EXPECT_EQ(stored, (ProgramData{"..\\algs\\x.alg", "tapes\\t.tap"}));
    ASSERT_TRUE(WriteProgramFile(program, stored));

    std::filesystem::rename(dir.Path() / "a", dir.Path() / "b");
    const std::string moved = dir / "b/progs/p.kpx";
    const auto read = ReadProgramFile(moved);
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(test::ReadAll(ResolveStoredPath(moved, read.Value().AlgorithmPath)), "x");
    EXPECT_EQ(test::ReadAll(ResolveStoredPath(moved, read.Value().TapePath)), "t");
}

}  // namespace
}  // namespace orrinvale
