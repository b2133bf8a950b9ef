// Writes a run's lines to a log: its beginning, every step of a shown run, the line of its end and
// the report of a run that reached the final state, and its closing lines.
#pragma once

#include "engine/Clock.h"
#include "engine/MachineRun.h"
#include "engine/RunLog.h"
#include "engine/RunObserver.h"

namespace orrinvale {

class RunLogWriter final : public RunObserver {
public:
    RunLogWriter(RunLog& log, const Clock& clock) : log_(log), clock_(clock) {}

    void Attached(const MachineRun& run) override;
    void Stepped(const MachineRun& run, const StepEvent& step) override;
    void Undone(const MachineRun& run, const StepEvent& step) override;
    void Halted(const MachineRun& run) override;
    void Proven(const MachineRun& run, const NeverHaltsProof& proof) override;
    void BreakpointReached(const MachineRun& run) override;
    void RunToReached(const MachineRun& run) override;
    void Ended(const MachineRun& run) override;

private:
    RunLog& log_;
    const Clock& clock_;
};

}  // namespace orrinvale
