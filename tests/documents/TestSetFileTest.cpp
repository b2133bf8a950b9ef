#include <gtest/gtest.h>

#include "documents/TestSetFile.h"
#include "support/TempDir.h"

namespace orrinvale {
namespace {

TEST(TestSetFile, ReadsColumnsInAnyOrderWithTheirDefaults) {
    const auto read = ParseTestSet(
        "name,max_steps,outcome,result,head,tape\r\n"
        "\"two, plus one\",500,final,111,1,11+1\r\n"
        ",,,,,\n"
        "\"say \"\"hi\"\"\",,never,,,1\n"
        "\"line\nend\",,any,,,\r\n");
    ASSERT_TRUE(read.Set) << read.Error;
    const std::vector<TestRow>& rows = read.Set->Rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (TestRow{"two, plus one", "11+1", 1, "111", ExpectedOutcome::Final, 500}));
    EXPECT_EQ(rows[1], (TestRow{"", "", 0, std::nullopt, ExpectedOutcome::Final, 1'000'000}));
    EXPECT_EQ(rows[2].Name, "say \"hi\"");
    EXPECT_EQ(rows[2].Outcome, ExpectedOutcome::Never);
    EXPECT_EQ(rows[3].Name, "line\nend");

    const auto onlyTapes = ParseTestSet("\xEF\xBB\xBFtape\n1\n\n_1_\n");  // as a spreadsheet may save it
    ASSERT_TRUE(onlyTapes.Set) << onlyTapes.Error;
    EXPECT_EQ(onlyTapes.Set->Rows.size(), 2u);  // an empty line is no row

    // Old spreadsheets end lines with a CR alone.
    const auto carriageReturns = ParseTestSet("tape,result,name\r1+1,11,\"a\rb\"\r\r11,,\r");
    ASSERT_TRUE(carriageReturns.Set) << carriageReturns.Error;
    ASSERT_EQ(carriageReturns.Set->Rows.size(), 2u);
    EXPECT_EQ(carriageReturns.Set->Rows[0], (TestRow{"a\rb", "1+1", 0, "11", ExpectedOutcome::Final, 1'000'000}));
    EXPECT_EQ(carriageReturns.Set->Rows[1].Tape, "11");
}

TEST(TestSetFile, RefusesWholeFilesNamingTheLineAndTheColumn) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "Invalid test set: the file has no header line."},
        {"tape,expected\n1,1\n",
         "Invalid test set: line 1: unknown column \"expected\" (known: tape, head, result, outcome, max_steps, name)."},
        {"tape,tape\n1,1\n", "Invalid test set: line 1: the column \"tape\" is there twice."},
        {"head\n0\n", "Invalid test set: line 1: the column \"tape\" is missing."},
        {"tape,head\n1,0\n11\n", "Invalid test set: line 3 has 1 fields, the header 2."},
        {"tape,head\n1,0\n11,2\n", "Invalid test set: line 3, column head: the head is outside the tape."},
        {"tape,head\n,1\n", "Invalid test set: line 2, column head: the head is outside the tape."},
        {"tape,head\n11,-1\n", "Invalid test set: line 2, column head: not a whole number."},
        {"tape,head\n11,x\n", "Invalid test set: line 2, column head: not a whole number."},
        {"tape\n1 1\n", "Invalid test set: line 2, column tape: ' ' can never be on a tape."},
        {"tape,result\n1,1\xe9\n", "Invalid test set: line 2, column result: '\xe9' can never be on a tape."},
        {"tape,outcome\n1,halts\n", "Invalid test set: line 2, column outcome: not one of final, undefined, never, any."},
        {"tape,max_steps\n1,0\n", "Invalid test set: line 2, column max_steps: at least 1 step."},
        {"tape,max_steps\n1,99999999999999999999\n", "Invalid test set: line 2, column max_steps: not a whole number."},
        {"name,tape\n\"a\nb\",1\n\"open,1\n", "Invalid test set: the quote opened on line 4 is never closed."},
        {"tape,name\n1,\"a\"b\n", "Invalid test set: line 2: a closing quote must end its field."},
    };
    for (const auto& c : cases) {
        const auto read = ParseTestSet(c.text);
        EXPECT_FALSE(read.Set) << c.text;
        EXPECT_EQ(read.Error, c.error) << c.text;
    }
}

TEST(TestSetFile, WhatIsWrittenReadsBackToTheSameRows) {
    TestSet set;
    set.Rows = {{"plain", "111+11", 0, "11111", ExpectedOutcome::Final, 1000},
                {"a, \"quoted\"\r\nname", "", 0, std::nullopt, ExpectedOutcome::Any, 1},
                {"", "1_0", 2, "0", ExpectedOutcome::Undefined, 18'000'000'000'000'000'000u},
                {"", "$", 0, std::nullopt, ExpectedOutcome::Never, 5}};
    const std::string text = SerializeTestSet(set);
    EXPECT_TRUE(text.starts_with("tape,head,result,outcome,max_steps,name\r\n111+11,0,11111,final,1000,plain\r\n"));
    const auto read = ParseTestSet(text);
    ASSERT_TRUE(read.Set) << read.Error;
    EXPECT_EQ(*read.Set, set);

    test::TempDir dir;
    ASSERT_TRUE(WriteTestSetFile(dir / "set.csv", set));
    EXPECT_EQ(ReadTestSetFile(dir / "set.csv").Set, set);
    EXPECT_EQ(ReadTestSetFile(dir / "none.csv").Error,
              "Cannot read the file. It's maybe in use by another application on your computer.");
}

}  // namespace
}  // namespace orrinvale
