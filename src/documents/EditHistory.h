// Undo and redo of edits: each edit kept as its document's content before and after it.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "documents/DocumentKind.h"

namespace orrinvale {

class EditHistory final {
public:
    struct Edit {
        std::string Name;  // what the edit was: "Add Row"
        DocumentKind Kind;
        std::string Before;  // the document's content, as its file holds it
        std::string After;
    };
    static constexpr std::size_t kMaxEdits = 100;

    // A new edit: it can be undone, and nothing can be redone any more.
    void Push(Edit edit);
    // The edit to take back (its Before to restore) or to make again (its After), moved to the other side.
    std::optional<Edit> Undo();
    std::optional<Edit> Redo();
    // A document loaded or made new: its edits go.
    void Forget(DocumentKind kind);
    // The names of the next edit to undo and to redo; empty for none.
    std::string UndoName() const { return undo_.empty() ? std::string() : undo_.back().Name; }
    std::string RedoName() const { return redo_.empty() ? std::string() : redo_.back().Name; }

private:
    std::deque<Edit> undo_;
    std::vector<Edit> redo_;
};

}  // namespace orrinvale
