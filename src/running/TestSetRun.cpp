#include "running/TestSetRun.h"

#include <algorithm>
#include <thread>

#include "documents/TapeFile.h"
#include "engine/MemoryGrid.h"
#include "engine/Messages.h"
#include "engine/SymbolRowGrid.h"
#include "engine/TTMSimulator.h"
#include "engine/Verification.h"

namespace orrinvale {

namespace {

// Steps between two looks at the cancel flag, at most. A run makes room on its tape for the steps it
// is asked for, so a row starts with few and doubles them: most rows of an exercise are short.
constexpr std::uint64_t kFirstSlice = 4096;
constexpr std::uint64_t kSlice = std::uint64_t{1} << 22;

std::string_view OutcomeOf(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::FinalState: return "final";
        case RunOutcome::UndefinedRule: return "undefined";
        case RunOutcome::TapeFull: return "tape-full";
        case RunOutcome::CountLimit: return "count-limit";
        case RunOutcome::NeverHalts:
        case RunOutcome::Running: break;
    }
    return "running";
}

// The verification's complaints: its lines without a time stamp.
std::string Complaints(const LineLog& log) {
    std::string why;
    for (const std::string& line : log.Lines()) {
        if (line.starts_with(": ")) continue;
        if (!why.empty()) why += ' ';
        why += line;
    }
    return why;
}

}  // namespace

std::string_view VerdictName(RowVerdict::Kinds kind) {
    switch (kind) {
        case RowVerdict::Kinds::Pass: return "pass";
        case RowVerdict::Kinds::Fail: return "fail";
        case RowVerdict::Kinds::StepLimit: return "step limit";
        case RowVerdict::Kinds::NotVerified: return "not verified";
    }
    return "fail";
}

namespace {

// One row against the algorithm's table, made once for many rows.
RowVerdict Judge(const AlgorithmData& algorithm, MemoryGrid& table, const TestRow& row,
                 const std::atomic<bool>* cancel) {
    SymbolRowGrid tape;
    ShowTape(TapeOf(row, algorithm.Blank), tape);
    const FixedClock clock("");

    RowVerdict verdict;
    LineLog verification;
    if (!VerifyProgram(table, tape, algorithm.Alphabet(), verification, clock)) {
        verdict.Kind = RowVerdict::Kinds::NotVerified;
        verdict.Why = Complaints(verification);
        verdict.Outcome = "running";
        return verdict;
    }
    NullLog log;
    TTMSimulator simulator(algorithm.Blank, table, tape, log, clock, /*quickMode=*/true);
    for (std::uint64_t left = row.MaxSteps, slice = kFirstSlice; left > 0 && !simulator.Finished();
         slice = std::min(2 * slice, kSlice)) {
        if (cancel != nullptr && cancel->load()) break;
        left -= simulator.Run(std::min(left, slice));
    }
    verdict.Steps = simulator.StepsPerformed();
    verdict.Outcome = std::string(OutcomeOf(simulator.Outcome()));
    verdict.Result = simulator.TapeContents().Trimmed(algorithm.Blank).Text();
    verdict.Head = simulator.HeadIndex();

    const bool final = simulator.Outcome() == RunOutcome::FinalState;
    const bool undefined = simulator.Outcome() == RunOutcome::UndefinedRule;
    const bool halted = final || undefined;
    const auto fail = [&](std::string why) {
        verdict.Kind = RowVerdict::Kinds::Fail;
        verdict.Why = std::move(why);
        return verdict;
    };
    switch (row.Outcome) {
        case ExpectedOutcome::Final:
        case ExpectedOutcome::Undefined: {
            const bool wanted = row.Outcome == ExpectedOutcome::Final ? final : undefined;
            if (!halted && simulator.Outcome() != RunOutcome::TapeFull) {
                verdict.Kind = RowVerdict::Kinds::StepLimit;
                return verdict;
            }
            if (!wanted)
                return fail(Msg::FormatMessage(Msg::TestWrongOutcome, {verdict.Outcome, OutcomeName(row.Outcome)}));
            break;
        }
        case ExpectedOutcome::Never:
            if (final) return fail(Msg::FormatMessage(Msg::TestWrongOutcome, {verdict.Outcome, "never"}));
            break;
        case ExpectedOutcome::Any: break;
    }
    if (halted && row.Result && verdict.Result != *row.Result)
        return fail(Msg::FormatMessage(Msg::TestWrongResult, {verdict.Result, *row.Result}));
    return verdict;
}

MemoryGrid TableOf(const AlgorithmData& algorithm) {
    MemoryGrid table(1, 1);
    ShowAlgorithm(algorithm, table);
    return table;
}

}  // namespace

RowVerdict RunTestRow(const AlgorithmData& algorithm, const TestRow& row, const std::atomic<bool>* cancel) {
    MemoryGrid table = TableOf(algorithm);
    return Judge(algorithm, table, row, cancel);
}

std::vector<RowVerdict> RunTestSet(const AlgorithmData& algorithm, const TestSet& set, unsigned jobs,
                                   const std::atomic<bool>* cancel, std::atomic<std::size_t>* done) {
    std::vector<RowVerdict> verdicts(set.Rows.size());
    if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
    jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, std::max<std::size_t>(set.Rows.size(), 1)));
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each thread its own table: the simulator reads it while it starts.
        MemoryGrid table = TableOf(algorithm);
        for (std::size_t i = next++; i < set.Rows.size(); i = next++) {
            if (cancel != nullptr && cancel->load()) {
                verdicts[i].Kind = RowVerdict::Kinds::StepLimit;
                continue;
            }
            verdicts[i] = Judge(algorithm, table, set.Rows[i], cancel);
            if (done != nullptr) ++*done;
        }
    };
    std::vector<std::thread> workers;
    for (unsigned j = 1; j < jobs; ++j) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    return verdicts;
}

}  // namespace orrinvale
