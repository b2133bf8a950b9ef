#include "running/ReportsWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "documents/FileIO.h"
#include "engine/Messages.h"
#include "shell/DialogPrompts.h"
#include "ui/QtText.h"

namespace orrinvale {

namespace {
// Lines gathered before the view takes them at once, even without a turn of the event loop.
constexpr std::size_t kBlockLines = 4096;
// The view lays out a line as a whole: a long tape's line is shown in pieces of this many characters,
// so that only the visible pieces cost anything. Lines() and the saved log keep it whole.
constexpr std::size_t kShownPiece = 8192;
// The window while Stay on Top is checked: sizeable and minimizable like a main window.
constexpr Qt::WindowFlags kOwnedFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
}

ReportsWindow::ReportsWindow(QWidget* mainWindow) : QWidget(nullptr, Qt::Window), mainWindow_(mainWindow) {
    setObjectName("fmReports");
    setWindowTitle("Reports");
    setWindowIcon(QIcon(":/icons/reports.svg"));
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName("memMain");
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    stayOnTop_ = new QCheckBox("Stay on &Top", this);
    stayOnTop_->setObjectName("cbStayOnTop");
    stayOnTop_->setStatusTip(ToQString(Msg::StayOnTopHint));
    clear_ = new QPushButton("&Clear", this);
    clear_->setObjectName("btClear");
    save_ = new QPushButton("&Save...", this);
    save_->setObjectName("btSave");
    auto* hide = new QPushButton("&Hide", this);
    hide->setObjectName("btHide");
    for (QPushButton* button : {clear_, save_, hide}) button->setFixedSize(75, 25);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(stayOnTop_);
    buttons->addStretch();
    buttons->addWidget(clear_);
    buttons->addSpacing(6);
    buttons->addWidget(save_);
    buttons->addSpacing(6);
    buttons->addWidget(hide);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 8);
    layout->setSpacing(8);
    layout->addWidget(memo_, 1);
    layout->addLayout(buttons);

    connect(clear_, &QPushButton::clicked, this, &ReportsWindow::ClearLog);
    connect(save_, &QPushButton::clicked, this, &ReportsWindow::Save);
    connect(hide, &QPushButton::clicked, this, &QWidget::close);
    connect(stayOnTop_, &QCheckBox::toggled, this, &ReportsWindow::SetStayOnTop);
    resize(485, 300);
}

void ReportsWindow::Append(std::string_view line) {
    lines_.emplace_back(line);
    if (lines_.size() - shown_ >= kBlockLines) {
        Flush();
    } else if (!flushPending_) {
        flushPending_ = true;
        QTimer::singleShot(0, this, &ReportsWindow::Flush);
    }
}

void ReportsWindow::Flush() {
    flushPending_ = false;
    if (shown_ == lines_.size()) return;
    QString block;
    for (std::size_t i = shown_; i < lines_.size(); ++i) {
        if (i > shown_) block += '\n';
        const std::string_view line = lines_[i];
        for (std::size_t at = 0; at < line.size(); at += kShownPiece) {
            if (at > 0) block += '\n';
            const std::string_view piece = line.substr(at, kShownPiece);
            block += QString::fromLatin1(piece.data(), static_cast<qsizetype>(piece.size()));
        }
    }
    shown_ = lines_.size();
    memo_->appendPlainText(block);
    memo_->verticalScrollBar()->setValue(memo_->verticalScrollBar()->maximum());
}

void ReportsWindow::ClearLog() {
    lines_.clear();
    shown_ = 0;
    memo_->clear();
    saveFileName_.clear();
}

bool ReportsWindow::StayOnTop() const { return stayOnTop_->isChecked(); }

void ReportsWindow::SetStayOnTop(bool stayOnTop) {
    if (stayOnTop_->isChecked() != stayOnTop) stayOnTop_->setChecked(stayOnTop);  // comes back here
    const bool owned = parentWidget() == mainWindow_;
    if (owned == stayOnTop) return;
    // A dialog-type window of the main window: window managers keep it above that window (and minimize it
    // with it), on X11 and Wayland alike; a plain window carries no such hint on X11, and a tool window
    // would take the main window's shortcuts and mnemonics along. Unowned, it is an independent window
    // again. The window system's window is made anew, as X11 would keep the hints of the old one.
    const bool wasVisible = isVisible();
    const QRect place = geometry();
    destroy();
    setParent(stayOnTop ? mainWindow_ : nullptr, stayOnTop ? kOwnedFlags : Qt::Window);
    setGeometry(place);
    if (wasVisible) show();
}

void ReportsWindow::EnableLogButtons(bool enabled) {
    clear_->setEnabled(enabled);
    save_->setEnabled(enabled);
}

void ReportsWindow::Save() {
    DialogPrompts prompts(this);
    const auto chosen = prompts.AskSaveFile(DocumentKind::Log, saveFileName_);
    if (!chosen) return;
    saveFileName_ = *chosen;
    SaveLog(*chosen);
}

bool ReportsWindow::SaveLog(const std::string& path) {
    AtomicFileWriter writer(path);
    for (const std::string& line : lines_) writer.Write(line + "\r\n");
    if (writer.Commit()) return true;
    DialogPrompts(this).ShowMessage(MessageKind::Error, Msg::CannotWriteFile);
    return false;
}

void ReportsWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

bool ReportsWindow::event(QEvent* event) {
    // This window has no status bar: its hints go to the main window's.
    if (event->type() == QEvent::StatusTip) {
        emit hint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QWidget::event(event);
}

}  // namespace orrinvale
