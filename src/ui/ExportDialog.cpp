#include "ui/ExportDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include "engine/Messages.h"
#include "ui/QtText.h"

namespace orrinvale {

QString AskExportPath(QWidget* owner, const QString& caption, const QString& filters) {
    QString filter;
    QString path = QFileDialog::getSaveFileName(owner, caption, QString(), filters, &filter);
    if (path.isEmpty()) return path;
    if (QFileInfo(path).suffix().isEmpty())
        path += "." + filter.section("*.", 1, 1).section(QRegularExpression("[ )]"), 0, 0);
    // The name's extension says what is written: one the export cannot write is refused, not guessed.
    QStringList known;
    for (const auto& match : QRegularExpression(R"(\*\.(\w+))").globalMatch(filters)) known << "." + match.captured(1);
    const QString extension = "." + QFileInfo(path).suffix().toLower();
    if (known.contains(extension)) return path;
    QMessageBox::warning(owner, caption,
                         ToQString(Msg::FormatMessage(Msg::ExportUnknownExtension,
                                                      {QFileInfo(path).fileName().toStdString(),
                                                       extension.toStdString(), known.join(", ").toStdString()})));
    return {};
}

void ShowExportError(QWidget* owner) { QMessageBox::critical(owner, "Error", ToQString(Msg::CannotWriteFile)); }

}  // namespace orrinvale
