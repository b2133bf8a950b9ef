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
    // tapeSymbols: the symbols of the tapes the machine is to run on (the window's, a test set's rows):
    // those the file never names join its alphabet.
    MachineImport(Documents& documents, Prompts& prompts, std::function<std::string()> tapeSymbols)
        : documents_(documents), prompts_(prompts), tapeSymbols_(std::move(tapeSymbols)) {}

    // The open dialog, then Import.
    void Command(const std::string& startFolder);
    // Of a file of several busy-beaver machines, the one the user picks. False when nothing was imported.
    bool Import(const std::string& path);

private:
    Documents& documents_;
    Prompts& prompts_;
    std::function<std::string()> tapeSymbols_;
};

}  // namespace orrinvale
