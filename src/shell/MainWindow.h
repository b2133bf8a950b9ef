// The main window: the action table, the tape, the alphabet panel, menus, tool bars, speed control
// and status bar, and the command table wired to the document commands.
#pragma once

#include <QMainWindow>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "documents/DocumentViews.h"
#include "documents/Documents.h"
#include "shell/DialogPrompts.h"

class QLabel;
class QMenu;
class QSlider;
class QToolBar;
class QTreeWidget;

namespace orrinvale {

class GridView;
class LinkLabel;

class MainWindow final : public QMainWindow, private DocumentViews {
    Q_OBJECT

public:
    // samplesFolder: where open dialogs start and where the first start finds the sample program.
    explicit MainWindow(const std::string& samplesFolder, QWidget* parent = nullptr);
    ~MainWindow() override;

    // A command or plain menu item by its name ("actStart", "miExit"), or null.
    QAction* Action(std::string_view name) const;
    Documents& Docs() { return *documents_; }
    GridView& Table() { return *table_; }
    GridView& Tape() { return *tape_; }
    // True while a run exists: the editing commands are off exactly then.
    bool RunExists() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreatePanels();
    void ConnectDocumentCommands();
    void Connect(std::string_view name, void (Documents::*command)());
    void Connect(std::string_view name, bool (Documents::*save)(bool), bool askName);
    QMenu* BuildMenu(QMenu* menu, std::span<const std::string_view> items);
    void ShowHelp();

    // DocumentViews
    void SetAlgorithmTitle(const std::string& caption) override;
    void SetTapeTitle(const std::string& caption) override;
    void SetProgramTitle(const std::string& caption) override;
    void ShowAlphabet(const std::vector<AlphabetEntry>& entries) override;
    void SetBlankSymbolLabel(const std::string& text) override;
    bool WindowVisible() const override { return isVisible(); }

    std::map<std::string, QAction*, std::less<>> actions_;
    std::vector<QToolBar*> toolBars_;
    std::map<std::string, QMenu*, std::less<>> contextMenus_;
    GridView* table_ = nullptr;
    GridView* tape_ = nullptr;
    QLabel* algorithmHeader_ = nullptr;
    QLabel* tapeHeader_ = nullptr;
    QTreeWidget* alphabet_ = nullptr;
    QLabel* blankSymbol_ = nullptr;
    LinkLabel* changeBlankSymbol_ = nullptr;
    QSlider* speed_ = nullptr;
    QLabel* stepPanel_ = nullptr;
    DialogPrompts prompts_;
    std::unique_ptr<Documents> documents_;
};

}  // namespace orrinvale
