// One run of the machine: reads the action table and the tape once, steps its own copy,
// and in normal mode mirrors every step in the grids and the log.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CellGrid.h"
#include "engine/Clock.h"
#include "engine/Instruction.h"
#include "engine/RunLog.h"
#include "engine/RunReport.h"
#include "engine/Tape.h"

namespace orrinvale {

enum class RunOutcome {
    Running,
    FinalState,     // the machine came into state 0
    UndefinedRule,  // it met an empty cell of the action table
    TapeFull,       // the tape could not grow any more
};

class TTMSimulator final {
public:
    // Preconditions: the table's non-empty cells decode against its header symbols and row count,
    // every tape symbol heads a column, and the tape's selected cell lies within the tape (verification).
    // Both grids must outlive the simulator; in quick mode it touches neither after construction.
    TTMSimulator(char blankSymbol, CellGrid& algorithmGrid, CellGrid& tapeGrid, RunLog& log, const Clock& clock,
                 bool quickMode, std::size_t maxTapeCells = Tape::DefaultMaxCells());
    // Restores the views in normal mode and writes the closing lines.
    ~TTMSimulator();
    TTMSimulator(const TTMSimulator&) = delete;
    TTMSimulator& operator=(const TTMSimulator&) = delete;

    // One machine step; does nothing once Finished.
    void Step();
    // Has exactly the effect of calling Step up to maxSteps times, stopping early when Finished;
    // returns the number of calls that made.
    std::uint64_t Run(std::uint64_t maxSteps);

    // The number of the step to be performed next; once the final state is reached, the steps performed.
    std::uint64_t StepNumber() const { return stepNumber_; }
    bool Finished() const { return outcome_ != RunOutcome::Running; }
    RunOutcome Outcome() const { return outcome_; }

    std::uint64_t StepsPerformed() const { return state_ == 0 ? stepNumber_ : stepNumber_ - 1; }
    std::int32_t State() const { return state_; }
    std::size_t HeadIndex() const { return head_; }
    std::string_view TapeText() const { return tape_.Text(); }
    std::size_t InputSize() const { return initialTape_.size(); }
    char BlankSymbol() const { return blankSymbol_; }
    // Every defined rule, state by state, in the column order the run started with.
    std::vector<RuleUsage> RuleUsages() const;

private:
    std::size_t ColumnOf(char symbol) const { return columnOf_[static_cast<unsigned char>(symbol)]; }
    std::size_t RuleIndex(std::int32_t state, std::size_t column) const {
        return static_cast<std::size_t>(state - 1) * stride_ + column;
    }
    void SelectCurrentRule();
    void Halt(RunOutcome outcome, const std::string& line);
    // Steps that neither halt, nor grow the tape, nor reach the final state; stops before any other.
    std::uint64_t RunPlainSteps(std::uint64_t budget);

    char blankSymbol_;
    CellGrid& algorithmGrid_;
    CellGrid& tapeGrid_;
    RunLog& log_;
    const Clock& clock_;
    bool quickMode_;
    GridRect savedSelection_;

    std::string alphabet_;                      // column symbols in column order
    std::array<std::size_t, 256> columnOf_{};  // a symbol's column; alphabet_.size() when it heads none
    std::size_t stride_ = 1;                    // columns a state's rules take: one per symbol, then "undefined"
    std::int32_t stateCount_ = 0;
    std::vector<TInstruction> rules_;
    std::vector<std::uint64_t> hits_;

    std::string initialTape_;
    std::size_t headStart_ = 0;
    Tape tape_;
    std::size_t head_ = 0;
    std::uint64_t stepNumber_ = 1;
    std::int32_t state_ = 1;
    RunOutcome outcome_ = RunOutcome::Running;
};

}  // namespace orrinvale
