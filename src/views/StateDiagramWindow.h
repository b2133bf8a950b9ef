// View > State Diagram: the machine's diagram in a window of its own, with zoom, fit and export.
#pragma once

#include <QWidget>

#include <string>

#include "views/StateDiagramView.h"

namespace orrinvale {

class StateDiagramWindow final : public QWidget {
    Q_OBJECT

public:
    // A window of its own, like the Reports window: closing the main window leaves it as it was, for
    // the settings to remember.
    StateDiagramWindow();

    StateDiagramView& View() { return *view_; }
    // Writes the diagram in the format of the path's extension: .svg, .png, .pdf, .dot or .gv, .tex
    // (TikZ); false when the file could not be written.
    bool ExportTo(const std::string& path);
    // The algorithm's file, empty while untitled: the title names it, exports take its name.
    void ShowMachineFile(const std::string& path);

private:
    void AskExport();

    StateDiagramView* view_;
    std::string machineFile_;
};

}  // namespace orrinvale
