// orrinvale-run --export: an algorithm's state diagram or action table, written for documents.
#pragma once

#include <iosfwd>

#include "cli/RunnerOptions.h"

namespace orrinvale::cli {

// Writes the algorithm of options.ProgramPath (an algorithm or a program file) in options.Export's
// format to out; returns the exit status.
int ExportAlgorithm(const RunnerOptions& options, std::ostream& out, std::ostream& err);

}  // namespace orrinvale::cli
