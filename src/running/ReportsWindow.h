// The Reports window: the log of verification and runs, with Clear, Save..., Hide and Stay on Top.
#pragma once

#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/Prompts.h"
#include "engine/LogLines.h"
#include "engine/RunLog.h"

class QCheckBox;
class QPushButton;

namespace orrinvale {

class LogView;

class ReportsWindow final : public QWidget, public RunLog {
    Q_OBJECT

public:
    // mainWindow owns the window while Stay on Top is checked; prompts shows the save dialog and the
    // write error, owned by this window. A tape's line of more than shownCells cells shows its first
    // shownCells cells and how many more there are; Save writes it whole.
    ReportsWindow(QWidget* mainWindow, Prompts& prompts, std::size_t shownCells = kShownCells);
    // Two million characters: a line of hundreds of millions of cells would cost the window seconds
    // and gigabytes.
    static constexpr std::size_t kShownCells = 1'000'000;

    // The view learns of new lines once a turn of the event loop, however many came.
    void Append(std::string_view line) override;
    // A long tape's line is made once and kept as it was made; a longer one keeps its cells, a byte each.
    void AppendSpaced(std::string_view head, const TapeView& tape) override;
    const LogLines& Lines() const { return lines_; }
    LogView& View() { return *view_; }
    // Empties the log and forgets the save dialog's file name.
    void ClearLog();
    void SetStayOnTop(bool stayOnTop);
    bool StayOnTop() const;
    // Clear and Save are off while a run exists.
    void EnableLogButtons(bool enabled);
    // Writes the log as 8-bit text, every line ended by CR LF; false after the error message.
    bool SaveLog(const std::string& path);

signals:
    // The window was closed (hidden): the Reports command is unchecked.
    void closed();
    // A hint for the main window's status bar.
    void hint(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void LineAdded();
    void Save();

    QWidget* mainWindow_;
    Prompts& prompts_;
    LogLines lines_;
    std::size_t shownCells_;
    // The whole of every tape line shown cut: its line, its head and its cells as the run held them.
    struct CutLine {
        std::size_t Line;
        std::string Head;
        std::shared_ptr<const std::vector<unsigned char>> Codes;  // a result line shares its tape line's
        std::size_t Offset;
        std::size_t Size;
        std::string Symbols;
    };
    std::vector<CutLine> cut_;
    // Where the cells of the last line were, while no other line has come after it: a result line
    // that follows its tape line lies within them. Only compared, never read.
    std::uintptr_t lastCellsBegin_ = 0;
    std::uintptr_t lastCellsEnd_ = 0;
    LogView* view_;
    QCheckBox* stayOnTop_;
    QPushButton* clear_;
    QPushButton* save_;
    bool viewPending_ = false;
    std::string saveFileName_;
};

}  // namespace orrinvale
