// An item view whose in-place edits go through a CheckedCellDelegate: a refused text keeps its editor
// open on its cell, whatever ended the edit (Tab, Enter, a click elsewhere, another window); Escape
// still closes it and leaves the cell as it was.
#pragma once

#include <QAbstractItemView>
#include <QTimer>

#include "ui/CheckedCellDelegate.h"

namespace orrinvale {

template <class View>
class CheckedEditView : public View {
public:
    using View::View;

    // Ends an edit under way as leaving its cell would; false when its text was refused and the editor
    // stays open (a window that closes first asks this).
    bool FinishEdit() {
        QWidget* editor = this->indexWidget(this->currentIndex());
        if (this->state() != QAbstractItemView::EditingState || editor == nullptr) return true;
        this->commitData(editor);
        if (KeepRefused(editor)) return false;
        this->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }

protected:
    // A click on another cell leaves the cell being edited: not while its text is refused.
    void mousePressEvent(QMouseEvent* event) override {
        if (FinishEdit()) View::mousePressEvent(event);
    }
    // A grid switched off (a run started from the keyboard) keeps no editor: the refused text is dropped.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        if (hint == QAbstractItemDelegate::RevertModelCache || !this->isEnabled() || !KeepRefused(editor))
            View::closeEditor(editor, hint);
    }

private:
    // Back in the refused cell's editor once the gesture is over, wherever the gesture went instead.
    bool KeepRefused(QWidget* editor) {
        const auto* delegate = qobject_cast<const CheckedCellDelegate*>(this->itemDelegate());
        const QPersistentModelIndex cell = delegate != nullptr ? delegate->RefusedCell(editor) : QPersistentModelIndex();
        if (!cell.isValid()) return false;
        QTimer::singleShot(0, editor, [this, editor, cell] {
            if (!cell.isValid() || !this->isEnabled()) return;
            this->setCurrentIndex(cell);
            editor->activateWindow();
            editor->setFocus();
        });
        return true;
    }
};

}  // namespace orrinvale
