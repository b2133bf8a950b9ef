// Orrinvale: the desktop simulator of a one-tape Turing machine.
#include <QApplication>
#include <QDir>
#include <QIcon>

#include "shell/MainWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orrinvale");
    QApplication::setOrganizationName("Brindlework");
    QApplication::setWindowIcon(QIcon(":/icons/orrinvale.svg"));

    const QString samples = QDir(QApplication::applicationDirPath()).filePath("Samples");
    orrinvale::MainWindow window(samples.toStdString());
    // Until settings are kept, every start counts as the first.
    window.Docs().LoadSampleProgram();
    window.show();
    return QApplication::exec();
}
