// Fixed sizes of the small dialogs, wide enough for their captions and texts at the default font.
#pragma once

#include <QSize>

class QDialog;

namespace orrinvale {

// Fixes the dialog at its layout's size, at least minimum, and wide enough that the window manager's
// title bar shows the whole caption beside its icon and buttons.
void FixDialogSize(QDialog& dialog, QSize minimum = {});

}  // namespace orrinvale
