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
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += "." + filter.section("*.", 1, 1).section(QRegularExpression("[ )]"), 0, 0);
    return path;
}

void ShowExportError(QWidget* owner) { QMessageBox::critical(owner, "Error", ToQString(Msg::CannotWriteFile)); }

}  // namespace orrinvale
