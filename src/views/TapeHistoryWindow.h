// View > Tape History: the space-time picture of the last run (or of the run under way), time going
// down, with what its rows and columns stand for, and its export as PNG or SVG.
#pragma once

#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

#include "exports/HistoryPicture.h"

class QLabel;

namespace orrinvale {

class TapeHistoryWindow final : public QWidget {
    Q_OBJECT

public:
    // A window of its own, like the Reports window: closing the main window leaves it as it was, for
    // the settings to remember.
    TapeHistoryWindow();

    // symbols: the table's column symbols, whose order picks the colours.
    void ShowHistory(const TapeHistory& history, std::string_view symbols, char blank);
    const HistoryPicture& Picture() const { return picture_; }
    // PNG, or SVG for a path ending in .svg; false when the file could not be written.
    bool ExportTo(const std::string& path) const;
    // The algorithm's file, empty while untitled: the title names it, exports take its name.
    void ShowMachineFile(const std::string& path);

private:
    void AskExport();
    void ShowLegend();

    HistoryPicture picture_;
    QLabel* caption_;
    QWidget* canvas_;
    QWidget* legend_;
    std::vector<HistoryPicture::Key> shownKeys_;  // the legend's squares, the head's last
    std::string machineFile_;
};

}  // namespace orrinvale
