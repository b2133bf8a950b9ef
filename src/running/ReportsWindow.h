// The Reports window: the log of verification and runs, with Clear, Save..., Hide and Stay on Top.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "documents/Prompts.h"
#include "engine/RunLog.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace orrinvale {

class ReportsWindow final : public QWidget, public RunLog {
    Q_OBJECT

public:
    // mainWindow owns the window while Stay on Top is checked.
    explicit ReportsWindow(QWidget* mainWindow);

    // Lines reach the view in blocks, so that long runs and long reports do not stall it.
    void Append(std::string_view line) override;
    const std::vector<std::string>& Lines() const { return lines_; }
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
    void Flush();
    void Save();

    QWidget* mainWindow_;
    QPlainTextEdit* memo_;
    QCheckBox* stayOnTop_;
    QPushButton* clear_;
    QPushButton* save_;
    std::vector<std::string> lines_;
    std::size_t shown_ = 0;  // lines already in the view
    bool flushPending_ = false;
    std::string saveFileName_;
};

}  // namespace orrinvale
