// The views of the machine beside the main window, View > State Diagram and View > Tape History:
// each in a window of its own, hidden at first. The diagram follows every change of the table and
// shows a run's state and last rule; the history shows the rows every run records.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

#include "documents/AlgorithmFile.h"
#include "engine/MachineRun.h"
#include "engine/TapeHistory.h"

class QAction;

namespace orrinvale {

class GridView;
class StateDiagramWindow;
class TapeHistoryWindow;

class MachineViews final : public QObject {
    Q_OBJECT

public:
    // algorithm: the table as it stands; shownRun: the run the grids show, if any. Both actions are
    // checkable and show or hide their windows.
    MachineViews(QWidget* owner, GridView& table, std::function<AlgorithmData()> algorithm,
                 std::function<const MachineRun*()> shownRun, QAction* diagramAction, QAction* historyAction);
    ~MachineViews() override;

    // Every run records its rows here, from its start.
    TapeHistory& History() { return history_; }
    // A run began or ended: the diagram's colours follow it.
    void RunChanged();
    // Algorithm > Export Table As...: the table as LaTeX, Markdown, HTML or CSV, by the file's type.
    void AskExportTable();
    // File > Export As...: the algorithm for another simulator, JFLAP, rule lines, YAML or busy-beaver notation,
    // by the file's type; where the format cannot say it, why.
    void AskExportMachine();
    // The algorithm's file, empty while untitled: the windows' titles name it, exports take its name.
    void ShowMachineFile(const std::string& path);
    // A loaded or new algorithm replaced the one shown: the diagram fits it to its window, and the tape
    // history forgets the runs of the one before.
    void MachineReplaced();

    StateDiagramWindow& Diagram() { return *diagram_; }
    TapeHistoryWindow& HistoryWindow() { return *historyWindow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RedrawDiagram();
    void RefreshHistory();

    GridView& table_;
    std::function<AlgorithmData()> algorithm_;
    std::function<const MachineRun*()> shownRun_;
    QWidget* owner_;
    QAction* diagramAction_;
    QAction* historyAction_;
    std::unique_ptr<StateDiagramWindow> diagram_;
    std::unique_ptr<TapeHistoryWindow> historyWindow_;
    TapeHistory history_;
    QTimer redraw_;                            // changes of the table come in bursts: one redraw after them
    QTimer historyPoll_;                       // while the history shows, runs add rows to it
    std::uint64_t historyShown_ = UINT64_MAX;  // the steps of the last row drawn
    std::string machineFile_;
};

}  // namespace orrinvale
