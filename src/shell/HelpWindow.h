// The help shown in a window of the program, for desktops that cannot open the help file: the same
// document the file is typeset from.
#pragma once

#include <QTextBrowser>

#include <optional>

namespace orrinvale {

class HelpWindow final : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* owner);
};

// Whether the desktop names a viewer for PDF documents: true or false when it says so, empty when it
// cannot be asked.
std::optional<bool> PdfViewerKnown();

}  // namespace orrinvale
