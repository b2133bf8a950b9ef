// A one-row grid of one-symbol cells at one byte a cell: the headless runner's tape, which may hold
// tens of millions of cells.
#pragma once

#include <string>

#include "engine/CellGrid.h"

namespace orrinvale {

class SymbolRowGrid final : public CellGrid {
public:
    int ColCount() const override { return static_cast<int>(cells_.size()); }
    int RowCount() const override { return 1; }
    void SetColCount(int count) override;
    // The row is the grid: there is no other row to have.
    void SetRowCount(int count) override;
    std::string Cell(int col, int row) const override;
    // A cell keeps the first character of text; an empty text empties it.
    void SetCell(int col, int row, std::string_view text) override;
    // A tape has no rules to mark.
    bool Marked(int, int) const override { return false; }
    void SetMarked(int, int, bool) override {}
    void InsertColumns(int index, int count) override;
    void RemoveColumns(int index, int count) override;
    void InsertRows(int index, int count) override;
    void RemoveRows(int index, int count) override;
    GridRect Selection() const override { return selection_; }
    void SetSelection(const GridRect& rect) override { selection_ = rect; }
    void ScrollIntoView(int, int) override {}
    void SetCurrentCell(int, int) override {}
    void SetFocus() override {}
    void BeginUpdate() override {}
    void EndUpdate() override {}

private:
    std::size_t Index(int col, int row) const;

    std::string cells_ = std::string(1, kEmpty);
    GridRect selection_;
    static constexpr char kEmpty = '\0';
};

}  // namespace orrinvale
