#include "shell/HelpWindow.h"

#include <QFile>
#include <QProcess>
#include <QShortcut>

#include <optional>

#include "engine/Messages.h"
#include "ui/QtText.h"

namespace orrinvale {

HelpWindow::HelpWindow(QWidget* owner) : QTextBrowser(owner) {
    setWindowFlag(Qt::Window);
    setObjectName("fmHelp");
    setWindowTitle(ToQString(Msg::HelpWindowTitle));
    setOpenExternalLinks(true);
    QFile source(":/help/orrinvale.md");
    if (source.open(QIODevice::ReadOnly)) setMarkdown(QString::fromUtf8(source.readAll()));
    resize(720, 640);
    // Closes as a reader's window does.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
}

std::optional<bool> PdfViewerKnown() {
    QProcess query;
    query.start("xdg-mime", {"query", "default", "application/pdf"});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return std::nullopt;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace orrinvale
