// What the main window shows of the documents besides the two grids.
#pragma once

#include <string>
#include <vector>

namespace orrinvale {

// One line of the alphabet list: the symbol, and its code as "41h".
struct AlphabetEntry {
    std::string Symbol;
    std::string Code;
    friend bool operator==(const AlphabetEntry&, const AlphabetEntry&) = default;
};

class DocumentViews {
public:
    virtual ~DocumentViews() = default;

    virtual void SetAlgorithmTitle(const std::string& caption) = 0;
    virtual void SetTapeTitle(const std::string& caption) = 0;
    // The main window's caption and the application's title.
    virtual void SetProgramTitle(const std::string& caption) = 0;
    virtual void ShowAlphabet(const std::vector<AlphabetEntry>& entries) = 0;
    virtual void SetBlankSymbolLabel(const std::string& text) = 0;
    // The names of the edits Undo and Redo would take back and make again; empty for none.
    virtual void ShowEditHistory(const std::string& undo, const std::string& redo) = 0;
    // What the action table holds changed (an edit, Undo or Redo), or a load or New replaced it
    // (replaced, even with the same content): views of its runs are out of date.
    virtual void AlgorithmChanged(bool /*replaced*/) {}
    // Loads give a grid the focus only once the window is shown.
    virtual bool WindowVisible() const = 0;
};

}  // namespace orrinvale
