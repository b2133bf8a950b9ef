// File > Import... and another simulator's file dropped on the main window or named on the command
// line: its machine becomes the algorithm (its input, if it has one, the tape) after Load's questions,
// and a message lists what the import did.
#pragma once

#include <functional>
#include <string>

#include "documents/Documents.h"
#include "documents/Prompts.h"

namespace orrinvale {

class MachineImport final {
public:
    // rowSymbols: the symbols of the test set's rows the machine is to run on. Those and the window's
    // tape's, unless the file gives its own input, join the alphabet where the file never names them.
    MachineImport(Documents& documents, Prompts& prompts, std::function<std::string()> rowSymbols)
        : documents_(documents), prompts_(prompts), rowSymbols_(std::move(rowSymbols)) {}

    // The open dialog, then Import.
    void Command(const std::string& startFolder);
    // Of a file of several busy-beaver machines, the one the user picks. False when nothing was imported.
    bool Import(const std::string& path);

private:
    Documents& documents_;
    Prompts& prompts_;
    std::function<std::string()> rowSymbols_;
};

}  // namespace orrinvale
