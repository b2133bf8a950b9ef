// Runs every row of a test set against an algorithm in quick mode, on several threads, and judges it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "documents/AlgorithmFile.h"
#include "documents/TestSetFile.h"

namespace orrinvale {

struct RowVerdict {
    enum class Kinds { Pass, Fail, StepLimit, NotVerified };
    Kinds Kind = Kinds::Pass;
    std::string Why;         // a failure's difference, or the verification's complaint
    std::uint64_t Steps = 0;
    std::string Outcome;     // "final", "undefined", "tape-full" or "running"
    std::string Result;      // the tape without its blank margins
    std::size_t Head = 0;    // the head's cell in the final tape
};

std::string_view VerdictName(RowVerdict::Kinds kind);

// The verdicts in row order, whatever the number of jobs (0: one a core). Setting cancel stops the
// rows not yet done; their verdicts are then empty step limits. done, when given, counts the rows
// judged, for a progress to show.
std::vector<RowVerdict> RunTestSet(const AlgorithmData& algorithm, const TestSet& set, unsigned jobs,
                                   const std::atomic<bool>* cancel = nullptr,
                                   std::atomic<std::size_t>* done = nullptr);

// One row, as RunTestSet judges it.
RowVerdict RunTestRow(const AlgorithmData& algorithm, const TestRow& row, const std::atomic<bool>* cancel = nullptr);

}  // namespace orrinvale
