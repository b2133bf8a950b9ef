#include "ui/GridView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace orrinvale {

GridView::GridView(bool fixedCells, int cols, int rows, QWidget* parent)
    : CheckedEditView<QTableView>(parent), model_(fixedCells, cols, rows) {
    setModel(&model_);
    // While a run has the grid switched off, the head's cell and the next rule must still stand out.
    QPalette p = palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    setPalette(p);
    setItemDelegate(&delegate_);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    connect(&delegate_, &CheckedCellDelegate::stored, this, [this](const QModelIndex& index) {
        emit cellStored(index.column() + model_.Fixed(), index.row() + model_.Fixed());
    });
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &GridView::OnContextMenu);
    horizontalHeader()->setHighlightSections(true);
    verticalHeader()->setHighlightSections(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    if (fixedCells) {
        horizontalHeader()->setSectionsMovable(true);
        connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &GridView::OnSectionMoved);
    } else {
        // The head's cell is the selected one; a marker above it shows it apart from the selection's fill.
        horizontalHeader()->setSectionsClickable(false);
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setFixedHeight(fontMetrics().height());
        verticalHeader()->hide();
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { model_.SetPointedColumn(Selection().Left); });
        model_.SetPointedColumn(0);
    }
}

std::string GridView::Cell(int col, int row) const { return model_.Text(col, row).toStdString(); }

void GridView::SetCell(int col, int row, std::string_view text) {
    model_.SetText(col, row, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

QModelIndex GridView::ToIndex(int col, int row) const {
    return model_.index(row - model_.Fixed(), col - model_.Fixed());
}

GridRect GridView::Clamped(GridRect rect) const {
    const int f = model_.Fixed();
    const auto clamp = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
    const int maxCol = std::max(f, model_.Cols() - 1);
    const int maxRow = std::max(f, model_.Rows() - 1);
    return {clamp(rect.Left, f, maxCol), clamp(rect.Top, f, maxRow), clamp(rect.Right, f, maxCol),
            clamp(rect.Bottom, f, maxRow)};
}

GridRect GridView::Selection() const {
    if (pendingSelection_) return *pendingSelection_;
    const int f = model_.Fixed();
    const QItemSelection selected = selectionModel()->selection();
    if (!selected.isEmpty()) {
        const QItemSelectionRange& r = selected.first();
        return {r.left() + f, r.top() + f, r.right() + f, r.bottom() + f};
    }
    const QModelIndex current = currentIndex();
    if (current.isValid()) return GridRect::Cell(current.column() + f, current.row() + f);
    return GridRect::Cell(f, f);
}

void GridView::SetSelection(const GridRect& rect) {
    if (updateDepth_ > 0) {
        pendingSelection_ = rect;
        return;
    }
    const QModelIndex topLeft = ToIndex(rect.Left, rect.Top);
    const QModelIndex bottomRight = ToIndex(rect.Right, rect.Bottom);
    if (!topLeft.isValid() || !bottomRight.isValid()) return;
    selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
}

void GridView::ScrollIntoView(int col, int row) {
    if (updateDepth_ > 0) return;
    const QModelIndex index = ToIndex(col, row);
    if (!index.isValid()) return;
    if (!viewport()->rect().contains(visualRect(index))) scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void GridView::SetCurrentCell(int col, int row) {
    const QModelIndex index = ToIndex(col, row);
    if (index.isValid()) selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void GridView::BeginUpdate() {
    if (updateDepth_ == 0) {
        pendingSelection_ = Selection();
        model_.BeginBulk();
    }
    ++updateDepth_;
}

void GridView::EndUpdate() {
    if (--updateDepth_ > 0) return;
    model_.EndBulk();
    // The reset dropped the view's selection: put back the one the bracket left.
    const GridRect selection = Clamped(*pendingSelection_);
    pendingSelection_.reset();
    SetSelection(selection);
}

void GridView::OnSectionMoved(int, int oldVisual, int newVisual) {
    // The header only reorders what it shows; move the data instead, so that the file and the
    // simulator see the order on screen, and put the header back in its natural order.
    {
        const QSignalBlocker blocker(horizontalHeader());
        horizontalHeader()->moveSection(newVisual, oldVisual);
    }
    const int f = model_.Fixed();
    model_.MoveColumn(oldVisual + f, newVisual + f);
    const int row = Selection().Top;
    SetSelection(GridRect::Cell(newVisual + f, row));
    emit columnMoved(oldVisual + f, newVisual + f);
}

void GridView::mousePressEvent(QMouseEvent* event) {
    selectionBeforeUserMove_ = Selection();
    CheckedEditView<QTableView>::mousePressEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    ReportUserMove();
}

namespace {
bool MovesSelection(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left || key == Qt::Key_Right ||
           key == Qt::Key_Up || key == Qt::Key_Down;
}
}  // namespace

void GridView::keyPressEvent(QKeyEvent* event) {
    if (MovesSelection(event->key()) && !event->isAutoRepeat()) selectionBeforeUserMove_ = Selection();
    QTableView::keyPressEvent(event);
}

void GridView::keyReleaseEvent(QKeyEvent* event) {
    QTableView::keyReleaseEvent(event);
    if (MovesSelection(event->key()) && !event->isAutoRepeat()) ReportUserMove();
}

void GridView::ReportUserMove() {
    if (!selectionBeforeUserMove_) return;
    const GridRect before = *selectionBeforeUserMove_;
    selectionBeforeUserMove_.reset();
    const GridRect now = Selection();
    if (!(now == before)) emit userSelectionChanged(now);
}

void GridView::OnContextMenu(const QPoint& pos) {
    if (!FinishEdit()) return;
    const QModelIndex index = indexAt(pos);
    if (index.isValid()) setCurrentIndex(index);
    if (contextMenu_ != nullptr && isEnabled()) contextMenu_->exec(viewport()->mapToGlobal(pos));
}

}  // namespace orrinvale
