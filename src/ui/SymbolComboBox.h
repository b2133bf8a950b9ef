// A list of tape symbols to choose from. A typed character chooses that symbol exactly: Qt's own
// type-ahead ignores case, and "a" and "A" are two symbols.
#pragma once

#include <QComboBox>

namespace orrinvale {

class SymbolComboBox final : public QComboBox {
    Q_OBJECT

public:
    explicit SymbolComboBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The symbol typed as event's text, chosen in the list or in its open popup; false for a key that
    // types no symbol, which then does what it does in any list.
    bool ChooseTyped(const QKeyEvent& event);
};

}  // namespace orrinvale
