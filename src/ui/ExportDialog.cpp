#include "ui/ExportDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include "engine/Messages.h"
#include "ui/QtText.h"

namespace orrinvale {

namespace {

// The first extension of a filter: "png" of "PNG picture (*.png)".
QString ExtensionOf(const QString& filter) {
    return filter.section("*.", 1, 1).section(QRegularExpression("[ )]"), 0, 0);
}

// Where the last export went, for the next one in this session.
QString& LastExportFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString AskExportPath(QWidget* owner, const QString& caption, const QString& filters,
                      const std::string& documentPath) {
    const QFileInfo document(QString::fromStdString(documentPath));
    const QString folder = !LastExportFolder().isEmpty() ? LastExportFolder()
                           : documentPath.empty()        ? QString()
                                                         : document.absolutePath();
    const QString name = documentPath.empty() ? ToQString(Msg::Untitled) : document.completeBaseName();
    const QString preset = QDir(folder).filePath(name + "." + ExtensionOf(filters.section(";;", 0, 0)));
    QString filter;
    QString path = QFileDialog::getSaveFileName(owner, caption, preset, filters, &filter);
    if (path.isEmpty()) return path;
    LastExportFolder() = QFileInfo(path).absolutePath();
    if (QFileInfo(path).suffix().isEmpty()) path += "." + ExtensionOf(filter);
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
