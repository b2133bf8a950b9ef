#include "ui/CheckedCellDelegate.h"

#include <algorithm>

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include "ui/GridModel.h"

namespace orrinvale {

void CheckedCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!index.data(GridModel::kMarkedRole).toBool()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // A debugger's breakpoint dot, red even in a grid that a run has disabled, in a margin of its own
    // beside the text: the cell is drawn without its text, which then takes the rest of the cell.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    const qreal size = std::max(5, option.rect.height() / 4);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(0x80, 0x10, 0x10), 1));
    painter->setBrush(QColor(0xe0, 0x20, 0x20));
    painter->drawEllipse(QRectF(option.rect.left() + 1.5, option.rect.top() + 1.5, size, size));
    // Centred beside the dot; too wide for that, it starts beside the dot and the cell's edge cuts its end.
    QRect room = option.rect.adjusted(static_cast<int>(size) + 3, 0, 0, 0);
    room.setWidth(std::max(room.width(), cell.fontMetrics.horizontalAdvance(text)));
    const bool selected = (cell.state & QStyle::State_Selected) != 0;
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active)  ? QPalette::Active
                                                                              : QPalette::Inactive;
    painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(cell.font);
    painter->setClipRect(option.rect);
    painter->drawText(room, static_cast<int>(cell.displayAlignment), text);
    painter->restore();
}

QWidget* CheckedCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line != nullptr && alignment.isValid())
        line->setAlignment(alignment.value<Qt::Alignment>());
    return editor;
}

void CheckedCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr || !check_) return;
    const QString typed = line->text();
    if (refusedEditor_ == editor && refusedText_ == typed) return;
    const std::optional<std::string> checked = check_(index, typed.toStdString());
    if (!checked) {
        refusedEditor_ = editor;
        refusedText_ = typed;
        refusedCell_ = index;
        QTimer::singleShot(0, this, [this] { refusedEditor_ = nullptr; });
        return;
    }
    model->setData(index, QString::fromStdString(*checked), Qt::EditRole);
    emit stored(index);
}

QPersistentModelIndex CheckedCellDelegate::RefusedCell(const QWidget* editor) const {
    return editor != nullptr && refusedEditor_ == editor ? refusedCell_ : QPersistentModelIndex();
}

}  // namespace orrinvale
