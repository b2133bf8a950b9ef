// Answers the modal windows of a GUI test as they open: a timer hands each new one to a handler.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace orrinvale::test {

class ModalScript final {
public:
    // handler gets every modal window once, while it is the active one; it answers it or leaves it open.
    explicit ModalScript(std::function<void(QWidget*)> handler) : handler_(std::move(handler)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == last_.data()) return;
            last_ = modal;
            if (modal != nullptr) handler_(modal);
        });
        timer_.start(5);
    }

    // Answers message boxes with the buttons given, in turn, and keeps their texts.
    static ModalScript Answering(std::vector<QMessageBox::StandardButton> buttons, std::vector<std::string>& texts) {
        return ModalScript([buttons = std::move(buttons), &texts, next = std::size_t{0}](QWidget* modal) mutable {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr || next == buttons.size()) return;
            texts.push_back(box->text().toStdString());
            box->button(buttons[next++])->click();
        });
    }

private:
    std::function<void(QWidget*)> handler_;
    QTimer timer_;
    QPointer<QWidget> last_;  // null again once that window is gone
};

}  // namespace orrinvale::test
