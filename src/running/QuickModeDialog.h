// The quick-mode step-count dialog: a whole number from 1 to 2147483647, 1000 to begin with.
#pragma once

#include <QDialog>

#include <cstdint>

class QSpinBox;

namespace orrinvale {

class QuickModeDialog final : public QDialog {
    Q_OBJECT

public:
    explicit QuickModeDialog(QWidget* owner);
    std::int32_t MaxStepCount() const;
    QSpinBox* StepCountBox() const { return stepCount_; }

private:
    QSpinBox* stepCount_;
};

}  // namespace orrinvale
