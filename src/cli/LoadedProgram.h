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

// Reads the files the options name. Nothing runs without both parts: on any failure, err gets a line
// for each file that failed, "orrinvale-run: PATH: " and the desktop program's message (or "No such
// file or directory"), and the result is empty.
std::optional<LoadedProgram> LoadForRun(const RunnerOptions& options, std::ostream& err);

// The algorithm of an algorithm file, of the program a .kpx file names, or of another simulator's file
// (tapeSymbols: of the tapes it is to run on, those the file never names joining its alphabet);
// failures as LoadForRun's.
std::optional<AlgorithmData> LoadAlgorithmOf(const std::string& path, const RunnerOptions& options,
                                             const std::string& tapeSymbols, std::ostream& err);

}  // namespace orrinvale::cli
