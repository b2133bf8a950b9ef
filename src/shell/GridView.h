// A grid on screen: a table view over its own GridModel, reached by the rules through CellGrid.
#pragma once

#include <QTableView>

#include <optional>

#include "engine/CellGrid.h"
#include "shell/GridModel.h"

class QMenu;

namespace orrinvale {

class GridView final : public QTableView, public CellGrid {
    Q_OBJECT

public:
    // With fixed cells, row 0 and column 0 are headers and the symbol columns can be dragged.
    GridView(bool fixedCells, int cols, int rows, QWidget* parent = nullptr);

    // Opened by the right mouse button, after the cell under the mouse has been selected.
    void SetContextMenu(QMenu* menu) { contextMenu_ = menu; }

    int ColCount() const override { return model_.Cols(); }
    int RowCount() const override { return model_.Rows(); }
    void SetColCount(int count) override { model_.Resize(count, model_.Rows()); }
    void SetRowCount(int count) override { model_.Resize(model_.Cols(), count); }
    std::string Cell(int col, int row) const override;
    void SetCell(int col, int row, std::string_view text) override;
    void InsertColumns(int index, int count) override { model_.InsertColumns(index, count); }
    void RemoveColumns(int index, int count) override { model_.RemoveColumns(index, count); }
    void InsertRows(int index, int count) override { model_.InsertRows(index, count); }
    void RemoveRows(int index, int count) override { model_.RemoveRows(index, count); }
    GridRect Selection() const override;
    void SetSelection(const GridRect& rect) override;
    void ScrollIntoView(int col, int row) override;
    void SetCurrentCell(int col, int row) override;
    void SetFocus() override { setFocus(Qt::OtherFocusReason); }
    void BeginUpdate() override;
    void EndUpdate() override;

signals:
    // A symbol column was dragged from one place to another (grid columns); the data has moved with it.
    void columnMoved(int from, int to);

private:
    QModelIndex ToIndex(int col, int row) const;
    GridRect Clamped(GridRect rect) const;
    void OnSectionMoved(int logical, int oldVisual, int newVisual);
    void OnContextMenu(const QPoint& pos);

    GridModel model_;
    QMenu* contextMenu_ = nullptr;
    int updateDepth_ = 0;
    std::optional<GridRect> pendingSelection_;  // the selection set while an update bracket is open
};

}  // namespace orrinvale
