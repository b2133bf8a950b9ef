#include "documents/EditHistory.h"

#include <algorithm>

namespace orrinvale {

void EditHistory::Push(Edit edit) {
    undo_.push_back(std::move(edit));
    if (undo_.size() > kMaxEdits) undo_.pop_front();
    redo_.clear();
}

std::optional<EditHistory::Edit> EditHistory::Undo() {
    if (undo_.empty()) return std::nullopt;
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return redo_.back();
}

std::optional<EditHistory::Edit> EditHistory::Redo() {
    if (redo_.empty()) return std::nullopt;
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return undo_.back();
}

void EditHistory::Forget(DocumentKind kind) {
    std::erase_if(undo_, [kind](const Edit& e) { return e.Kind == kind; });
    std::erase_if(redo_, [kind](const Edit& e) { return e.Kind == kind; });
}

}  // namespace orrinvale
