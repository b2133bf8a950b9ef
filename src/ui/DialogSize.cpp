#include "ui/DialogSize.h"

#include <QDialog>
#include <QFontMetrics>

#include <algorithm>

namespace orrinvale {

namespace {

// The icon, three buttons and the gaps of a title bar, as window managers draw them.
constexpr int kTitleBarChrome = 120;

// The width a title bar needs for the dialog's caption; title bars commonly set it in the bold of the
// default font.
int CaptionWidth(const QDialog& dialog) {
    QFont font = dialog.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(dialog.windowTitle()) + kTitleBarChrome;
}

}  // namespace

void FixDialogSize(QDialog& dialog, QSize minimum) {
    const QSize content = dialog.sizeHint().expandedTo(minimum);
    dialog.setFixedSize(std::max(content.width(), CaptionWidth(dialog)), content.height());
}

}  // namespace orrinvale
