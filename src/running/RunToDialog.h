// The Run To dialog: pause before a step number, or when the run comes into a state.
#pragma once

#include <QDialog>

#include <cstdint>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace orrinvale {

class RunToDialog final : public QDialog {
    Q_OBJECT

public:
    // nextStep: the step the run stands before; states: the table's last state.
    RunToDialog(QWidget* owner, std::uint64_t nextStep, int states);

    bool ToState() const;
    // The step typed, empty while the text is no whole number from 1 to 2^64 - 1.
    std::optional<std::uint64_t> Step() const;
    int State() const;

    QLineEdit* StepBox() const { return step_; }
    QSpinBox* StateBox() const { return state_; }
    QRadioButton* StateChoice() const { return toState_; }

private:
    void UpdateOk();

    QRadioButton* toStep_;
    QRadioButton* toState_;
    QLineEdit* step_;
    QSpinBox* state_;
    QPushButton* ok_;
};

}  // namespace orrinvale
