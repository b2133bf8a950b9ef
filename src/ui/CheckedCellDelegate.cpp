#include "ui/CheckedCellDelegate.h"

#include <algorithm>

#include <QLineEdit>
#include <QPainter>

#include "ui/GridModel.h"

namespace orrinvale {

void CheckedCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.data(GridModel::kMarkedRole).toBool()) return;
    // A debugger's breakpoint dot, red even in a grid that a run has disabled, clear of the centred text.
    const qreal size = std::max(5, option.rect.height() / 4);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(0x80, 0x10, 0x10), 1));
    painter->setBrush(QColor(0xe0, 0x20, 0x20));
    painter->drawEllipse(QRectF(option.rect.left() + 1.5, option.rect.top() + 1.5, size, size));
    painter->restore();
}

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
