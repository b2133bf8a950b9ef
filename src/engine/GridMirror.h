// Shows a run in the action table and the tape grids: the head's cell and the rule at hand selected,
// every step's cells as the run writes them; at the run's end the tape as it was and the table's
// selection come back. A quick run is shown only from where it pauses.
#pragma once

#include "engine/CellGrid.h"
#include "engine/MachineRun.h"
#include "engine/RunObserver.h"

namespace orrinvale {

class GridMirror final : public RunObserver {
public:
    // Both grids must outlive the mirror.
    GridMirror(CellGrid& algorithmGrid, CellGrid& tapeGrid) : algorithmGrid_(algorithmGrid), tapeGrid_(tapeGrid) {}

    void Attached(const MachineRun& run) override;
    void Stepped(const MachineRun& run, const StepEvent& step) override;
    void Undone(const MachineRun& run, const StepEvent& step) override;
    void Shown(const MachineRun& run) override;
    void Ended(const MachineRun& run) override;

private:
    void SelectCurrentRule(const MachineRun& run);
    void SelectTapeCell(int cell);

    CellGrid& algorithmGrid_;
    CellGrid& tapeGrid_;
    bool mirrored_ = false;  // the grids have shown the run: they are put back at its end
    GridRect savedSelection_;
};

}  // namespace orrinvale
