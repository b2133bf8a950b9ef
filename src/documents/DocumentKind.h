// The three documents of the main window, the Reports window's log and the Test Set window's rows, which
// are saved like them.
#pragma once

namespace orrinvale {

enum class DocumentKind { Algorithm, Tape, Program, Log, TestSet };

}  // namespace orrinvale
