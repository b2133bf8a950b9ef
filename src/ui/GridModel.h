// The cell texts of one grid for a Qt view. With fixed cells, row 0 and column 0 of the grid are
// its headers: the view shows them in its header sections and the rest as items.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <vector>

namespace orrinvale {

class GridModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    GridModel(bool fixedCells, int cols, int rows, QObject* parent = nullptr);

    // The grid, in the grid's own coordinates (headers included).
    int Fixed() const { return fixed_; }
    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    const QString& Text(int col, int row) const;
    void SetText(int col, int row, const QString& text);
    bool Marked(int col, int row) const;
    void SetMarked(int col, int row, bool marked);
    // An item's mark, for its delegate to draw.
    static constexpr int kMarkedRole = Qt::UserRole;
    void Resize(int cols, int rows);
    void InsertColumns(int index, int count);
    void RemoveColumns(int index, int count);
    void InsertRows(int index, int count);
    void RemoveRows(int index, int count);
    // Moves a column so that it stands at index `to`; the columns between shift by one.
    void MoveColumn(int from, int to);

    // Without fixed cells: the column whose header shows a marker (the tape's head), or -1.
    void SetPointedColumn(int col);

    // Between these, changes are announced once, as a reset at the end.
    void BeginBulk();
    void EndBulk();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    std::size_t Index(int col, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col);
    }
    void Change(bool itemsOnly, const std::function<void()>& begin, void (GridModel::*end)(), int cols, int rows,
                int colFrom, int colShift, int rowFrom, int rowShift);

    int fixed_;
    int cols_;
    int rows_;
    struct Item {
        QString Text;
        bool Marked = false;
    };
    // Throws for a cell outside the grid.
    Item& At(int col, int row);
    const Item& At(int col, int row) const;
    void Changed(int col, int row);

    std::vector<Item> cells_;  // row after row
    bool bulk_ = false;
    int pointed_ = -1;
};

}  // namespace orrinvale
