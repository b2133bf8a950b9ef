#include "engine/TTMSimulator.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "engine/Messages.h"

namespace orrinvale {

namespace {

using Msg::FormatMessage;

// Steps a quick batch makes between two looks at the tape's room: the head moves at most this far.
constexpr std::uint64_t kSlice = std::uint64_t{1} << 20;
// Quick runs try the accelerated engine once the direct loop has made this many steps (shorter runs
// never pay for the try), and again after four times as many whenever a try did not pay.
constexpr std::uint64_t kFirstTry = std::uint64_t{1} << 24;
// A quick Run does about this much work before it returns: a step of the direct loop is one, an
// operation of the accelerated engine kOperationWork.
constexpr std::uint64_t kWorkSlice = std::uint64_t{1} << 24;
constexpr std::uint64_t kOperationWork = 64;
// The accelerated engine pays while its operations make kPayingSteps steps each on average, judged over
// kJudgedOperations at a time.
constexpr std::uint64_t kPayingSteps = 64;
constexpr std::uint64_t kJudgedOperations = std::uint64_t{1} << 12;
// The largest step number: a step past it could not be counted.
constexpr std::uint64_t kLastStep = std::numeric_limits<std::uint64_t>::max();
// A cycle found no later than this is stated from the first step of the run it repeats from: finding
// that step replays the run from its start, a fraction of a second.
constexpr std::uint64_t kRestatedCycles = 10'000'000;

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

char ShiftLetter(std::int8_t move) { return move < 0 ? 'L' : move > 0 ? 'R' : 'N'; }

// How many cells from position on, in the direction of move, hold code, up to cap.
std::size_t RunLength(const unsigned char* cells, std::size_t position, std::int8_t move, unsigned char code,
                      std::size_t cap) {
    std::uint64_t pattern;
    std::memset(&pattern, code, sizeof pattern);
    std::size_t n = 0;
    if (move > 0) {
        const unsigned char* p = cells + position;
        for (std::uint64_t word; n + 8 <= cap; n += 8) {
            std::memcpy(&word, p + n, 8);
            if (word != pattern) break;
        }
        while (n < cap && p[n] == code) ++n;
    } else {
        const unsigned char* p = cells + position + 1;  // cells p[-1], p[-2], ...
        for (std::uint64_t word; n + 8 <= cap; n += 8) {
            std::memcpy(&word, p - n - 8, 8);
            if (word != pattern) break;
        }
        while (n < cap && p[-static_cast<std::ptrdiff_t>(n) - 1] == code) ++n;
    }
    return n;
}

// Runs longer than a word of cells are crossed at once.
constexpr std::size_t kLongRun = sizeof(std::uint64_t);

// Whether the kLongRun cells after position, in the direction of move, all hold code; they must exist.
bool LongRunAhead(const unsigned char* cells, std::size_t position, std::int8_t move, unsigned char code) {
    std::uint64_t pattern;
    std::memset(&pattern, code, sizeof pattern);
    std::uint64_t word;
    std::memcpy(&word, move > 0 ? cells + position + 1 : cells + position - kLongRun, sizeof word);
    return word == pattern;
}

// Applies a rule that stays in its state to the whole run of equal cells under and after the head,
// up to cap cells; returns how many. Kept out of the stepping loop, so that the loop's values stay in
// registers.
[[gnu::noinline]] std::size_t CrossRun(unsigned char* cells, std::size_t head, std::int8_t move, unsigned char write,
                                       std::size_t cap) {
    const std::size_t n = RunLength(cells, head, move, cells[head], cap);
    std::memset(move > 0 ? cells + head : cells + head + 1 - n, write, n);
    return n;
}

}  // namespace

std::uint8_t TTMSimulator::CodeOf(char symbol) {
    auto& code = codeOf_[static_cast<unsigned char>(symbol)];
    if (code == kNoCode) {
        // A symbol that heads no column (verification keeps them off the tape): no rule reads it.
        code = static_cast<std::uint8_t>(symbols_.size());
        symbols_ += symbol;
    }
    return code;
}

TTMSimulator::TTMSimulator(char blankSymbol, CellGrid& algorithmGrid, CellGrid& tapeGrid, RunLog& log,
                           const Clock& clock, bool quickMode, std::size_t maxTapeCells, std::size_t historySteps)
    : blankSymbol_(blankSymbol),
      algorithmGrid_(algorithmGrid),
      tapeGrid_(tapeGrid),
      log_(log),
      clock_(clock),
      quickMode_(quickMode),
      mirrored_(!quickMode),
      initialTape_(ReadTapeText(tapeGrid, blankSymbol)),
      headStart_(ReadHeadStart(tapeGrid)),
      maxTapeCells_(maxTapeCells),
      directUntil_(kFirstTry),
      directSpan_(kFirstTry),
      historySteps_(historySteps) {
    log_.Append("");
    log_.Append(FormatMessage(Msg::BeginningOfExecution, {clock_.Now()}));
    savedSelection_ = algorithmGrid_.Selection();

    // The tape holds codes: the columns first, in column order, then whatever else the tape holds.
    SymbolSet alphabet;
    codeOf_.fill(kNoCode);
    for (int c = 1; c < algorithmGrid_.ColCount(); ++c) {
        const std::string header = algorithmGrid_.Cell(c, 0);
        const char symbol = header.empty() ? '\0' : header[0];
        symbols_ += symbol;
        auto& code = codeOf_[static_cast<unsigned char>(symbol)];
        if (code == kNoCode) code = static_cast<std::uint8_t>(symbols_.size() - 1);  // the first equal column wins
        alphabet.Include(symbol);
    }
    columns_ = symbols_.size();
    std::string codes;
    for (const char c : initialTape_) codes += static_cast<char>(CodeOf(c));
    const std::uint8_t blankCode = CodeOf(blankSymbol_);
    if (codes.empty()) codes += static_cast<char>(blankCode);  // a tape needs a cell for the head to stand on
    stride_ = symbols_.size();

    stateCount_ = std::max(algorithmGrid_.RowCount() - 1, 0);
    // Without states the first step meets no rule.
    const auto rows = static_cast<std::size_t>(std::max(stateCount_, 1));
    instructions_.assign(rows * columns_, TInstruction{});
    rules_.assign(rows * stride_, Rule{});
    for (std::int32_t r = 1; r <= stateCount_; ++r) {
        for (std::size_t j = 0; j < columns_; ++j) {
            const std::string text = algorithmGrid_.Cell(static_cast<int>(j + 1), r);
            if (text.empty()) continue;
            const auto parsed = ParseInstruction(text, alphabet, stateCount_);
            if (!parsed) continue;
            instructions_[static_cast<std::size_t>(r - 1) * columns_ + j] = parsed->AsRule();
            Rule& rule = rules_[RuleIndex(r, j)];
            rule.write = codeOf_[static_cast<unsigned char>(parsed->Symbol)];
            rule.move = static_cast<std::int8_t>(parsed->Shift == sdLeft ? -1 : parsed->Shift == sdRight ? 1 : 0);
            if (parsed->NextState > 0) rule.next = &rules_[RuleIndex(parsed->NextState, 0)];
            if (parsed->NextState == 0)
                rule.own = kFinal;
            else
                rule.own = parsed->NextState == r && rule.move != 0 ? kChain
                           : rule.move > 0                             ? kPlainRight
                           : rule.move < 0                             ? kPlainLeft
                                                                       : kPlainStay;
            rule.kind = rule.own;
        }
    }
    MarkBreakpoints();

    tape_.emplace(codes, blankCode, maxTapeCells);
    head_ = tape_->Lo() + headStart_;
    if (!quickMode_) SelectCurrentRule();
}

TTMSimulator::~TTMSimulator() {
    if (mirrored_) {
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

TapeView TTMSimulator::TapeContents() const {
    Settle();
    return {tape_->Data() + tape_->Lo(), tape_->Size(), symbols_};
}

std::size_t TTMSimulator::HeadIndex() const {
    Settle();
    return head_ - tape_->Lo();
}

void TTMSimulator::SelectCurrentRule() {
    const std::size_t code = tape_->Data()[head_];
    if (code >= columns_ || state_ < 1) return;
    const GridRect cell = GridRect::Cell(static_cast<int>(code) + 1, state_);
    algorithmGrid_.SetSelection(cell);
    algorithmGrid_.ScrollIntoView(cell.Left, cell.Top);
}

void TTMSimulator::Halt(RunOutcome outcome, const std::string& line) {
    log_.Append("");
    log_.Append(line);
    outcome_ = outcome;
    NoteHistory();
}

void TTMSimulator::Step() {
    if (Finished()) return;
    DropAccelerated();
    const std::uint8_t code = tape_->Data()[head_];
    const char read = symbols_[code];
    const std::size_t index = RuleIndex(state_, code);
    const Rule rule = rules_[index];
    if (rule.own == kUndefined) {
        Halt(RunOutcome::UndefinedRule, FormatMessage(Msg::HaltedOnUndefined, {std::to_string(stepNumber_),
                                                                                std::to_string(state_), One(read)}));
        return;
    }
    if (stepNumber_ == kLastStep && rule.own != kFinal) {
        Halt(RunOutcome::CountLimit, FormatMessage(Msg::HaltedCountLimit, {std::to_string(stepNumber_)}));
        return;
    }

    // Room first, so that a tape that cannot grow ends the run before anything of this step has happened.
    const bool growLeft = rule.move < 0 && head_ == tape_->Lo();
    const bool growRight = rule.move > 0 && head_ == tape_->Hi();
    if ((growLeft || growRight) && !tape_->Reserve(head_, 1)) {
        Halt(RunOutcome::TapeFull,
             FormatMessage(Msg::HaltedTapeFull, {std::to_string(stepNumber_), std::to_string(tape_->Size())}));
        return;
    }
    if (!quickMode_) {
        history_.push_back({state_, code, rule.move,
                            static_cast<std::uint8_t>((growLeft ? kGrewLeft : 0) | (growRight ? kGrewRight : 0))});
        if (history_.size() > historySteps_) {
            history_.pop_front();
            forgotten_ = true;
        }
    }
    ++rules_[index].hits;
    tape_->Data()[head_] = rule.write;
    if (rule.move < 0) --head_;
    if (rule.move > 0) ++head_;
    tape_->Cover(head_);

    const char written = symbols_[rule.write];
    if (!quickMode_) {
        GridRect selection = tapeGrid_.Selection();
        const int left = selection.Left;
        tapeGrid_.SetCell(left, 0, One(written));
        int shown = left + rule.move;
        if (growLeft) {
            shown = left;  // the new cell takes the head's column number
            tapeGrid_.InsertColumns(left, 1);
            tapeGrid_.SetCell(left, 0, One(blankSymbol_));
        } else if (growRight) {
            tapeGrid_.InsertColumns(shown, 1);
            tapeGrid_.SetCell(shown, 0, One(blankSymbol_));
        }
        if (rule.move != 0) {
            selection.Left = selection.Right = shown;
            tapeGrid_.SetSelection(selection);
            tapeGrid_.ScrollIntoView(shown, selection.Top);
        }
    }

    const std::int32_t oldState = state_;
    state_ = rule.own == kFinal ? 0 : StateOf(rule.next);
    if (!quickMode_) {
        const char shift = ShiftLetter(rule.move);
        log_.Append(FormatMessage(Msg::StepLine, {std::to_string(stepNumber_), std::to_string(oldState), One(read),
                                                  std::to_string(state_), One(written), One(shift)}));
    }

    if (state_ != 0) {
        if (!quickMode_) SelectCurrentRule();
        ++stepNumber_;
    } else {
        log_.Append("");
        log_.Append(Msg::FinalStateReached);
        ReportResults(log_, TapeContents(), blankSymbol_, initialTape_.size(), RuleUsages());
        outcome_ = RunOutcome::FinalState;
    }
    NoteHistory();
}

StepBackResult TTMSimulator::StepBack() {
    if (history_.empty()) return forgotten_ ? StepBackResult::Forgotten : StepBackResult::AtStart;
    const StepRecord step = history_.back();
    history_.pop_back();
    const std::uint64_t undone = outcome_ == RunOutcome::FinalState ? stepNumber_ : stepNumber_ - 1;

    head_ -= static_cast<std::size_t>(static_cast<std::ptrdiff_t>(step.move));
    tape_->Data()[head_] = step.read;
    if (step.grew != 0) tape_->Uncover(step.grew == kGrewLeft);
    --rules_[RuleIndex(step.state, step.read)].hits;
    state_ = step.state;
    stepNumber_ = undone;
    outcome_ = RunOutcome::Running;
    pausedAt_ = stepNumber_;  // going on from here makes this step first
    if (tapeHistory_ != nullptr) tapeHistory_->Rewind(StepsPerformed());

    // The tape grid: a cell added at either end goes, the cell written gets its symbol back, and the
    // head's cell is selected again.
    GridRect selection = tapeGrid_.Selection();
    const int shown = selection.Left;
    int cell = shown - step.move;
    if (step.grew != 0) {
        tapeGrid_.RemoveColumns(shown, 1);
        cell = step.grew == kGrewLeft ? shown : shown - 1;
    }
    tapeGrid_.SetCell(cell, 0, One(symbols_[step.read]));
    selection.Left = selection.Right = cell;
    tapeGrid_.SetSelection(selection);
    tapeGrid_.ScrollIntoView(cell, selection.Top);
    SelectCurrentRule();
    log_.Append(FormatMessage(Msg::StepUndone, {std::to_string(undone)}));
    return StepBackResult::Done;
}

std::uint64_t TTMSimulator::Run(std::uint64_t maxSteps) {
    std::uint64_t made = 0;
    std::uint64_t work = 0;
    pausedAtMark_ = false;
    while (made < maxSteps && !Finished() && !(quickMode_ && work >= kWorkSlice)) {
        // Step numbers end at the largest count: the step that would go past it is left to Step.
        if (quickMode_ && stepNumber_ < kLastStep) {
            const std::uint64_t chunk = UntilHistoryRow(std::min(maxSteps - made, kLastStep - stepNumber_));
            if (Accelerates()) {
                const std::uint64_t operations =
                    std::min((kWorkSlice - work) / kOperationWork + 1, kJudgedOperations);
                made += RunAccelerated(chunk, operations);
                work += operations * kOperationWork;
                NoteHistory();
                continue;
            }
            const std::uint64_t direct = std::min(
                {chunk, kWorkSlice - work, stepNumber_ < directUntil_ ? directUntil_ - stepNumber_ : chunk});
            const std::uint64_t plain = RunPlainSteps(direct);
            made += plain;
            work += plain;
            NoteHistory();
            if (plain == direct) continue;
        }
        if (PausesHere()) {
            pausedAtMark_ = true;
            break;
        }
        Step();
        ++made;
        ++work;
    }
    return made;
}

bool TTMSimulator::Accelerates() {
    if (macro_ != nullptr) return true;
    if (stepNumber_ < directUntil_ || stride_ > kMaxShapeCodes) return false;
    // A marked rule needs the direct loop, which stops before it.
    if (std::any_of(rules_.begin(), rules_.end(), [](const Rule& rule) { return rule.marks != 0; })) return false;
    macro_ = std::make_unique<MacroMachine>(Copy(), TapeStart(), maxTapeCells_);
    macroSteps_ = macroOperations_ = 0;
    return true;
}

std::uint64_t TTMSimulator::RunAccelerated(std::uint64_t budget, std::uint64_t operations) {
    const std::uint64_t before = macro_->Operations();
    const std::uint64_t made = macro_->Run(budget, operations);
    std::vector<std::uint64_t>& hits = macro_->Hits();
    for (std::size_t i = 0; i < hits.size(); ++i) rules_[i].hits += std::exchange(hits[i], 0);
    rulesApplied_ += std::exchange(macro_->Applied(), 0);
    tapeBehind_ = tapeBehind_ || made > 0;
    stepNumber_ += made;
    state_ = macro_->State();

    macroSteps_ += made;
    macroOperations_ += macro_->Operations() - before;
    const bool judged = macroOperations_ >= kJudgedOperations;
    if (macro_->Stopped() || (judged && macroSteps_ < kPayingSteps * macroOperations_)) {
        DropAccelerated();
        directUntil_ = stepNumber_ + std::exchange(directSpan_, directSpan_ * 4);
    } else if (judged) {
        macroSteps_ = macroOperations_ = 0;
    }
    return made;
}

void TTMSimulator::Settle() const {
    if (!tapeBehind_) return;
    unsigned char* cells = tape_->Replace(macro_->Cells(), macro_->TapeStart());
    if (cells == nullptr) throw std::bad_alloc();
    macro_->WriteCells(cells);
    head_ = tape_->Lo() + macro_->HeadIndex();
    tapeBehind_ = false;
}

void TTMSimulator::DropAccelerated() {
    Settle();
    macro_.reset();
}

std::uint64_t TTMSimulator::UntilHistoryRow(std::uint64_t budget) const {
    if (tapeHistory_ == nullptr) return budget;
    const std::uint64_t next = tapeHistory_->NextSteps();
    const std::uint64_t performed = StepsPerformed();
    return next > performed ? std::min(budget, next - performed) : std::min<std::uint64_t>(budget, 1);
}

void TTMSimulator::NoteHistory() {
    if (tapeHistory_ != nullptr && (StepsPerformed() >= tapeHistory_->NextSteps() || Finished()))
        tapeHistory_->Record(StepsPerformed(), TapeContents(), TapeStart(), HeadIndex(), Finished());
}

void TTMSimulator::KeepHistory(TapeHistory* history) {
    tapeHistory_ = history;
    NoteHistory();
}

std::int64_t TTMSimulator::TapeStart() const {
    Settle();
    return static_cast<std::int64_t>(tape_->Lo()) - static_cast<std::int64_t>(tape_->Origin());
}

void TTMSimulator::SetMark(Rule& rule, std::uint8_t mark, bool on) {
    rule.marks = static_cast<std::uint8_t>(on ? rule.marks | mark : rule.marks & ~mark);
    rule.kind = rule.marks != 0 ? kMarked : rule.own;
}

void TTMSimulator::ReadBreakpoints() {
    MarkBreakpoints();
    pausedAt_ = stepNumber_;
}

void TTMSimulator::MarkBreakpoints() {
    for (std::int32_t r = 1; r <= stateCount_; ++r)
        for (std::size_t j = 0; j < columns_; ++j)
            SetMark(rules_[RuleIndex(r, j)], kBreakpointMark, algorithmGrid_.Marked(static_cast<int>(j + 1), r));
}

void TTMSimulator::SetRunToState(std::int32_t state) {
    ClearRunToState();
    if (state < 1 || state > stateCount_) return;
    for (std::size_t code = 0; code < stride_; ++code) SetMark(rules_[RuleIndex(state, code)], kRunToMark, true);
    runToFrom_ = stepNumber_;
}

void TTMSimulator::ClearRunToState() {
    for (Rule& rule : rules_) SetMark(rule, kRunToMark, false);
}

bool TTMSimulator::PausesHere() {
    if (Finished()) return false;
    Settle();
    const std::uint8_t code = tape_->Data()[head_];
    const std::uint8_t marks = rules_[RuleIndex(state_, code)].marks;
    const bool breakpoint = (marks & kBreakpointMark) != 0 && pausedAt_ != stepNumber_;
    const bool target = (marks & kRunToMark) != 0 && runToFrom_ != stepNumber_;
    if (!breakpoint && !target) return false;
    pausedAt_ = stepNumber_;
    if (breakpoint)
        log_.Append(FormatMessage(Msg::BreakpointLine, {std::to_string(state_), One(symbols_[code]),
                                                        std::to_string(stepNumber_)}));
    return true;
}

void TTMSimulator::EnterQuickMode() {
    quickMode_ = true;
    history_ = {};
    forgotten_ = StepsPerformed() > 0;
}

void TTMSimulator::LeaveQuickMode() {
    DropAccelerated();
    quickMode_ = false;
    mirrored_ = true;
    forgotten_ = StepsPerformed() > 0;
    const TapeView tape = TapeContents();
    GridRect selection = tapeGrid_.Selection();
    selection.Left = selection.Right = static_cast<int>(HeadIndex());
    {
        GridUpdate update(tapeGrid_);
        tapeGrid_.SetColCount(static_cast<int>(tape.Size()));
        for (std::size_t i = 0; i < tape.Size(); ++i) {
            const char symbol = tape[i];
            tapeGrid_.SetCell(static_cast<int>(i), 0, One(symbol));
        }
        tapeGrid_.SetSelection(selection);
    }
    tapeGrid_.ScrollIntoView(selection.Left, selection.Top);
    SelectCurrentRule();
}

std::uint64_t TTMSimulator::RunPlainSteps(std::uint64_t budget) {
    DropAccelerated();
    std::size_t head = head_;
    Rule* row = &rules_[RuleIndex(state_, 0)];
    std::uint64_t made = 0;
    bool special = false;
    while (made < budget && !special) {
        // Room for a slice of steps on both sides, so that no step of it has to look at the tape's ends.
        const std::uint64_t slice = std::min<std::uint64_t>({budget - made, kSlice, tape_->FreeCells()});
        if (slice == 0 || !tape_->Reserve(head, static_cast<std::size_t>(slice))) break;
        // A copy whose address never escapes, so that it stays in a register while bytes are stored.
        std::size_t position = head;
        unsigned char* const cells = tape_->Data();
        std::size_t lo = tape_->Lo();
        std::size_t hi = tape_->Hi();
        std::uint64_t i = 0;
        while (i < slice) {
            const unsigned char code = cells[position];
            Rule& rule = row[code];
            const std::uint8_t kind = rule.kind;
            // The kind is also the direction, a real branch: a computed head would make every step
            // wait for the previous one's loads.
            if (kind == kPlainRight) {
                cells[position] = rule.write;
                if (++position > hi) hi = position;
            } else if (kind == kPlainLeft) {
                cells[position] = rule.write;
                if (--position < lo) lo = position;
            } else if (kind == kChain) {
                const std::int8_t move = rule.move;
                if (slice - i > kLongRun && LongRunAhead(cells, position, move, code)) {
                    // The same rule applies to every further cell holding this code in its direction:
                    // cross them all at once. A short run is stepped: a call would cost more.
                    const std::size_t n =
                        CrossRun(cells, position, move, rule.write, static_cast<std::size_t>(slice - i));
                    rule.hits += n;
                    i += n;
                    if (move > 0) {
                        position += n;
                        hi = std::max(hi, position);
                    } else {
                        position -= n;
                        lo = std::min(lo, position);
                    }
                    continue;
                }
                cells[position] = rule.write;
                if (move > 0) {
                    if (++position > hi) hi = position;
                } else {
                    if (--position < lo) lo = position;
                }
            } else if (kind == kPlainStay) {
                cells[position] = rule.write;
            } else {
                special = true;
                break;
            }
            ++rule.hits;
            row = rule.next;
            ++i;
        }
        head = position;
        tape_->Cover(lo);
        tape_->Cover(hi);
        made += i;
    }
    head_ = head;
    state_ = StateOf(row);
    stepNumber_ += made;
    return made;
}

MachineCopy TTMSimulator::Copy() const {
    Settle();
    MachineCopy copy;
    copy.Stride = stride_;
    copy.Rules.resize(rules_.size());
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        const Rule& rule = rules_[i];
        MachineCopy::Rule& to = copy.Rules[i];
        to.Next = rule.own == kUndefined ? -1 : rule.own == kFinal ? 0 : StateOf(rule.next);
        to.Write = rule.write;
        to.Move = rule.move;
    }
    copy.Blank = codeOf_[static_cast<unsigned char>(blankSymbol_)];
    copy.Tape.assign(tape_->Data() + tape_->Lo(), tape_->Data() + tape_->Hi() + 1);
    copy.Head = head_ - tape_->Lo();
    copy.State = state_;
    copy.Steps = StepsPerformed();
    return copy;
}

NeverHaltsProof TTMSimulator::EndNeverHalting(NeverHaltsProof proof) {
    if (proof.Kind == NeverHaltsProof::Kinds::Cycle && proof.From <= kRestatedCycles) {
        // The same machine from the run's first configuration.
        MachineCopy initial = Copy();
        initial.Tape.clear();
        for (const char c : initialTape_) initial.Tape.push_back(codeOf_[static_cast<unsigned char>(c)]);
        initial.Head = headStart_;
        initial.State = 1;
        initial.Steps = 0;
        proof.From = NeverHaltsProver::FirstStepOfCycle(std::move(initial), proof.Period);
    }
    if (!Finished()) Halt(RunOutcome::NeverHalts, ProofLine(proof));
    return proof;
}

void TTMSimulator::NoteNeverHalting(const NeverHaltsProof& proof) {
    log_.Append("");
    log_.Append(ProofLine(proof));
}

std::optional<TTMSimulator::RuleCell> TTMSimulator::LastRule() const {
    if (history_.empty() || history_.back().read >= columns_) return std::nullopt;
    return RuleCell{history_.back().state, history_.back().read};
}

std::vector<RuleUsage> TTMSimulator::RuleUsages() const {
    std::vector<RuleUsage> usages;
    for (std::int32_t s = 1; s <= stateCount_; ++s) {
        for (std::size_t j = 0; j < columns_; ++j) {
            const TInstruction& rule = instructions_[static_cast<std::size_t>(s - 1) * columns_ + j];
            if (!rule.Undefined)
                usages.push_back(
                    {s, symbols_[j], rule.Symbol, rule.Shift, rule.NextState, rules_[RuleIndex(s, j)].hits});
        }
    }
    return usages;
}

}  // namespace orrinvale
