#include "engine/TapeHistory.h"

#include <algorithm>

namespace orrinvale {

TapeHistory::TapeHistory(std::size_t maxRows, std::size_t maxColumns)
    : maxRows_(std::max<std::size_t>(maxRows, 2)), maxColumns_(std::max<std::size_t>(maxColumns, 1)) {}

void TapeHistory::Clear() {
    rows_.clear();
    spare_.clear();
    spacing_ = 1;
}

void TapeHistory::Record(std::uint64_t steps, std::uint64_t cells, const Sampler& sample, std::int64_t start,
                         std::uint64_t head, bool last) {
    if (!rows_.empty() && steps <= rows_.back().Steps) return;
    // The last row stands in place of one that came at the spacing before it.
    if (!last && steps < NextSteps()) return;
    if (!rows_.empty() && rows_.size() >= maxRows_ && steps >= NextSteps()) {
        // Every other row goes, the first kept: the rows left are at the doubled spacing.
        std::size_t kept = 0;
        for (Row& row : rows_)
            if (row.Steps % (2 * spacing_) == 0) std::swap(rows_[kept++], row);
        // The rows that go lend their cells' room to the rows to come.
        for (std::size_t i = kept; i < rows_.size(); ++i) spare_.push_back(std::move(rows_[i].Cells));
        rows_.resize(kept);
        spacing_ *= 2;
        if (!last && steps % spacing_ != 0) return;
    }
    const std::uint64_t stride = (cells + maxColumns_ - 1) / maxColumns_;
    Row row{steps, start, stride, cells, {}, start + static_cast<std::int64_t>(head)};
    if (!spare_.empty()) {
        row.Cells = std::move(spare_.back());
        spare_.pop_back();
    }
    sample(stride, row.Cells);
    // A row taken last, off the spacing, is replaced by the next one.
    if (!rows_.empty() && rows_.back().Steps % spacing_ != 0) rows_.pop_back();
    rows_.push_back(std::move(row));
}

void TapeHistory::Rewind(std::uint64_t steps) {
    while (!rows_.empty() && rows_.back().Steps > steps) rows_.pop_back();
}

std::int64_t TapeHistory::Leftmost() const {
    std::int64_t left = 0;
    for (const Row& row : rows_) left = std::min(left, row.Start);
    return left;
}

std::int64_t TapeHistory::Rightmost() const {
    std::int64_t right = 0;
    for (const Row& row : rows_)
        right = std::max(right, row.Start + static_cast<std::int64_t>(row.Size) - 1);
    return right;
}

}  // namespace orrinvale
