// In-place editing of grid cells through a check: an accepted edit stores the checked text; a
// refused one shows its message once and reopens the editor with the typed text. A marked cell (a
// breakpoint) is drawn with a dot in its corner.
#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QAbstractItemView;

#include <functional>
#include <optional>
#include <string>

namespace orrinvale {

class CheckedCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    // check: the text to store for a typed text in the cell at index, or empty after it has shown the refusal.
    using Check = std::function<std::optional<std::string>(const QModelIndex& index, const std::string& typed)>;
    explicit CheckedCellDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
    void SetCheck(Check check) { check_ = std::move(check); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    // An edit was checked and stored.
    void stored(const QModelIndex& index) const;
    // An edit was refused; the view opens the editor again with the typed text.
    void refused(const QModelIndex& index) const;

private:
    Check check_;
    mutable bool checking_ = false;          // the refusal's message box takes the focus from the editor
    mutable std::optional<QString> retype_;  // the typed text to put back into the reopened editor
};

// A refused edit goes on: the same cell of view, its editor open again with what was typed.
void ReopenRefusedEdits(QAbstractItemView& view, const CheckedCellDelegate& delegate);

}  // namespace orrinvale
