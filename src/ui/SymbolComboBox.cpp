#include "ui/SymbolComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace orrinvale {

SymbolComboBox::SymbolComboBox(QWidget* parent) : QComboBox(parent) { view()->installEventFilter(this); }

bool SymbolComboBox::ChooseTyped(const QKeyEvent& event) {
    const QString text = event.text();
    // Space opens the list, and a shortcut's Alt or Ctrl is no symbol.
    if (text.size() != 1 || text[0] <= QChar(' ') || !text[0].isPrint() ||
        (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier)) != 0)
        return false;
    const int found = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (found < 0) return true;  // a symbol that is not in the list chooses nothing
    setCurrentIndex(found);
    if (view()->isVisible()) view()->setCurrentIndex(model()->index(found, modelColumn(), rootModelIndex()));
    return true;
}

void SymbolComboBox::keyPressEvent(QKeyEvent* event) {
    if (!ChooseTyped(*event)) QComboBox::keyPressEvent(event);
}

bool SymbolComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress && ChooseTyped(*static_cast<QKeyEvent*>(event)))
        return true;
    return QComboBox::eventFilter(watched, event);
}

}  // namespace orrinvale
