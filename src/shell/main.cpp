// Orrinvale: the desktop simulator of a one-tape Turing machine.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QTimer>

#include "shell/MainWindow.h"
#include "Version.h"
#include "shell/Settings.h"

int main(int argc, char** argv) {
    using namespace orrinvale;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orrinvale");
    QApplication::setOrganizationName("Brindlework");
    QApplication::setApplicationVersion(ORRINVALE_VERSION_FULL);
    QApplication::setWindowIcon(QIcon(":/icons/orrinvale.svg"));
    // The Reports window may outlive the main window by a moment; closing the main window ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription("Orrinvale, a simulator of a one-tape Turing machine.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("file", "A program (.kpx), algorithm (.alg) or tape (.tap) file to open.", "[file]");
    parser.process(app);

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
    // Opened once the windows are up, as a file dropped on the window is.
    if (const QStringList files = parser.positionalArguments(); !files.isEmpty())
        QTimer::singleShot(0, &window, [&window, files] { window.OpenFiles(files); });
    const int status = QApplication::exec();
    window.SavePrefs();
    return status;
}
