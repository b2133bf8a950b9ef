#include "shell/CheckedCellDelegate.h"

#include <QLineEdit>

namespace orrinvale {

QWidget* CheckedCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setAlignment(Qt::AlignCenter);
    return editor;
}

void CheckedCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line != nullptr && retype_) {
        line->setText(*retype_);
        retype_.reset();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CheckedCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (checking_ || line == nullptr || !check_) return;
    const QString typed = line->text();
    checking_ = true;
    const std::optional<std::string> checked = check_(typed.toStdString());
    checking_ = false;
    if (!checked) {
        retype_ = typed;
        emit refused(index);
        return;
    }
    model->setData(index, QString::fromStdString(*checked), Qt::EditRole);
    emit stored(index);
}

}  // namespace orrinvale
