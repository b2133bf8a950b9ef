#include "running/RunToDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <charconv>
#include <string>

#include "ui/DialogSize.h"

namespace orrinvale {

RunToDialog::RunToDialog(QWidget* owner, std::uint64_t nextStep, int states) : QDialog(owner) {
    setObjectName("fmRunTo");
    setWindowTitle("Run To");
    toStep_ = new QRadioButton("Pause before &step:", this);
    toState_ = new QRadioButton("Pause when the run comes into s&tate:", this);
    toStep_->setChecked(true);
    step_ = new QLineEdit(QString::number(nextStep + 1), this);
    step_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{1,20}"), step_));
    state_ = new QSpinBox(this);
    state_->setRange(1, std::max(states, 1));
    state_->setEnabled(false);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(toState_, &QRadioButton::toggled, this, [this](bool toState) {
        state_->setEnabled(toState);
        step_->setEnabled(!toState);
        (toState ? static_cast<QWidget*>(state_) : step_)->setFocus();
        UpdateOk();
    });
    connect(step_, &QLineEdit::textChanged, this, &RunToDialog::UpdateOk);
    // A table without states has no state to run to.
    toState_->setEnabled(states > 0);

    auto* grid = new QGridLayout;
    grid->addWidget(toStep_, 0, 0);
    grid->addWidget(step_, 0, 1);
    grid->addWidget(toState_, 1, 0);
    grid->addWidget(state_, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    FixDialogSize(*this);
    step_->selectAll();
    step_->setFocus();
}

bool RunToDialog::ToState() const { return toState_->isChecked(); }

std::optional<std::uint64_t> RunToDialog::Step() const {
    const std::string text = step_->text().toStdString();
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value == 0) return std::nullopt;
    return value;
}

int RunToDialog::State() const { return state_->value(); }

void RunToDialog::UpdateOk() { ok_->setEnabled(ToState() || Step().has_value()); }

}  // namespace orrinvale
