// One run of the machine: reads the action table and the tape once, steps its own copy,
// and in normal mode mirrors every step in the grids and the log.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CellGrid.h"
#include "engine/Clock.h"
#include "engine/Instruction.h"
#include "engine/MacroMachine.h"
#include "engine/NeverHalts.h"
#include "engine/RunLog.h"
#include "engine/RunReport.h"
#include "engine/Tape.h"
#include "engine/TapeHistory.h"
#include "engine/TapeView.h"

namespace orrinvale {

enum class StepBackResult {
    Done,       // the last step is undone
    AtStart,    // no step is left to undo
    Forgotten,  // the steps before are older than the history keeps
};

enum class RunOutcome {
    Running,
    FinalState,     // the machine came into state 0
    UndefinedRule,  // it met an empty cell of the action table
    TapeFull,       // the tape could not grow any more
    NeverHalts,     // proven never to halt
    CountLimit,     // the next step's number would not fit in a count
};

class TTMSimulator final {
public:
    // Preconditions: the table's non-empty cells decode against its header symbols and row count,
    // every tape symbol heads a column, and the tape's selected cell lies within the tape (verification).
    // Both grids must outlive the simulator; in quick mode it touches neither after construction.
    // Outside quick mode the last historySteps steps can be undone.
    TTMSimulator(char blankSymbol, CellGrid& algorithmGrid, CellGrid& tapeGrid, RunLog& log, const Clock& clock,
                 bool quickMode, std::size_t maxTapeCells = Tape::DefaultMaxCells(),
                 std::size_t historySteps = kDefaultHistorySteps);
    static constexpr std::size_t kDefaultHistorySteps = 10'000'000;
    // Restores the views in normal mode and writes the closing lines.
    ~TTMSimulator();
    TTMSimulator(const TTMSimulator&) = delete;
    TTMSimulator& operator=(const TTMSimulator&) = delete;

    // One machine step; does nothing once Finished.
    void Step();
    // Undoes the last step of a run that is not in quick mode, exactly: the cell, the head, the state,
    // the step number, the rule's hits, and what the grids show; logs "Step %u undone". A run that came
    // into the final state runs again.
    StepBackResult StepBack();
    // Has exactly the effect of calling Step up to maxSteps times, stopping early when Finished or when
    // PausesHere, and in quick mode after a slice of work of some milliseconds; returns the number of
    // calls that made.
    std::uint64_t Run(std::uint64_t maxSteps);
    // Rules applied many steps at once by quick runs so far.
    std::uint64_t RulesApplied() const { return rulesApplied_; }

    // A run pauses before it performs a rule whose cell in the table is marked (a breakpoint). The marks
    // are read when the run starts; this reads them again, and a mark new at the step at hand counts
    // from the next time the run comes to it.
    void ReadBreakpoints();
    // Until ClearRunToState, the run also pauses when it stands in state `state` (1 to the last state)
    // after the step it stands before now.
    void SetRunToState(std::int32_t state);
    void ClearRunToState();
    // Whether the run pauses before the step at hand; a breakpoint logs its line. Asked again at the
    // same step, it lets the step be made.
    bool PausesHere();
    // Whether the last Run stopped because PausesHere.
    bool PausedAtMark() const { return pausedAtMark_; }
    // A paused run goes on in quick mode, which undoes nothing: the history is dropped.
    void EnterQuickMode();
    // A quick run pauses: the grids show it as it stands, and the steps from here on can be undone.
    void LeaveQuickMode();
    // Rows of the tape go to history as the run goes, from its present configuration on, and a last
    // one at its end; history must outlive the simulator or be replaced first.
    void KeepHistory(TapeHistory* history);
    // The place of the tape's first cell, 0 at the input's first cell.
    std::int64_t TapeStart() const;

    // The number of the step to be performed next; once the final state is reached, the steps performed.
    std::uint64_t StepNumber() const { return stepNumber_; }
    bool Finished() const { return outcome_ != RunOutcome::Running; }
    RunOutcome Outcome() const { return outcome_; }

    std::uint64_t StepsPerformed() const { return state_ == 0 ? stepNumber_ : stepNumber_ - 1; }
    std::int32_t State() const { return state_; }
    // The head's cell, from 0 at the leftmost cell of the tape.
    std::size_t HeadIndex() const;
    // The symbols of every cell, left to right; valid until the next step.
    TapeView TapeContents() const;
    std::size_t InputSize() const { return initialTape_.size(); }
    char BlankSymbol() const { return blankSymbol_; }
    // The rules and the configuration, for a proof search.
    MachineCopy Copy() const;
    // Ends the run with the proof's line: it does not halt, and nobody interrupted it. A cycle found
    // late is stated from the first step of the run that it repeats from, when that costs little;
    // returns the proof as stated.
    NeverHaltsProof EndNeverHalting(NeverHaltsProof proof);
    // Writes the proof's line and goes on: the user may step on.
    void NoteNeverHalting(const NeverHaltsProof& proof);

    // The state and the column of the rule of the last step that can be undone.
    struct RuleCell {
        std::int32_t State;
        std::size_t Column;
    };
    std::optional<RuleCell> LastRule() const;

    // Every defined rule, state by state, in the column order the run started with.
    std::vector<RuleUsage> RuleUsages() const;

private:
    // A decoded rule, laid out for the stepping loop. The tape holds symbol codes: a symbol's column
    // index, or one past the columns for a symbol that heads none.
    struct alignas(32) Rule {
        // The next state's first rule: a step's rule is then one addition and one load away from the
        // last one's, all that one step has to wait for.
        Rule* next = nullptr;
        std::uint64_t hits = 0;  // beside the rule: a step touches one line of memory for both
        std::uint8_t write = 0;  // code to write
        std::int8_t move = 0;    // -1, 0 or +1
        std::uint8_t kind = kUndefined;  // own, or kMarked while marks are set
        std::uint8_t own = kUndefined;   // what the rule does
        std::uint8_t marks = 0;
    };
    // What the stepping loop does with a rule; the commonest first, so that a step takes two compares.
    // A rule is plain when it leads to a state other than 0; a chain rule is plain, moves, and stays
    // in its state.
    static constexpr std::uint8_t kPlainRight = 0;
    static constexpr std::uint8_t kPlainLeft = 1;
    static constexpr std::uint8_t kPlainStay = 2;
    static constexpr std::uint8_t kChain = 3;
    static constexpr std::uint8_t kFinal = 4;      // leads to state 0
    static constexpr std::uint8_t kUndefined = 5;  // the cell was empty
    static constexpr std::uint8_t kMarked = 6;     // the run may pause before it: the loop leaves
    static constexpr std::uint8_t kBreakpointMark = 1;
    static constexpr std::uint8_t kRunToMark = 2;
    void SetMark(Rule& rule, std::uint8_t mark, bool on);
    // Steps Run may make before the history's next row is due.
    std::uint64_t UntilHistoryRow(std::uint64_t budget) const;
    void NoteHistory();
    void MarkBreakpoints();

    static constexpr std::uint8_t kNoCode = 255;
    std::uint8_t CodeOf(char symbol);
    std::size_t RuleIndex(std::int32_t state, std::size_t code) const {
        return static_cast<std::size_t>(state - 1) * stride_ + code;
    }
    std::int32_t StateOf(const Rule* row) const {
        return static_cast<std::int32_t>(static_cast<std::size_t>(row - rules_.data()) / stride_) + 1;
    }
    void SelectCurrentRule();
    void Halt(RunOutcome outcome, const std::string& line);
    // Steps without a log line, a view or a halt, many at a time; stops before any other step.
    std::uint64_t RunPlainSteps(std::uint64_t budget);
    // The accelerated engine, when quick mode has it run: a slice of its work, up to budget steps; it
    // is dropped when it stops or does not pay, and tried again later.
    bool Accelerates();
    std::uint64_t RunAccelerated(std::uint64_t budget, std::uint64_t operations);
    // The tape and the head as the accelerated engine holds them; then without it.
    void Settle() const;
    void DropAccelerated();

    char blankSymbol_;
    CellGrid& algorithmGrid_;
    CellGrid& tapeGrid_;
    RunLog& log_;
    const Clock& clock_;
    bool quickMode_;
    bool mirrored_;  // the grids have shown the run: they are put back at its end
    GridRect savedSelection_;

    std::string symbols_;                           // code -> symbol; the first codes are the columns
    std::size_t columns_ = 0;                       // the column symbols are codes 0 .. columns_ - 1
    std::array<std::uint8_t, 256> codeOf_{};        // symbol -> code
    std::size_t stride_ = 1;                        // codes a state's rules take
    std::int32_t stateCount_ = 0;
    std::vector<TInstruction> instructions_;        // as the table holds them, for the report
    std::vector<Rule> rules_;

    std::string initialTape_;
    std::size_t headStart_ = 0;
    // Made once the codes are known. While the accelerated engine runs, the tape and the head are those
    // it started from, and are brought up to date (Settle) before they are read.
    mutable std::optional<Tape> tape_;
    mutable std::size_t head_ = 0;  // position in the tape's block
    mutable std::unique_ptr<MacroMachine> macro_;
    mutable bool tapeBehind_ = false;
    std::size_t maxTapeCells_;
    std::uint64_t directUntil_;   // the direct loop runs until this step, then the accelerated engine is tried
    std::uint64_t directSpan_;    // how long the direct loop runs after a try that did not pay
    std::uint64_t macroSteps_ = 0;       // steps of the accelerated engine's present try
    std::uint64_t macroOperations_ = 0;  // and its operations
    std::uint64_t rulesApplied_ = 0;
    std::uint64_t stepNumber_ = 1;
    std::int32_t state_ = 1;
    RunOutcome outcome_ = RunOutcome::Running;
    std::uint64_t pausedAt_ = 0;   // the step the run last paused before
    std::uint64_t runToFrom_ = 0;  // the step a run to a state started at
    bool pausedAtMark_ = false;
    TapeHistory* tapeHistory_ = nullptr;

    // What undoing a step needs, eight bytes a step; the last historySteps_ steps are kept.
    struct StepRecord {
        std::int32_t state;      // the state the step was made in
        std::uint8_t read;       // the code it wrote over
        std::int8_t move;
        std::uint8_t grew;       // kGrewLeft, kGrewRight: the step added a cell at that end
    };
    static constexpr std::uint8_t kGrewLeft = 1;
    static constexpr std::uint8_t kGrewRight = 2;
    std::size_t historySteps_;
    std::deque<StepRecord> history_;
    bool forgotten_ = false;  // steps have left the history
};

}  // namespace orrinvale
