#include "running/TestSetWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "documents/FileIO.h"
#include "engine/Messages.h"
#include "ui/QtText.h"

namespace orrinvale {

namespace {

// The columns: the row's fields in the file's order, then its verdict.
constexpr int kInputs = 6;
constexpr std::string_view kHeaders[] = {"Tape",    "Head",  "Expected Result", "Expected Outcome", "Max Steps",
                                         "Name",    "Verdict", "Steps",         "Outcome",          "Result",
                                         "End Head", "Why"};
constexpr int kColumns = static_cast<int>(std::size(kHeaders));
constexpr int kVerdict = kInputs;

QColor ColourOf(RowVerdict::Kinds kind) {
    switch (kind) {
        case RowVerdict::Kinds::Pass: return {198, 239, 206};
        case RowVerdict::Kinds::Fail:
        case RowVerdict::Kinds::Error: return {255, 199, 206};
        case RowVerdict::Kinds::StepLimit:
        case RowVerdict::Kinds::TimeLimit: return {255, 235, 156};
        case RowVerdict::Kinds::NotVerified: return {217, 217, 217};
    }
    return {};
}

// Columns as wide as their texts, up to a limit: a long tape is scrolled, not a column.
void FitColumns(QTableWidget& table) {
    for (int c = 0; c < table.columnCount(); ++c) {
        table.resizeColumnToContents(c);
        table.setColumnWidth(c, std::min(table.columnWidth(c), 240));
    }
}

QTableWidgetItem* ReadOnly(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

TestSetWindow::TestSetWindow(Prompts& prompts, std::function<AlgorithmData()> algorithm,
                             std::function<void(const TestRow&)> openRow, const std::string& startFolder)
    : QWidget(nullptr, Qt::Window),
      prompts_(prompts),
      algorithm_(std::move(algorithm)),
      openRow_(std::move(openRow)),
      document_(prompts, [this] { return Rows(); }, startFolder) {
    setObjectName("fmTestSet");
    setWindowIcon(QIcon(":/icons/verify.svg"));
    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName("tblTestSet");
    QStringList headers;
    for (const std::string_view header : kHeaders) headers << ToQString(header);
    table_->setHorizontalHeaderLabels(headers);
    table_->horizontalHeader()->setStretchLastSection(true);
    // The file's order until the user sorts by a column.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* text, const char* name, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        editing_.push_back(b);
    };
    button("&New", "btNew", [this] { New(); });
    button("&Open...", "btOpen", [this] { Open(); });
    button("&Save", "btSave", [this] {
        document_.Save(false);
        ShowTitle();
    });
    button("Save &As...", "btSaveAs", [this] {
        document_.Save(true);
        ShowTitle();
    });
    button("Add &Row", "btAddRow", [this] { AddRow(); });
    button("&Delete Row", "btDeleteRow", [this] { DeleteRow(); });
    button("R&un All", "btRunAll", [this] { RunAll(); });
    button("&Export Results...", "btExport", [this] { Export(); });
    buttons->addStretch();
    editing_.push_back(table_);

    summary_ = new QLabel(this);
    summary_->setObjectName("laSummary");
    progress_ = new QProgressBar(this);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("btCancel");
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
    progress_->hide();
    cancel_->hide();
    auto* status = new QHBoxLayout;
    status->addWidget(summary_, 1);
    status->addWidget(progress_);
    status->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(table_, 1);
    layout->addLayout(status);

    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (showing_ || item->column() >= kInputs) return;
        document_.Edited();
        ShowTitle();
    });
    connect(table_, &QTableWidget::cellDoubleClicked, this, &TestSetWindow::OpenRow);
    poll_ = new QTimer(this);
    poll_->setInterval(50);
    connect(poll_, &QTimer::timeout, this, &TestSetWindow::Poll);
    ShowTitle();
    resize(820, 420);
}

TestSetWindow::~TestSetWindow() {
    if (worker_) {
        cancelRequested_ = true;
        worker_->join();
    }
}

void TestSetWindow::ShowTitle() {
    const std::string& file = document_.FileName();
    const std::string name = file.empty() ? std::string(Msg::Untitled) : std::filesystem::path(file).filename().string();
    setWindowTitle(ToQString(Msg::FormatMessage(Msg::TestSetTitle, {name})) + (document_.Modified() ? " *" : ""));
}

TestRowRead TestSetWindow::RowAt(int row) const {
    std::vector<std::string> fields;
    for (int c = 0; c < kInputs; ++c) {
        const QTableWidgetItem* item = table_->item(row, c);
        fields.push_back(item == nullptr ? std::string() : item->text().toStdString());
    }
    return ParseTestRow(fields, "row " + std::to_string(row + 1));
}

TestSetRead TestSetWindow::Rows() const {
    TestSet set;
    for (int r = 0; r < table_->rowCount(); ++r) {
        TestRowRead row = RowAt(r);
        if (!row.Row) return {std::nullopt, std::move(row.Error)};
        set.Rows.push_back(std::move(*row.Row));
    }
    return {std::move(set), {}};
}

void TestSetWindow::ShowRows(const TestSet& set) {
    showing_ = true;
    table_->setSortingEnabled(false);
    table_->setRowCount(0);
    table_->setRowCount(static_cast<int>(set.Rows.size()));
    for (int r = 0; r < table_->rowCount(); ++r) {
        const std::vector<std::string> fields = TestRowFields(set.Rows[static_cast<std::size_t>(r)]);
        for (int c = 0; c < kInputs; ++c)
            table_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(fields[static_cast<std::size_t>(c)])));
    }
    table_->setSortingEnabled(true);
    FitColumns(*table_);
    summary_->clear();
    showing_ = false;
    ShowTitle();
}

void TestSetWindow::New() {
    if (const auto set = document_.New()) ShowRows(*set);
}

void TestSetWindow::Open() {
    if (const auto set = document_.Open()) ShowRows(*set);
}

void TestSetWindow::AddRow() {
    table_->setSortingEnabled(false);
    const int row = table_->rowCount();
    table_->insertRow(row);
    table_->setItem(row, 0, new QTableWidgetItem);
    table_->setSortingEnabled(true);
    document_.Edited();
    ShowTitle();
    table_->setCurrentCell(row, 0);
    table_->editItem(table_->item(row, 0));
}

void TestSetWindow::DeleteRow() {
    const int row = table_->currentRow();
    if (row < 0) return;
    table_->removeRow(row);
    document_.Edited();
    ShowTitle();
}

void TestSetWindow::OpenRow(int row) {
    if (Running()) return;
    const TestRowRead read = RowAt(row);
    if (!read.Row) {
        prompts_.ShowMessage(MessageKind::Warning, read.Error);
        return;
    }
    openRow_(*read.Row);
}

void TestSetWindow::EnableEditing(bool enabled) {
    for (QWidget* widget : editing_) widget->setEnabled(enabled);
    progress_->setVisible(!enabled);
    cancel_->setVisible(!enabled);
}

void TestSetWindow::RunAll() {
    if (Running()) return;
    TestSetRead rows = Rows();
    if (!rows.Set) {
        prompts_.ShowMessage(MessageKind::Warning, rows.Error);
        return;
    }
    // A copy of both: nothing the user does meanwhile reaches the worker.
    auto set = std::make_shared<TestSet>(std::move(*rows.Set));
    auto machine = std::make_shared<const Machine>(algorithm_());
    cancelRequested_ = false;
    done_ = 0;
    workerDone_ = false;
    progress_->setRange(0, static_cast<int>(set->Rows.size()));
    progress_->setValue(0);
    summary_->setText(ToQString(Msg::FormatMessage(Msg::TestSetRunning, {std::to_string(set->Rows.size())})));
    EnableEditing(false);
    worker_ = std::make_unique<std::thread>([this, set, machine] {
        GradingOptions options;
        options.Cancel = &cancelRequested_;
        options.Done = &done_;
        verdicts_ = RunTestSet(machine, *set, options);
        workerDone_ = true;
    });
    poll_->start();
}

void TestSetWindow::Poll() {
    progress_->setValue(static_cast<int>(done_.load()));
    if (!workerDone_) return;
    poll_->stop();
    worker_->join();
    worker_.reset();
    EnableEditing(true);
    if (!cancelRequested_) {
        ShowVerdicts(verdicts_);
    } else {
        summary_->clear();
    }
    emit finished();
}

void TestSetWindow::ShowVerdicts(const std::vector<RowVerdict>& verdicts) {
    showing_ = true;
    table_->setSortingEnabled(false);
    std::size_t passed = 0;
    for (int r = 0; r < table_->rowCount() && static_cast<std::size_t>(r) < verdicts.size(); ++r) {
        const RowVerdict& v = verdicts[static_cast<std::size_t>(r)];
        passed += v.Kind == RowVerdict::Kinds::Pass;
        const QString texts[] = {ToQString(VerdictName(v.Kind)), QString::number(v.Steps),
                                 QString::fromStdString(v.Outcome), QString::fromStdString(v.Result),
                                 QString::number(v.Head), QString::fromStdString(v.Why)};
        for (int c = 0; c < kColumns - kInputs; ++c) {
            QTableWidgetItem* item = ReadOnly(texts[c]);
            if (c == 0) item->setBackground(ColourOf(v.Kind));
            if (c == 1 || c == 4) item->setData(Qt::DisplayRole, c == 1 ? QVariant::fromValue(v.Steps)
                                                                         : QVariant::fromValue(v.Head));
            table_->setItem(r, kVerdict + c, item);
        }
    }
    table_->setSortingEnabled(true);
    FitColumns(*table_);
    summary_->setText(ToQString(Msg::FormatMessage(
        Msg::TestSetSummary, {std::to_string(passed), std::to_string(verdicts.size())})));
    showing_ = false;
}

bool TestSetWindow::ExportResults(const std::string& path) {
    std::string text = CsvLine({std::begin(kHeaders), std::end(kHeaders)});
    for (int r = 0; r < table_->rowCount(); ++r) {
        std::vector<std::string> fields;
        for (int c = 0; c < kColumns; ++c) {
            const QTableWidgetItem* item = table_->item(r, c);
            fields.push_back(item == nullptr ? std::string() : item->text().toStdString());
        }
        text += CsvLine(fields);
    }
    if (WriteFileAtomically(path, text)) return true;
    prompts_.ShowMessage(MessageKind::Error, Msg::CannotWriteFile);
    return false;
}

void TestSetWindow::Export() {
    if (const auto path = prompts_.AskSaveFile(DocumentKind::TestSet, {})) ExportResults(*path);
}

}  // namespace orrinvale
