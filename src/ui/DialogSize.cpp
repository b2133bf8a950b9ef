#include "ui/DialogSize.h"

#include <QDialog>
#include <QFontMetrics>

#include <algorithm>

namespace orrinvale {

namespace {
// The icon, three buttons and the gaps of a title bar, as window managers draw them.
constexpr int kTitleBarChrome = 120;
}  // namespace

int CaptionWidth(const QDialog& dialog) {
    // Title bars commonly set their caption in the bold of the default font.
    QFont font = dialog.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(dialog.windowTitle()) + kTitleBarChrome;
}

void FixDialogSize(QDialog& dialog, QSize minimum) {
    const QSize content = dialog.sizeHint().expandedTo(minimum);
    dialog.setFixedSize(std::max(content.width(), CaptionWidth(dialog)), content.height());
}

}  // namespace orrinvale
