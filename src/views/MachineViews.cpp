#include "views/MachineViews.h"

#include <QAction>
#include <QEvent>
#include <QItemSelectionModel>
#include <QMessageBox>

#include "documents/FileIO.h"
#include "exports/TableExport.h"
#include "importers/Import.h"
#include "ui/ExportDialog.h"
#include "ui/GridView.h"
#include "ui/QtText.h"
#include "views/StateDiagramWindow.h"
#include "views/TapeHistoryWindow.h"

namespace orrinvale {

namespace {
// Fast enough to watch a run grow, seldom enough to cost nothing.
constexpr int kHistoryPollMs = 250;

void ToggleWith(QAction* action, QWidget& window) {
    QObject::connect(action, &QAction::toggled, &window, [&window](bool shown) {
        window.setVisible(shown);
        if (shown) window.raise();
    });
}
}  // namespace

MachineViews::MachineViews(QWidget* owner, GridView& table, std::function<AlgorithmData()> algorithm,
                           std::function<const MachineRun*()> shownRun, QAction* diagramAction,
                           QAction* historyAction)
    : QObject(owner),
      table_(table),
      algorithm_(std::move(algorithm)),
      shownRun_(std::move(shownRun)),
      owner_(owner),
      diagramAction_(diagramAction),
      historyAction_(historyAction),
      diagram_(std::make_unique<StateDiagramWindow>()),
      historyWindow_(std::make_unique<TapeHistoryWindow>()) {
    // Hidden until asked for.
    diagramAction->setChecked(false);
    historyAction->setChecked(false);
    ToggleWith(diagramAction, *diagram_);
    ToggleWith(historyAction, *historyWindow_);
    diagram_->installEventFilter(this);
    historyWindow_->installEventFilter(this);

    redraw_.setSingleShot(true);
    redraw_.setInterval(0);
    connect(&redraw_, &QTimer::timeout, this, &MachineViews::RedrawDiagram);
    connect(diagramAction, &QAction::toggled, this, [this](bool shown) {
        if (shown) redraw_.start();
    });
    // Every change of the table's cells, headers, rows and columns: a load and New reset the model.
    QAbstractItemModel* model = table_.model();
    const auto redraw = [this] { redraw_.start(); };
    connect(model, &QAbstractItemModel::modelReset, this, redraw);
    connect(model, &QAbstractItemModel::dataChanged, this, redraw);
    connect(model, &QAbstractItemModel::headerDataChanged, this, redraw);
    connect(model, &QAbstractItemModel::rowsInserted, this, redraw);
    connect(model, &QAbstractItemModel::rowsRemoved, this, redraw);
    connect(model, &QAbstractItemModel::columnsInserted, this, redraw);
    connect(model, &QAbstractItemModel::columnsRemoved, this, redraw);
    connect(model, &QAbstractItemModel::columnsMoved, this, redraw);
    connect(table_.selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { RunChanged(); });
    connect(&diagram_->View(), &StateDiagramView::drawn, this, [this] { RunChanged(); });

    // Clicks select in the table, unless a run shows itself there (and keeps the table disabled).
    connect(&diagram_->View(), &StateDiagramView::ruleClicked, this, [this](std::int32_t state, std::size_t column) {
        if (!table_.isEnabled()) return;
        const int col = static_cast<int>(column) + 1;
        table_.SetSelection(GridRect::Cell(col, state));
        table_.ScrollIntoView(col, state);
    });
    connect(&diagram_->View(), &StateDiagramView::stateClicked, this, [this](std::int32_t state) {
        if (!table_.isEnabled() || state < 1 || state >= table_.RowCount()) return;
        table_.SetSelection({1, state, table_.ColCount() - 1, state});
        table_.ScrollIntoView(1, state);
    });

    historyPoll_.setInterval(kHistoryPollMs);
    connect(&historyPoll_, &QTimer::timeout, this, &MachineViews::RefreshHistory);
    connect(historyAction, &QAction::toggled, this, [this](bool shown) {
        if (shown) {
            historyShown_ = UINT64_MAX;
            RefreshHistory();
            historyPoll_.start();
        } else {
            historyPoll_.stop();
        }
    });
}

MachineViews::~MachineViews() = default;

bool MachineViews::eventFilter(QObject* watched, QEvent* event) {
    // A window closed by its title bar unchecks its command.
    if (event->type() == QEvent::Close) {
        if (watched == diagram_.get()) diagramAction_->setChecked(false);
        if (watched == historyWindow_.get()) historyAction_->setChecked(false);
    }
    return false;
}

void MachineViews::RedrawDiagram() {
    if (diagram_->isVisible()) diagram_->View().ShowMachine(algorithm_());
}

void MachineViews::RunChanged() {
    const MachineRun* run = shownRun_();
    // A run keeps the table disabled to its last moment, when the simulator is still there.
    if (run == nullptr || table_.isEnabled())
        diagram_->View().Highlight(std::nullopt, std::nullopt);
    else
        diagram_->View().Highlight(run->State(), run->LastRule());
}

void MachineViews::AskExportTable() {
    const QString path = AskExportPath(owner_, "Export Table As",
                                       "LaTeX document (*.tex);;Markdown (*.md);;HTML page (*.html *.htm);;"
                                       "CSV (*.csv)",
                                       machineFile_);
    if (path.isEmpty()) return;
    const auto format = TableFormatOfPath(path.toStdString());
    if (!format || !WriteFileAtomically(path.toStdString(), ExportTable(algorithm_(), *format)))
        ShowExportError(owner_);
}

void MachineViews::AskExportMachine() {
    const QString path = AskExportPath(owner_, "Export As",
                                       "JFLAP (*.jff);;Rule lines (*.txt);;YAML (*.yaml *.yml);;Busy-beaver notation (*.bb)", machineFile_);
    if (path.isEmpty()) return;
    const ForeignText text = ExportMachine(*FormatOfPath(path.toStdString()), algorithm_());
    if (!text.Text)
        QMessageBox::warning(owner_, "Export As", ToQString(text.Error));
    else if (!WriteFileAtomically(path.toStdString(), *text.Text))
        ShowExportError(owner_);
}

void MachineViews::ShowMachineFile(const std::string& path) {
    machineFile_ = path;
    diagram_->ShowMachineFile(path);
    historyWindow_->ShowMachineFile(path);
}

void MachineViews::MachineReplaced() {
    diagram_->View().FitNextDrawing();
    redraw_.start();
    // The runs drawn were another machine's.
    history_.Clear();
    RefreshHistory();
}

void MachineViews::RefreshHistory() {
    const auto& rows = history_.Rows();
    const std::uint64_t last = rows.empty() ? UINT64_MAX - 1 : rows.back().Steps;
    if (last == historyShown_) return;
    historyShown_ = last;
    const AlgorithmData algorithm = algorithm_();
    historyWindow_->ShowHistory(history_, algorithm.Symbols, algorithm.Blank);
}

}  // namespace orrinvale
