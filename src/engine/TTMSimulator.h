// The desktop's run: the action table and the tape grid read once into a machine run that mirrors
// itself in both grids and writes its lines to the log.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/CellGrid.h"
#include "engine/Clock.h"
#include "engine/GridMirror.h"
#include "engine/MachineRun.h"
#include "engine/RunLog.h"
#include "engine/RunLogWriter.h"

namespace orrinvale {

class TTMSimulator final : public MachineRun {
public:
    // Preconditions: the table's non-empty cells decode against its header symbols and row count,
    // every tape symbol heads a column, and the tape's selected cell lies within the tape (verification).
    // The grids and the log must outlive the simulator; in quick mode it touches no grid until it
    // leaves quick mode.
    TTMSimulator(char blankSymbol, CellGrid& algorithmGrid, CellGrid& tapeGrid, RunLog& log, const Clock& clock,
                 bool quickMode, std::size_t maxTapeCells = Tape::DefaultMaxCells(),
                 std::size_t historySteps = RunOptions::kDefaultHistorySteps);
    // Restores the grids, if they showed the run, and writes the closing lines.
    ~TTMSimulator();

    // Reads the table's breakpoints again; a mark new at the step at hand counts from the next time the
    // run comes to it.
    void ReadBreakpoints();

private:
    CellGrid& algorithmGrid_;
    RunLogWriter logWriter_;
    GridMirror mirror_;
};

// The marked rule cells of an action table.
std::vector<RuleCell> BreakpointsOf(const CellGrid& algorithmGrid);

}  // namespace orrinvale
