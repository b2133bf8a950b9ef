// The three documents of the main window, and the Reports window's log, which is saved like one.
#pragma once

namespace orrinvale {

enum class DocumentKind { Algorithm, Tape, Program, Log };

}  // namespace orrinvale
