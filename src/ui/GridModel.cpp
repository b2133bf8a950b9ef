#include "ui/GridModel.h"

#include <functional>
#include <stdexcept>
#include <utility>

#include <QColor>

#include "engine/GridReshape.h"
#include "exports/HistoryPicture.h"

namespace orrinvale {

GridModel::GridModel(bool fixedCells, int cols, int rows, QObject* parent)
    : QAbstractTableModel(parent),
      fixed_(fixedCells ? 1 : 0),
      cols_(cols),
      rows_(rows),
      cells_(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows)) {}

GridModel::Item& GridModel::At(int col, int row) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) throw std::out_of_range("GridModel: no such cell");
    return cells_[Index(col, row)];
}

const GridModel::Item& GridModel::At(int col, int row) const { return const_cast<GridModel*>(this)->At(col, row); }

const QString& GridModel::Text(int col, int row) const { return At(col, row).Text; }

void GridModel::SetText(int col, int row, const QString& text) {
    At(col, row).Text = text;
    Changed(col, row);
}

bool GridModel::Marked(int col, int row) const { return At(col, row).Marked; }

void GridModel::SetMarked(int col, int row, bool marked) {
    At(col, row).Marked = marked;
    Changed(col, row);
}

void GridModel::Changed(int col, int row) {
    if (bulk_) return;
    if (row < fixed_) {
        emit headerDataChanged(Qt::Horizontal, col - fixed_, col - fixed_);
    } else if (col < fixed_) {
        emit headerDataChanged(Qt::Vertical, row - fixed_, row - fixed_);
    } else {
        const QModelIndex at = index(row - fixed_, col - fixed_);
        emit dataChanged(at, at);
    }
}

void GridModel::BeginBulk() {
    beginResetModel();
    bulk_ = true;
}

void GridModel::EndBulk() {
    bulk_ = false;
    endResetModel();
}

void GridModel::Resize(int cols, int rows) {
    if (cols > cols_) InsertColumns(cols_, cols - cols_);
    if (cols < cols_) RemoveColumns(cols, cols_ - cols);
    if (rows > rows_) InsertRows(rows_, rows - rows_);
    if (rows < rows_) RemoveRows(rows, rows_ - rows);
}

void GridModel::InsertColumns(int index, int count) {
    Change(index >= fixed_ && count > 0, [&] { beginInsertColumns({}, index - fixed_, index - fixed_ + count - 1); },
           &GridModel::endInsertColumns, cols_ + count, rows_, index, count, rows_, 0);
}

void GridModel::RemoveColumns(int index, int count) {
    Change(index >= fixed_ && count > 0, [&] { beginRemoveColumns({}, index - fixed_, index - fixed_ + count - 1); },
           &GridModel::endRemoveColumns, cols_ - count, rows_, index, -count, rows_, 0);
}

void GridModel::InsertRows(int index, int count) {
    Change(index >= fixed_ && count > 0, [&] { beginInsertRows({}, index - fixed_, index - fixed_ + count - 1); },
           &GridModel::endInsertRows, cols_, rows_ + count, cols_, 0, index, count);
}

void GridModel::RemoveRows(int index, int count) {
    Change(index >= fixed_ && count > 0, [&] { beginRemoveRows({}, index - fixed_, index - fixed_ + count - 1); },
           &GridModel::endRemoveRows, cols_, rows_ - count, cols_, 0, index, -count);
}

// A change that touches only items is announced as such, so that the view keeps its scroll position
// and selection; one that touches the headers' own row or column resets the model.
void GridModel::Change(bool itemsOnly, const std::function<void()>& begin, void (GridModel::*end)(), int cols,
                       int rows, int colFrom, int colShift, int rowFrom, int rowShift) {
    const bool announce = !bulk_;
    if (announce && itemsOnly) begin();
    if (announce && !itemsOnly) beginResetModel();
    ReshapeCells(cells_, cols_, rows_, cols, rows, colFrom, colShift, rowFrom, rowShift);
    if (announce) (this->*(itemsOnly ? end : &GridModel::endResetModel))();
}

void GridModel::MoveColumn(int from, int to) {
    if (from == to || from < fixed_ || to < fixed_) return;
    const bool announce = !bulk_;
    if (announce) beginMoveColumns({}, from - fixed_, from - fixed_, {}, (to > from ? to + 1 : to) - fixed_);
    const int step = from < to ? 1 : -1;
    for (int r = 0; r < rows_; ++r) {
        Item moving = std::move(cells_[Index(from, r)]);
        for (int c = from; c != to; c += step) cells_[Index(c, r)] = std::move(cells_[Index(c + step, r)]);
        cells_[Index(to, r)] = std::move(moving);
    }
    if (announce) endMoveColumns();
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_ - fixed_; }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_ - fixed_; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Item& item = At(index.column() + fixed_, index.row() + fixed_);
    if (role == Qt::DisplayRole || role == Qt::EditRole) return item.Text;
    if (role == kMarkedRole) return item.Marked;
    if (role == Qt::BackgroundRole && item.Marked) return QColor(0xff, 0xe0, 0xe0);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

void GridModel::SetPointedColumn(int col) {
    if (col == pointed_) return;
    const int before = std::exchange(pointed_, col);
    for (const int section : {before, col})
        if (section >= 0 && section < cols_) emit headerDataChanged(Qt::Horizontal, section, section);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (fixed_ == 0) {
        if (orientation != Qt::Horizontal) return {};
        switch (role) {
            case Qt::DisplayRole: return section == pointed_ ? QString(QChar(0x25BC)) : QString();  // a down arrow
            case Qt::ForegroundRole: return QColor::fromRgb(kHeadColour);
            case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
            default: return {};
        }
    }
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return section + 1 < cols_ ? Text(section + 1, 0) : QString();
    return section + 1 < rows_ ? Text(0, section + 1) : QString();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    SetText(index.column() + fixed_, index.row() + fixed_, value.toString());
    return true;
}

}  // namespace orrinvale
