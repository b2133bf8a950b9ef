// A grid on screen: a table view over its own GridModel, reached by the rules through CellGrid.
#pragma once

#include <QTableView>

#include <optional>

#include "engine/CellGrid.h"
#include "ui/CheckedCellDelegate.h"
#include "ui/CheckedEditView.h"
#include "ui/GridModel.h"

class QMenu;

namespace orrinvale {

class GridView final : public CheckedEditView<QTableView>, public CellGrid {
    Q_OBJECT

public:
    // With fixed cells, row 0 and column 0 are headers and the symbol columns can be dragged.
    GridView(bool fixedCells, int cols, int rows, QWidget* parent = nullptr);

    // Opened by the right mouse button, after the cell under the mouse has been selected.
    void SetContextMenu(QMenu* menu) { contextMenu_ = menu; }
    // Typed cells go through check before they are stored.
    void SetCellCheck(CheckedCellDelegate::Check check) { delegate_.SetCheck(std::move(check)); }

    int ColCount() const override { return model_.Cols(); }
    int RowCount() const override { return model_.Rows(); }
    void SetColCount(int count) override { model_.Resize(count, model_.Rows()); }
    void SetRowCount(int count) override { model_.Resize(model_.Cols(), count); }
    std::string Cell(int col, int row) const override;
    void SetCell(int col, int row, std::string_view text) override;
    bool Marked(int col, int row) const override { return model_.Marked(col, row); }
    void SetMarked(int col, int row, bool marked) override { model_.SetMarked(col, row, marked); }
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
    // An in-place edit of a cell was checked and stored (grid coordinates).
    void cellStored(int col, int row);
    // The user moved the selection with the mouse, Tab or an arrow key (not a command or a run).
    void userSelectionChanged(const orrinvale::GridRect& selection);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QModelIndex ToIndex(int col, int row) const;
    GridRect Clamped(GridRect rect) const;
    void OnSectionMoved(int logical, int oldVisual, int newVisual);
    void OnContextMenu(const QPoint& pos);

    void ReportUserMove();

    GridModel model_;
    CheckedCellDelegate delegate_;
    QMenu* contextMenu_ = nullptr;
    std::optional<GridRect> selectionBeforeUserMove_;
    int updateDepth_ = 0;
    std::optional<GridRect> pendingSelection_;  // the selection set while an update bracket is open
};

}  // namespace orrinvale
