#include "engine/NeverHalts.h"

#include <algorithm>

#include "engine/Messages.h"

namespace orrinvale {

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;
// Records kept for each side and state, newest last: a repetition may span several records.
constexpr std::size_t kRecordsKept = 4;
// Cells a record keeps from its cell backwards, at most: a repetition that goes back further is not
// proven. Records keep twice the deepest way back seen so far, so that a record costs about what the
// steps before it did.
constexpr std::size_t kRecordWindow = 16384;

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::uint64_t CellHash(std::int64_t position, std::uint8_t code) {
    return Mix(static_cast<std::uint64_t>(position) * 256 + code);
}

std::string Steps(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " step" : " steps"); }

}  // namespace

std::string ProofLine(const NeverHaltsProof& proof) {
    std::string line = "[!] The machine never halts: from step " + std::to_string(proof.From + 1) +
                       " on it repeats every " + Steps(proof.Period);
    if (proof.Kind == NeverHaltsProof::Kinds::TranslatedCycle) {
        const std::uint64_t cells = static_cast<std::uint64_t>(proof.Shift < 0 ? -proof.Shift : proof.Shift);
        line += ", " + std::to_string(cells) + (cells == 1 ? " cell" : " cells") + " further " +
                (proof.Shift < 0 ? "left" : "right") + " each time";
    }
    return line + ".";
}

NeverHaltsProver::NeverHaltsProver(MachineCopy machine)
    : rules_(std::move(machine.Rules)),
      stride_(machine.Stride),
      blank_(machine.Blank),
      cells_(std::move(machine.Tape)),
      head_(static_cast<std::int64_t>(machine.Head)),
      hi_(static_cast<std::int64_t>(cells_.size()) - 1),
      state_(machine.State),
      steps_(machine.Steps),
      halted_(machine.State < 1) {
    if (cells_.empty()) {
        cells_.push_back(blank_);
        hi_ = 0;
    }
    for (std::int64_t p = lo_; p <= hi_; ++p)
        if (Cell(p) != blank_) tapeHash_ ^= CellHash(p, Cell(p));
    reachSince_[kLeft] = reachSince_[kRight] = head_;
    Save();
}

std::uint8_t NeverHaltsProver::Cell(std::int64_t position) const {
    const std::int64_t at = position + origin_;
    return at >= 0 && at < static_cast<std::int64_t>(cells_.size()) ? cells_[static_cast<std::size_t>(at)] : blank_;
}

void NeverHaltsProver::Grow(std::int64_t position) {
    const std::int64_t at = position + origin_;
    if (at >= 0 && at < static_cast<std::int64_t>(cells_.size())) return;
    const std::size_t more = std::max<std::size_t>(cells_.size(), 64);
    if (at < 0) {
        cells_.insert(cells_.begin(), more, blank_);
        origin_ += static_cast<std::int64_t>(more);
    } else {
        cells_.resize(cells_.size() + more, blank_);
    }
}

void NeverHaltsProver::SetCell(std::int64_t position, std::uint8_t code) {
    const std::uint8_t old = Cell(position);
    if (old == code) return;
    Grow(position);
    if (old != blank_) tapeHash_ ^= CellHash(position, old);
    if (code != blank_) tapeHash_ ^= CellHash(position, code);
    cells_[static_cast<std::size_t>(position + origin_)] = code;
}

std::uint64_t NeverHaltsProver::Hash() const {
    return tapeHash_ ^ Mix(static_cast<std::uint64_t>(state_) << 1) ^ Mix(static_cast<std::uint64_t>(head_) * 2 + 1);
}

void NeverHaltsProver::Save() {
    savedHash_ = Hash();
    savedState_ = state_;
    savedHead_ = head_;
    savedSteps_ = steps_;
    savedLo_ = lo_;
    savedCells_.clear();
    for (std::int64_t p = lo_; p <= hi_; ++p) savedCells_.push_back(Cell(p));
}

bool NeverHaltsProver::SameAsSaved() const {
    if (Hash() != savedHash_ || state_ != savedState_ || head_ != savedHead_) return false;
    const std::int64_t savedHi = savedLo_ + static_cast<std::int64_t>(savedCells_.size()) - 1;
    for (std::int64_t p = std::min(lo_, savedLo_); p <= std::max(hi_, savedHi); ++p) {
        const std::uint8_t saved =
            p >= savedLo_ && p <= savedHi ? savedCells_[static_cast<std::size_t>(p - savedLo_)] : blank_;
        if (Cell(p) != saved) return false;
    }
    return true;
}

std::optional<NeverHaltsProof> NeverHaltsProver::AfterRecord(int side) {
    // Every record of this side learns how far back the head went since the side's last record.
    const std::int64_t reach = reachSince_[side];
    for (auto& [key, records] : records_) {
        if (key.first != side) continue;
        for (Record& r : records) r.Reach = side == kRight ? std::min(r.Reach, reach) : std::max(r.Reach, reach);
    }
    reachSince_[side] = head_;

    // The same side and state as an earlier record, and the cells the run between them depended on
    // the same: from that earlier record on, the run repeats shifted, for ever.
    std::deque<Record>& same = records_[{side, state_}];
    const std::int64_t back = side == kRight ? -1 : 1;
    for (auto r = same.rbegin(); r != same.rend(); ++r) {
        const std::int64_t depth = side == kRight ? r->Position - r->Reach : r->Reach - r->Position;
        if (depth < 0) continue;
        if (static_cast<std::size_t>(depth) >= r->Cells.size()) {
            window_ = std::min(kRecordWindow, std::max(window_, 2 * static_cast<std::size_t>(depth + 1)));
            continue;
        }
        bool equal = true;
        for (std::int64_t i = 0; i <= depth && equal; ++i)
            equal = Cell(head_ + back * i) == r->Cells[static_cast<std::size_t>(i)];
        if (equal)
            return NeverHaltsProof{NeverHaltsProof::Kinds::TranslatedCycle, r->Steps, steps_ - r->Steps,
                                   head_ - r->Position};
    }

    Record record{steps_, head_, head_, {}};
    const std::size_t available = static_cast<std::size_t>(hi_ - lo_ + 1);
    for (std::size_t i = 0; i < std::min(available, window_); ++i)
        record.Cells.push_back(Cell(head_ + back * static_cast<std::int64_t>(i)));
    if (same.size() == kRecordsKept) same.pop_front();
    same.push_back(std::move(record));
    return std::nullopt;
}

std::optional<NeverHaltsProof> NeverHaltsProver::Search(std::uint64_t steps) {
    for (std::uint64_t n = 0; n < steps && !halted_; ++n) {
        const std::uint8_t code = Cell(head_);
        const MachineCopy::Rule rule = rules_[static_cast<std::size_t>(state_ - 1) * stride_ + code];
        if (rule.Next <= 0) {
            halted_ = true;
            break;
        }
        SetCell(head_, rule.Write);
        head_ += rule.Move;
        state_ = rule.Next;
        ++steps_;
        reachSince_[kRight] = std::min(reachSince_[kRight], head_);
        reachSince_[kLeft] = std::max(reachSince_[kLeft], head_);

        if (head_ < lo_ || head_ > hi_) {
            const int side = head_ > hi_ ? kRight : kLeft;
            lo_ = std::min(lo_, head_);
            hi_ = std::max(hi_, head_);
            if (auto proof = AfterRecord(side)) return proof;
        }
        if (SameAsSaved())
            return NeverHaltsProof{NeverHaltsProof::Kinds::Cycle, savedSteps_, steps_ - savedSteps_, 0};
        if (++sinceSave_ == power_) {
            Save();
            power_ *= 2;
            sinceSave_ = 0;
        }
    }
    return std::nullopt;
}

}  // namespace orrinvale
