// Turns the run commands into runs of the simulator: animated at the chosen speed, paused and
// resumed, stepped by hand, stopped, or in quick mode against a step budget.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/NeverHalts.h"
#include "engine/StepCount.h"
#include "engine/TTMSimulator.h"

namespace orrinvale {

enum class RunCommand { Start, Pause, Stop, MakeStep, StepBack, RunTo };

// What the controller needs of the main window.
class RunHost {
public:
    virtual ~RunHost() = default;

    // Clears and shows the log, writes the verification lines and returns the verdict.
    virtual bool VerifyProgram() = 0;
    virtual std::unique_ptr<TTMSimulator> CreateSimulator(bool quickMode) = 0;
    // Switches every editing and file command, both grids and the log's buttons.
    virtual void EnableEditing(bool enabled) = 0;
    virtual void EnableCommand(RunCommand command, bool enabled) = 0;
    // The step counter in the status bar; empty without a value.
    virtual void ShowStepNumber(std::optional<StepCount> step) = 0;
    // The speed control's position, 0 to 100.
    virtual int Speed() const = 0;
    // The quick-mode step-count dialog; empty when cancelled.
    virtual std::optional<std::uint64_t> AskMaxStepCount() = 0;
    // The Run To dialog, offering the step after nextStep; empty when cancelled.
    virtual std::optional<RunTarget> AskRunTarget(std::uint64_t nextStep) = 0;
    // Whether to go on after a batch that did not halt.
    virtual bool AskContinue() = 0;
    // Says why a command did nothing.
    virtual void Inform(std::string_view text) = 0;
    // A long quick-mode batch shows its progress; false once the user has cancelled it.
    virtual bool ShowProgress(StepCount stepNumber) = 0;
    // The search for a proof that the machine never halts shows its progress past half a second; false
    // once the user has cancelled it.
    virtual bool ShowProofProgress(std::uint64_t stepsTried) = 0;
    virtual void EndProgress() = 0;
};

// The animated loop's pacing: a clock and one pending wake-up.
class RunScheduler {
public:
    virtual ~RunScheduler() = default;
    virtual std::uint64_t NowMs() const = 0;
    // Calls RunController::OnTimer once, after ms milliseconds; replaces any pending wake-up.
    virtual void Schedule(int ms) = 0;
    virtual void Cancel() = 0;
};

// A timer drives the animated run, so Stop ends a run at once: no flag waits for a loop to notice it.
class RunController final {
public:
    RunController(RunHost& host, RunScheduler& scheduler) : host_(host), scheduler_(scheduler) {}
    ~RunController();
    RunController(const RunController&) = delete;
    RunController& operator=(const RunController&) = delete;

    void Start();
    void Pause();
    void Stop();
    void SingleStepMode();
    void MakeStep();
    // Undoes the last step of a paused run.
    void StepBack();
    void QuickMode();
    // Runs in quick mode, from the start or from a paused run, until the target and pauses there.
    void RunTo();
    // The table's breakpoints changed: a run under way pauses at the new ones.
    void BreakpointsChanged();

    // The speed control moved: the pending delay is measured against the new speed at once.
    void SpeedChanged();
    // The scheduled wake-up.
    void OnTimer();

    // A run exists while a simulator does: an animated or paused one, or a quick-mode run under way
    // (whose progress lets events through, so nothing may change the grids or the log meanwhile).
    bool RunExists() const { return simulator_ != nullptr || quickRunning_; }
    bool QuickRunExists() const { return quickRunning_; }
    // The animated, single-step or paused run; none during a quick run.
    const TTMSimulator* ShownRun() const { return quickRunning_ ? nullptr : simulator_.get(); }

    // The wait before each animated step: 1000 div (speed + 1) milliseconds.
    static int StepDelayMs(int speed) { return 1000 / (speed + 1); }

private:
    bool CreateRun();
    // The run's simulator is made: editing goes off and Stop on.
    void BeginRun(std::unique_ptr<TTMSimulator> simulator);
    // The commands of a paused run.
    void EnterPaused();
    // The watching copy starts from the run as it stands.
    void Watch();
    // Make Step and Step Back go together: on exactly while a run is paused.
    void EnableStepping(bool enabled);
    // Steps the watching copy along with the run; true when it has just found a proof, which is logged.
    bool ProvenNeverHalting();
    // After a quick-mode batch: looks ahead for a proof; true when the run ended, by a proof or for want
    // of memory to bring its tape up to date.
    bool ProveNeverHalting(TTMSimulator& simulator);
    void WaitForNextStep();
    void FinishRun();
    // True when the run paused at a mark (a breakpoint) rather than ending.
    bool RunQuickBatches(TTMSimulator& simulator, std::uint64_t budget);
    void RunToTarget(TTMSimulator& simulator, const RunTarget& target);
    // A quick run that stopped short of its end goes on as a paused run.
    void PauseQuickRun(std::unique_ptr<TTMSimulator> fresh);

    RunHost& host_;
    RunScheduler& scheduler_;
    std::unique_ptr<TTMSimulator> simulator_;
    // A copy of an animated or single-step run's machine, stepped along with it to find a proof.
    std::unique_ptr<NeverHaltsProver> watch_;
    bool isRunning_ = false;
    bool quickRunning_ = false;
    bool waiting_ = false;
    std::uint64_t waitStart_ = 0;
};

}  // namespace orrinvale
