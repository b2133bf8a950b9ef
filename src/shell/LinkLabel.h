// A label that reads as a link: blue, a hand cursor, red while the mouse is over it; a click emits clicked.
#pragma once

#include <QLabel>

namespace orrinvale {

class LinkLabel final : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetColor(const QColor& color);
};

}  // namespace orrinvale
