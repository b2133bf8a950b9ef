// The three documents of the main window, the Reports window's log and the Test Set window's rows, which
// are saved like them.
#pragma once

namespace orrinvale {

// TestResults: a test set with its verdicts, exported. ForeignMachine: another simulator's file, imported.
enum class DocumentKind { Algorithm, Tape, Program, Log, TestSet, TestResults, ForeignMachine };

}  // namespace orrinvale
