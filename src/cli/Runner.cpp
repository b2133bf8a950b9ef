#include "cli/Runner.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "documents/FileIO.h"
#include "engine/MemoryGrid.h"
#include "engine/Messages.h"
#include "engine/TTMSimulator.h"
#include "engine/Verification.h"

namespace orrinvale::cli {

namespace {

using json = nlohmann::ordered_json;

// Sends every line to standard output (unless JSON replaces it) and to the --log file, with CR LF there.
class RunnerLog final : public RunLog {
public:
    RunnerLog(std::ostream* out, AtomicFileWriter* file) : out_(out), file_(file) {}
    void Append(std::string_view line) override {
        if (out_ != nullptr) *out_ << line << '\n';
        if (file_ != nullptr) {
            file_->Write(line);
            file_->Write("\r\n");
        }
        if (keep_) kept_.emplace_back(line);
    }
    // Keeps the lines from now on, for the JSON of a failed verification.
    void Keep() { keep_ = true; }
    const std::vector<std::string>& Kept() const { return kept_; }

private:
    std::ostream* out_;
    AtomicFileWriter* file_;
    bool keep_ = false;
    std::vector<std::string> kept_;
};

json Describe(const TTMSimulator& simulator, std::string_view status) {
    const std::string tape = simulator.TapeText();
    const std::string_view result = TrimSymbol(tape, simulator.BlankSymbol());
    json rules = json::array();
    for (const RuleUsage& r : simulator.RuleUsages()) {
        rules.push_back({{"state", r.State},
                         {"read", std::string(1, r.Read)},
                         {"write", std::string(1, r.Write)},
                         {"shift", std::string(1, ShiftToChar(r.Shift))},
                         {"next", r.NextState},
                         {"hits", r.Hits}});
    }
    return {{"status", status},
            {"steps", simulator.StepsPerformed()},
            {"state", simulator.State()},
            {"head", simulator.HeadIndex()},
            {"tape", tape},
            {"result", result},
            {"inputSize", simulator.InputSize()},
            {"usedTape", tape.size()},
            {"outputSize", result.size()},
            {"rules", std::move(rules)}};
}

struct Ending {
    int Status;
    std::string_view Name;
};

Ending EndingOf(const TTMSimulator& simulator, bool interrupted) {
    switch (simulator.Outcome()) {
        case RunOutcome::FinalState: return {kFinalState, "final"};
        case RunOutcome::UndefinedRule: return {kUndefinedRule, "undefined"};
        case RunOutcome::TapeFull: return {kTapeFull, "tape-full"};
        case RunOutcome::Running: break;
    }
    return {interrupted ? kInterrupted : kStepLimit, "interrupted"};
}

}  // namespace

int RunLoaded(const RunnerOptions& options, const LoadedProgram& program, std::ostream& out, std::ostream& err,
              const Clock& clock, const std::atomic<bool>& interrupted) {
    std::unique_ptr<AtomicFileWriter> logFile;
    if (!options.LogPath.empty()) logFile = std::make_unique<AtomicFileWriter>(options.LogPath);
    RunnerLog log(options.Json ? nullptr : &out, logFile.get());

    const AlgorithmData& algorithm = program.Algorithm;
    MemoryGrid table(1, 1);
    ShowAlgorithm(algorithm, table);
    MemoryGrid tape(1, 1);
    ShowTape(program.Tape, tape);

    if (options.Json) log.Keep();
    json description;
    int status = kNotVerified;
    if (!VerifyProgram(table, tape, algorithm.Alphabet(), log, clock)) {
        description = {{"status", "not-verified"}, {"steps", 0}, {"verification", log.Kept()}};
    } else {
        TTMSimulator simulator(algorithm.Blank, table, tape, log, clock, /*quickMode=*/!options.Trace);
        // Batches short enough that Ctrl+C answers at once, long enough to cost nothing.
        const std::uint64_t batch = options.Trace ? 4096 : std::uint64_t{1} << 24;
        std::uint64_t left = options.MaxSteps.value_or(std::numeric_limits<std::uint64_t>::max());
        while (!simulator.Finished() && left > 0 && !interrupted.load()) left -= simulator.Run(std::min(batch, left));
        const Ending ending = EndingOf(simulator, interrupted.load());
        status = ending.Status;
        if (options.Json) description = Describe(simulator, ending.Name);
    }  // the simulator's closing lines are written here

    if (options.Json) out << description.dump() << '\n';
    out.flush();
    if (logFile && !logFile->Commit()) {
        err << Msg::CannotWriteFile << "\n";
        return kFileError;
    }
    return status;
}

}  // namespace orrinvale::cli
