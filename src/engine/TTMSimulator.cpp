#include "engine/TTMSimulator.h"

#include "engine/Messages.h"

namespace orrinvale {

namespace {

using Msg::FormatMessage;

std::string_view One(const char& c) { return {&c, 1}; }

// One character a cell; an empty cell (never left by the editor) reads as the blank symbol.
std::string ReadTapeText(const CellGrid& tapeGrid, char blankSymbol) {
    std::string text;
    text.reserve(static_cast<std::size_t>(tapeGrid.ColCount()));
    for (int c = 0; c < tapeGrid.ColCount(); ++c) {
        const std::string cell = tapeGrid.Cell(c, 0);
        text += cell.empty() ? blankSymbol : cell[0];
    }
    return text;
}

std::size_t ReadHeadStart(const CellGrid& tapeGrid) {
    const int left = tapeGrid.Selection().Left;
    return left > 0 && left < tapeGrid.ColCount() ? static_cast<std::size_t>(left) : 0;
}

// A tape needs a cell for the head to stand on.
std::string_view NonEmpty(const std::string& text, const char& blankSymbol) {
    return text.empty() ? One(blankSymbol) : std::string_view(text);
}

}  // namespace

TTMSimulator::TTMSimulator(char blankSymbol, CellGrid& algorithmGrid, CellGrid& tapeGrid, RunLog& log,
                           const Clock& clock, bool quickMode, std::size_t maxTapeCells)
    : blankSymbol_(blankSymbol),
      algorithmGrid_(algorithmGrid),
      tapeGrid_(tapeGrid),
      log_(log),
      clock_(clock),
      quickMode_(quickMode),
      initialTape_(ReadTapeText(tapeGrid, blankSymbol)),
      headStart_(ReadHeadStart(tapeGrid)),
      tape_(NonEmpty(initialTape_, blankSymbol_), maxTapeCells),
      head_(headStart_) {
    log_.Append("");
    log_.Append(FormatMessage(Msg::BeginningOfExecution, {clock_.Now()}));
    if (!quickMode_) savedSelection_ = algorithmGrid_.Selection();

    SymbolSet alphabetSet;
    for (int c = 1; c < algorithmGrid_.ColCount(); ++c) {
        const std::string header = algorithmGrid_.Cell(c, 0);
        alphabet_ += header.empty() ? '\0' : header[0];
    }
    const std::size_t m = alphabet_.size();
    stride_ = m + 1;
    columnOf_.fill(m);
    for (std::size_t j = m; j-- > 0;) {  // backwards, so the first equal entry wins
        columnOf_[static_cast<unsigned char>(alphabet_[j])] = j;
        alphabetSet.Include(alphabet_[j]);
    }

    stateCount_ = algorithmGrid_.RowCount() - 1;
    if (stateCount_ < 0) stateCount_ = 0;
    rules_.assign(static_cast<std::size_t>(stateCount_) * stride_, TInstruction{});
    hits_.assign(rules_.size(), 0);
    for (std::int32_t r = 1; r <= stateCount_; ++r) {
        for (std::size_t j = 0; j < m; ++j) {
            const std::string text = algorithmGrid_.Cell(static_cast<int>(j + 1), r);
            if (text.empty()) continue;
            if (const auto parsed = ParseInstruction(text, alphabetSet, stateCount_))
                rules_[RuleIndex(r, j)] = parsed->AsRule();
        }
    }
    if (stateCount_ == 0) {
        // No state to start in: the first step meets no rule.
        rules_.assign(stride_, TInstruction{});
        hits_.assign(stride_, 0);
    }

    if (!quickMode_) SelectCurrentRule();
}

TTMSimulator::~TTMSimulator() {
    if (!quickMode_) {
        tapeGrid_.SetColCount(static_cast<int>(initialTape_.size()));
        for (std::size_t i = 0; i < initialTape_.size(); ++i)
            tapeGrid_.SetCell(static_cast<int>(i), 0, One(initialTape_[i]));
        GridRect selection = tapeGrid_.Selection();
        selection.Left = selection.Right = static_cast<int>(headStart_);
        tapeGrid_.SetSelection(selection);
        tapeGrid_.ScrollIntoView(selection.Left, selection.Top);

        algorithmGrid_.SetSelection(savedSelection_);
        algorithmGrid_.ScrollIntoView(savedSelection_.Left, savedSelection_.Top);
    }
    if (!Finished()) {
        log_.Append("");
        log_.Append(Msg::InterruptedByUser);
    }
    log_.Append(FormatMessage(Msg::EndOfExecution, {clock_.Now()}));
}

void TTMSimulator::SelectCurrentRule() {
    const std::size_t column = ColumnOf(tape_.Cells()[head_]);
    if (column >= alphabet_.size() || state_ < 1) return;
    const GridRect cell = GridRect::Cell(static_cast<int>(column) + 1, state_);
    algorithmGrid_.SetSelection(cell);
    algorithmGrid_.ScrollIntoView(cell.Left, cell.Top);
}

void TTMSimulator::Halt(RunOutcome outcome, const std::string& line) {
    log_.Append("");
    log_.Append(line);
    outcome_ = outcome;
}

void TTMSimulator::Step() {
    if (Finished()) return;
    const char read = tape_.Cells()[head_];
    const std::size_t index = RuleIndex(state_ == 0 ? 1 : state_, ColumnOf(read));
    const TInstruction rule = rules_[index];
    if (rule.Undefined) {
        Halt(RunOutcome::UndefinedRule, FormatMessage(Msg::HaltedOnUndefined,
                           {std::to_string(stepNumber_), std::to_string(state_), One(read)}));
        return;
    }

    // Grow first, so a tape that cannot grow ends the run before anything of this step has happened.
    const bool growLeft = rule.Shift == sdLeft && head_ == 0;
    const bool growRight = rule.Shift == sdRight && head_ + 1 == tape_.Size();
    if ((growLeft && !tape_.GrowLeft(blankSymbol_)) || (growRight && !tape_.GrowRight(blankSymbol_))) {
        Halt(RunOutcome::TapeFull, FormatMessage(Msg::HaltedTapeFull, {std::to_string(stepNumber_), std::to_string(tape_.Size())}));
        return;
    }
    const std::size_t written = growLeft ? 1 : head_;
    ++hits_[index];
    tape_.Cells()[written] = rule.Symbol;
    if (rule.Shift == sdLeft) head_ = growLeft ? 0 : head_ - 1;
    else if (rule.Shift == sdRight) ++head_;

    if (!quickMode_) {
        GridRect selection = tapeGrid_.Selection();
        const int left = selection.Left;
        tapeGrid_.SetCell(left, 0, One(rule.Symbol));
        int shown = left;
        if (growLeft) {
            tapeGrid_.InsertColumns(left, 1);
            tapeGrid_.SetCell(left, 0, One(blankSymbol_));
        } else if (growRight) {
            shown = left + 1;
            tapeGrid_.InsertColumns(shown, 1);
            tapeGrid_.SetCell(shown, 0, One(blankSymbol_));
        } else if (rule.Shift != sdNone) {
            shown = rule.Shift == sdLeft ? left - 1 : left + 1;
        }
        if (rule.Shift != sdNone) {
            selection.Left = selection.Right = shown;
            tapeGrid_.SetSelection(selection);
            tapeGrid_.ScrollIntoView(shown, selection.Top);
        }
    }

    const std::int32_t oldState = state_;
    state_ = rule.NextState;
    if (!quickMode_) {
        const char shift = ShiftToChar(rule.Shift);
        log_.Append(FormatMessage(Msg::StepLine, {std::to_string(stepNumber_), std::to_string(oldState), One(read),
                                                  std::to_string(state_), One(rule.Symbol), One(shift)}));
    }

    if (state_ != 0) {
        if (!quickMode_) SelectCurrentRule();
        ++stepNumber_;
    } else {
        log_.Append("");
        log_.Append(Msg::FinalStateReached);
        ReportResults(log_, tape_.Text(), blankSymbol_, initialTape_.size(), RuleUsages());
        outcome_ = RunOutcome::FinalState;
    }
}

std::uint64_t TTMSimulator::Run(std::uint64_t maxSteps) {
    std::uint64_t made = 0;
    while (made < maxSteps && !Finished()) {
        if (quickMode_) made += RunPlainSteps(maxSteps - made);
        if (made < maxSteps && !Finished()) {
            Step();
            ++made;
        }
    }
    return made;
}

std::uint64_t TTMSimulator::RunPlainSteps(std::uint64_t budget) {
    char* const cells = tape_.Cells();
    const std::size_t last = tape_.Size() - 1;
    std::size_t head = head_;
    std::int32_t state = state_;
    std::uint64_t made = 0;
    while (made < budget && state != 0) {
        const std::size_t index = RuleIndex(state, ColumnOf(cells[head]));
        const TInstruction& rule = rules_[index];
        if (rule.Undefined || rule.NextState == 0) break;
        if (rule.Shift == sdLeft) {
            if (head == 0) break;
            cells[head--] = rule.Symbol;
        } else if (rule.Shift == sdRight) {
            if (head == last) break;
            cells[head++] = rule.Symbol;
        } else {
            cells[head] = rule.Symbol;
        }
        ++hits_[index];
        state = rule.NextState;
        ++made;
    }
    head_ = head;
    state_ = state;
    stepNumber_ += made;
    return made;
}

std::vector<RuleUsage> TTMSimulator::RuleUsages() const {
    std::vector<RuleUsage> usages;
    for (std::int32_t s = 1; s <= stateCount_; ++s) {
        for (std::size_t j = 0; j < alphabet_.size(); ++j) {
            const std::size_t index = RuleIndex(s, j);
            const TInstruction& rule = rules_[index];
            if (!rule.Undefined)
                usages.push_back({s, alphabet_[j], rule.Symbol, rule.Shift, rule.NextState, hits_[index]});
        }
    }
    return usages;
}

}  // namespace orrinvale
