// Orrinvale: the desktop simulator of a one-tape Turing machine.
#include <QApplication>
#include <QDir>
#include <QIcon>

#include "shell/MainWindow.h"
#include "shell/Settings.h"

int main(int argc, char** argv) {
    using namespace orrinvale;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orrinvale");
    QApplication::setOrganizationName("Brindlework");
    QApplication::setWindowIcon(QIcon(":/icons/orrinvale.svg"));
    // The Reports window may outlive the main window by a moment; closing the main window ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    const std::string iniFileName = GetIniFileName(QDir::currentPath().toStdString(),
                                                   QApplication::applicationFilePath().toStdString(),
                                                   UserConfigFolder());
    const bool isFirstRun = LoadFirstRun(iniFileName);

    const QString samples = QDir(QApplication::applicationDirPath()).filePath("Samples");
    MainWindow window(samples.toStdString(), iniFileName);
    if (isFirstRun) {
        // Stored at once, found or not: the samples are offered on the very first start only.
        SaveFirstRun(iniFileName, false);
        window.Docs().LoadSampleProgram();
    }
    window.ShowAtStart();
    const int status = QApplication::exec();
    window.SavePrefs();
    return status;
}
