// "Position: " with a rule and two options, before or after the selected one; a double click on
// either option chooses it and confirms the dialog.
#pragma once

#include <QWidget>

#include "documents/Prompts.h"

class QRadioButton;

namespace orrinvale {

class PositionChoice final : public QWidget {
    Q_OBJECT

public:
    // The "after" option is chosen to begin with.
    PositionChoice(const QString& beforeText, const QString& afterText, const QString& beforeName,
                   const QString& afterName, QWidget* parent);
    Side Chosen() const;

signals:
    void confirmed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRadioButton* before_;
    QRadioButton* after_;
};

}  // namespace orrinvale
