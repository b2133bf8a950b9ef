#include "editing/PositionChoice.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orrinvale {

PositionChoice::PositionChoice(const QString& beforeText, const QString& afterText, const QString& beforeName,
                               const QString& afterName, QWidget* parent)
    : QWidget(parent) {
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel("Position: ", this));
    heading->addWidget(rule, 1);

    before_ = new QRadioButton(beforeText, this);
    before_->setObjectName(beforeName);
    after_ = new QRadioButton(afterText, this);
    after_->setObjectName(afterName);
    after_->setChecked(true);
    before_->installEventFilter(this);
    after_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(heading);
    layout->addWidget(before_);
    layout->addWidget(after_);
}

Side PositionChoice::Chosen() const { return before_->isChecked() ? Side::Before : Side::After; }

bool PositionChoice::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && (watched == before_ || watched == after_)) {
        static_cast<QRadioButton*>(watched)->setChecked(true);
        emit confirmed();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace orrinvale
