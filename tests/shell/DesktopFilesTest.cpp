/*
 * Checks the two resource files that tie the program to a desktop. One test places the MIME
 * package in a temporary data directory and lets Qt classify files by name and by content; the
 * other reads the menu entry as plain text. Both spell out the same three type names, so a type
 * renamed in one resource must be renamed in the other.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMimeDatabase>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace orrinvale {
namespace {

namespace fs = std::filesystem;

// The file kinds as a desktop finds them once the package file is installed.
TEST(DesktopFiles, TheMimePackageKnowsTheThreeKindsByExtensionAndByFirstLine) {
    test::TempDir dir;
    fs::create_directories(dir.Path() / "mime/packages");
    fs::copy_file(ORRINVALE_RESOURCES "/orrinvale-mime.xml", dir.Path() / "mime/packages/orrinvale.xml");
    // Qt looks for packages under mime/packages in this directory, so the copy and the variable
    // both come before the database is asked anything.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir.Path().string()));
    const QMimeDatabase mime;
    const struct {
        const char* name;
        const char* firstLine;
        const char* type;
    } kinds[] = {
        {"Add.kpx", "KPXPrg", "application/x-orrinvale-program"},
        {"Add.ALG", "KPXAlg", "application/x-orrinvale-algorithm"},
        {"Input.tap", "KPXTap", "application/x-orrinvale-tape"},
    };
    for (const auto& kind : kinds) {
        // Only the name is matched here, so the file need not exist; Add.ALG also proves that the
        // case of the extension does not matter.
        EXPECT_EQ(mime.mimeTypeForFile(kind.name, QMimeDatabase::MatchExtension).name(), kind.type) << kind.name;
        const std::string unnamed = dir.Write(std::string("no-extension-") + kind.firstLine,
                                              std::string(kind.firstLine) + "\r\n1\r\n");
        EXPECT_EQ(mime.mimeTypeForFile(QString::fromStdString(unnamed), QMimeDatabase::MatchContent).name(), kind.type)
            << kind.firstLine;
    }
}

TEST(DesktopFiles, TheMenuEntryPassesAFileAndOpensTheThreeKinds) {
    std::ifstream in(ORRINVALE_RESOURCES "/orrinvale.desktop");
    std::ostringstream text;
    text << in.rdbuf();
    // The line breaks on both sides make this a whole-line match, so an added argument fails. A
    // file that cannot be opened leaves the text empty and fails too.
    EXPECT_NE(text.str().find("\nExec=orrinvale %f\n"), std::string::npos);
    EXPECT_NE(text.str().find("\nMimeType=application/x-orrinvale-program;application/x-orrinvale-algorithm;"
                              "application/x-orrinvale-tape;\n"),
              std::string::npos);
}

}  // namespace
}  // namespace orrinvale
