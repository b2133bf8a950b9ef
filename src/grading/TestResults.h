// What the Test Set window shows and writes of a set's rows and their verdicts, without a window: the
// desktop's window and the page both show a set through these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "documents/TestSetFile.h"
#include "grading/TestSetRun.h"

namespace orrinvale {

// The table's columns: the row's fields in the file's order, then its verdict's.
inline constexpr std::string_view TestTableHeaders[] = {
    "Tape", "Head", "Expected Result", "Expected Outcome", "Max Steps", "Name",
    "Verdict", "Steps", "Outcome", "Result", "End Head", "Why"};
inline constexpr std::size_t kTestInputColumns = 6;
inline constexpr std::size_t kTestTapeColumn = 0;
inline constexpr std::size_t kTestHeadColumn = 1;

// The fields of the table's row (from 0) as a test row, or why they are not one.
TestRowRead TestRowOf(const std::vector<std::string>& fields, std::size_t row);
// A field typed into a row, checked alone (a head with its row's tape): empty when it reads, else the
// reader's message.
std::string TestCellError(std::size_t column, const std::string& typed, const std::string& tape, std::size_t row);
// The verdict's columns as the table shows them: the judgement apart from how the run ended (a run that
// did not end stopped at its step limit, or at what its verdict names).
std::vector<std::string> VerdictFields(const RowVerdict& verdict);
// How many rows passed, of how many, and how many have no verdict; empty when none has one.
std::string TestSummary(std::size_t passed, std::size_t rows, std::size_t unjudged);
// Export Results: every row's fields and its verdict's (empty without one) under the test set's columns
// and the verdict's, which a reader of test sets skips: the file opens as a test set.
std::string TestResultsCsv(const std::vector<std::vector<std::string>>& rows);
// Export Results' preset: the test set's name with " results" (or the untitled set's), as a CSV file.
std::string ResultsFileName(const std::string& testSetPath);

}  // namespace orrinvale
