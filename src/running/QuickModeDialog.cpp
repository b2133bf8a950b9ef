#include "running/QuickModeDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

#include "ui/DialogSize.h"

namespace orrinvale {

QuickModeDialog::QuickModeDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("fmRunInQuickMode");
    setWindowTitle("Run in Quick Mode");
    stepCount_ = new QSpinBox(this);
    stepCount_->setObjectName("sedMaxStepCount");
    stepCount_->setRange(1, std::numeric_limits<std::int32_t>::max());
    stepCount_->setValue(1000);
    stepCount_->setGroupSeparatorShown(false);
    auto* label = new QLabel("&Maximal step count:", this);
    label->setObjectName("laMaxStepCount");
    label->setBuddy(stepCount_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("btOK");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("btCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(stepCount_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    FixDialogSize(*this, {257, 75});
}

std::int32_t QuickModeDialog::MaxStepCount() const {
    // A text that is not a whole number in range counts as 1.
    return stepCount_->hasAcceptableInput() ? stepCount_->value() : 1;
}

}  // namespace orrinvale
