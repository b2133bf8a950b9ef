#include "engine/TTMSimulator.h"

#include <memory>

#include "engine/Machine.h"

namespace orrinvale {

std::vector<RuleCell> BreakpointsOf(const CellGrid& algorithmGrid) {
    std::vector<RuleCell> marked;
    for (int r = 1; r < algorithmGrid.RowCount(); ++r)
        for (int c = 1; c < algorithmGrid.ColCount(); ++c)
            if (algorithmGrid.Marked(c, r)) marked.push_back({r, static_cast<std::size_t>(c - 1)});
    return marked;
}

TTMSimulator::TTMSimulator(char blankSymbol, CellGrid& algorithmGrid, CellGrid& tapeGrid, RunLog& log,
                           const Clock& clock, bool quickMode, std::size_t maxTapeCells, std::size_t historySteps)
    : MachineRun(std::make_shared<const Machine>(AlgorithmFromGrid(algorithmGrid, blankSymbol)),
                 InputTapeOfGrid(tapeGrid, blankSymbol),
                 {quickMode, maxTapeCells, historySteps, BreakpointsOf(algorithmGrid)}),
      algorithmGrid_(algorithmGrid),
      logWriter_(log, clock),
      mirror_(algorithmGrid, tapeGrid) {
    Attach(logWriter_);
    Attach(mirror_);
}

TTMSimulator::~TTMSimulator() { End(); }

void TTMSimulator::ReadBreakpoints() { SetBreakpoints(BreakpointsOf(algorithmGrid_)); }

}  // namespace orrinvale
