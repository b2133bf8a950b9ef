#include "LiteralSimulator.h"

namespace orrinvale::bench {

LiteralSimulator::LiteralSimulator(const AlgorithmData& algorithm, const TapeData& tape)
    : blank_(algorithm.Blank), alphabet_(algorithm.Symbols.begin(), algorithm.Symbols.end()) {
    const std::size_t m = alphabet_.size();
    for (std::int32_t s = 1; s <= algorithm.States; ++s) {
        rules_.emplace_back();
        for (std::size_t j = 0; j < m; ++j) rules_.back().push_back(algorithm.Cell(s, j));
        hits_.emplace_back(m, 0);
    }
    ring_ = new Cell{0, nullptr, nullptr};
    ring_->Next = ring_->Prev = ring_;
    for (std::size_t i = 0; i < tape.Cells.size(); ++i) {
        Cell* cell = NewCell(tape.Cells[i]);
        cell->Prev = ring_->Prev;
        cell->Next = ring_;
        ring_->Prev->Next = cell;
        ring_->Prev = cell;
        if (i == static_cast<std::size_t>(tape.Head)) head_ = cell;
    }
}

LiteralSimulator::~LiteralSimulator() {
    for (Cell* cell = ring_->Next; cell != ring_;) {
        Cell* next = cell->Next;
        delete cell;
        cell = next;
    }
    delete ring_;
}

LiteralSimulator::Cell* LiteralSimulator::NewCell(char symbol) { return new Cell{symbol, nullptr, nullptr}; }

std::uint64_t LiteralSimulator::Run(std::uint64_t budget) {
    std::uint64_t made = 0;
    while (made < budget && state_ != 0) {
        std::size_t j = 0;
        while (alphabet_[j] != head_->Symbol) ++j;
        const TInstruction& rule = rules_[state_ - 1][j];
        if (rule.Undefined) break;
        ++hits_[state_ - 1][j];
        head_->Symbol = rule.Symbol;
        if (rule.Shift == sdLeft) {
            if (head_->Prev == ring_) {
                Cell* cell = NewCell(blank_);
                cell->Next = head_;
                cell->Prev = ring_;
                ring_->Next = cell;
                head_->Prev = cell;
            }
            head_ = head_->Prev;
        } else if (rule.Shift == sdRight) {
            if (head_->Next == ring_) {
                Cell* cell = NewCell(blank_);
                cell->Prev = head_;
                cell->Next = ring_;
                ring_->Prev = cell;
                head_->Next = cell;
            }
            head_ = head_->Next;
        }
        state_ = rule.NextState;
        ++made;
    }
    return made;
}

std::string LiteralSimulator::TapeText() const {
    std::string text;
    for (const Cell* cell = ring_->Next; cell != ring_; cell = cell->Next) text += cell->Symbol;
    return text;
}

}  // namespace orrinvale::bench
