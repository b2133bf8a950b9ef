// Runs every row of a test set against an algorithm in quick mode, on several threads, and judges it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "documents/TestSetFile.h"
#include "engine/Machine.h"
#include "engine/Tape.h"

namespace orrinvale {

struct RowVerdict {
    enum class Kinds { Pass, Fail, StepLimit, NotVerified, Error };
    Kinds Kind = Kinds::Pass;
    std::string Why;         // a failure's difference, the verification's complaint, or what went wrong
    std::uint64_t Steps = 0;
    std::string Outcome;     // "final", "undefined", "tape-full" or "running"
    std::string Result;      // the tape without its blank margins
    std::size_t Head = 0;    // the head's cell in the final tape
};

std::string_view VerdictName(RowVerdict::Kinds kind);

// The verdicts in row order, whatever the number of jobs (0: one a core). Setting cancel stops the
// rows not yet done; their verdicts are then empty step limits. done, when given, counts the rows
// judged, for a progress to show. The rows that run at once share maxTapeCells. A row that fails to
// run (memory, above all) gets an error verdict of its own, and the others go on.
std::vector<RowVerdict> RunTestSet(const std::shared_ptr<const Machine>& machine, const TestSet& set, unsigned jobs,
                                   const std::atomic<bool>* cancel = nullptr,
                                   std::atomic<std::size_t>* done = nullptr,
                                   std::size_t maxTapeCells = Tape::DefaultMaxCells());

// One row, as RunTestSet judges it.
RowVerdict RunTestRow(const std::shared_ptr<const Machine>& machine, const TestRow& row,
                      const std::atomic<bool>* cancel = nullptr, std::size_t maxTapeCells = Tape::DefaultMaxCells());

}  // namespace orrinvale
