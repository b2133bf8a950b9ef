// The algorithm and the tape a run of orrinvale-run starts from, read from its files.
#pragma once

#include <iosfwd>
#include <optional>

#include "cli/RunnerOptions.h"
#include "documents/AlgorithmFile.h"
#include "documents/TapeFile.h"

namespace orrinvale::cli {

struct LoadedProgram {
    AlgorithmData Algorithm;
    TapeData Tape;
};

// Reads the files the options name. Nothing runs without both parts: on any failure, the messages
// the desktop program would show go to err, one a line, and the result is empty.
std::optional<LoadedProgram> LoadForRun(const RunnerOptions& options, std::ostream& err);

}  // namespace orrinvale::cli
