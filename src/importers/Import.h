// Reading and writing other simulators' files by their format.
#pragma once

#include <string>
#include <string_view>

#include "importers/ForeignMachine.h"

namespace orrinvale {

ImportRead ImportMachine(ForeignFormat format, std::string_view text, const ImportOptions& options);
// The file read whole (the size limit of our own files holds), or why not.
ImportRead ImportFile(ForeignFormat format, const std::string& path, const ImportOptions& options);
ForeignText ExportMachine(ForeignFormat format, const AlgorithmData& algorithm);

}  // namespace orrinvale
