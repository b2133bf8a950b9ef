#include <gtest/gtest.h>

#include "documents/TestSetDocument.h"
#include "support/FakePrompts.h"
#include "support/TempDir.h"

namespace orrinvale {
namespace {

constexpr int kTestSet = static_cast<int>(DocumentKind::TestSet);

TEST(TestSetDocument, AsksBeforeChangesAreLostAndSavesWhereItWasToldTo) {
    test::TempDir dir;
    test::FakePrompts prompts;
    TestSetRead rows{TestSet{{{"one", "1", 0, std::nullopt}}}, {}};
    TestSetDocument document(prompts, [&] { return rows; }, dir.Path().string());

    EXPECT_TRUE(document.New().has_value());  // nothing to lose: no question
    EXPECT_TRUE(prompts.shown.empty());

    document.Edited();
    prompts.answers = {Answer::Cancel};
    EXPECT_FALSE(document.New().has_value());
    EXPECT_TRUE(document.Modified());
    prompts.answers = {Answer::Yes};
    prompts.files = {dir / "set.csv"};  // untitled: the save dialog first
    EXPECT_TRUE(document.New().has_value());
    EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{"The test set was modified. Do you want to save changes?",
                                                            "The test set was modified. Do you want to save changes?"}));
    EXPECT_EQ(prompts.shown.back().what, "save");
    EXPECT_EQ(prompts.shown.back().kind, kTestSet);
    EXPECT_EQ(ReadTestSetFile(dir / "set.csv").Set, rows.Set);
    EXPECT_FALSE(document.Modified());

    // Rows that are no test set are not saved, and say why.
    rows = {std::nullopt, "Invalid test set: row 1, column head: not a whole number."};
    prompts.shown.clear();
    EXPECT_FALSE(document.Save(false));
    EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"Invalid test set: row 1, column head: not a whole number."});
}

TEST(TestSetDocument, OpensWholeFilesOnly) {
    test::TempDir dir;
    test::FakePrompts prompts;
    TestSetDocument document(prompts, [] { return TestSetRead{TestSet{}, {}}; }, dir.Path().string());
    prompts.files = {dir.Write("bad.csv", "tape,head\n1,7\n")};
    EXPECT_FALSE(document.Open().has_value());
    EXPECT_EQ(prompts.Messages(),
              std::vector<std::string>{"Invalid test set: line 2, column head: the head is outside the tape."});
    EXPECT_EQ(prompts.shown.front().startFolder, dir.Path().string());
    EXPECT_TRUE(document.FileName().empty());

    prompts.files = {dir.Write("good.csv", "tape\n11\n")};
    const auto set = document.Open();
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->Rows.size(), 1u);
    EXPECT_EQ(document.FileName(), dir / "good.csv");
}

}  // namespace
}  // namespace orrinvale
