// orrinvale-run: runs algorithm, tape and program files headless, printing the Reports window's log.
#include <csignal>
#include <clocale>
#include <iostream>

#include "cli/Export.h"
#include "cli/Grading.h"
#include "cli/LoadedProgram.h"
#include "cli/Runner.h"
#include "cli/RunnerOptions.h"

namespace {

std::atomic<bool> interrupted{false};

void OnInterrupt(int) { interrupted.store(true); }

}  // namespace

int main(int argc, char** argv) {
    using namespace orrinvale::cli;
    std::setlocale(LC_ALL, "");
    std::ios::sync_with_stdio(false);

    const auto parsed = ParseRunnerOptions(argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const RunnerOptions& options = std::get<RunnerOptions>(parsed);
    if (!options.TestsPath.empty()) return GradeTestSets(options, std::cout, std::cerr);
    if (!options.Export.empty()) return ExportAlgorithm(options, std::cout, std::cerr);

    const auto program = LoadForRun(options, std::cerr);
    if (!program) return kFileError;

    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);

    const orrinvale::SystemClock clock;
    return RunLoaded(options, *program, std::cout, std::cerr, clock, interrupted);
}
