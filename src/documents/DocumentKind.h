// The three documents of the main window.
#pragma once

namespace orrinvale {

enum class DocumentKind { Algorithm, Tape, Program };

}  // namespace orrinvale
