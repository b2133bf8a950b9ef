// In-place editing of grid cells through a check: an accepted edit stores the checked text; a
// refused one shows its message once and leaves the editor as it is, for its view to keep open
// (CheckedEditView). A marked cell (a breakpoint) is drawn with a dot in its corner.
#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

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
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The cell of editor when its text has just been refused (until the events of that gesture are
    // over), else an invalid index.
    QPersistentModelIndex RefusedCell(const QWidget* editor) const;

signals:
    // An edit was checked and stored.
    void stored(const QModelIndex& index) const;

private:
    Check check_;
    // One gesture may end an edit twice (a click elsewhere takes the focus, then the current cell): the
    // refusal is remembered until the gesture's events are over, so that it shows its message once.
    mutable QPointer<QWidget> refusedEditor_;
    mutable QString refusedText_;
    mutable QPersistentModelIndex refusedCell_;
};

}  // namespace orrinvale
