// The save dialog of an export, and its error: shared by the windows that export pictures and tables.
#pragma once

#include <QString>

#include <string>

class QWidget;

namespace orrinvale {

// The path chosen, with the chosen filter's first extension when the name has none; empty when
// cancelled, or when the name ends in an extension none of the filters has (after saying so).
// filters: "SVG picture (*.svg);;PNG picture (*.png)". The dialog opens in the folder of the last
// export (at first, the document's) with the document's name and the first filter's extension;
// documentPath: the algorithm's file, empty while untitled.
QString AskExportPath(QWidget* owner, const QString& caption, const QString& filters,
                      const std::string& documentPath);
// "Cannot write to the file...", in an error box owned by owner.
void ShowExportError(QWidget* owner);

}  // namespace orrinvale
