// File > Import... and another simulator's file dropped on the main window or named on the command
// line: its machine becomes the algorithm (its input, if it has one, the tape) after Load's questions,
// and a message lists what the import did.
#pragma once

#include <string>

#include "documents/Documents.h"
#include "documents/Prompts.h"

namespace orrinvale {

class MachineImport final {
public:
    MachineImport(Documents& documents, Prompts& prompts) : documents_(documents), prompts_(prompts) {}

    // The open dialog, then Import.
    void Command(const std::string& startFolder);
    // A machine with no way to a halting state may be taken with "halting accepts", if the user says so;
    // of a file of several busy-beaver machines, the one the user picks. False when nothing was imported.
    bool Import(const std::string& path);

private:
    Documents& documents_;
    Prompts& prompts_;
};

}  // namespace orrinvale
