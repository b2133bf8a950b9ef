/*
 * Drives the help window and the dialogs as a user would, with real widgets on a screen. The tests
 * cover closing by keyboard, room for captions and texts, and choosing a symbol by typing it.
 * Sizes and key presses mean something only once a window is shown, so each test shows its widgets
 * before it checks them.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <memory>

#include "editing/EditDialogs.h"
#include "running/QuickModeDialog.h"
#include "shell/AboutDialog.h"
#include "shell/HelpWindow.h"
#include "support/ProcessUntil.h"

namespace orrinvale {
namespace {

TEST(HelpWindow, EscapeAndCtrlWCloseIt) {
    // Each key gets a fresh window, since the one before it has already been closed.
    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL, Qt::Key_W)}) {
        HelpWindow help(nullptr);
        help.show();
        help.activateWindow();
        // The key is sent only once the window is active; if that never happens, the test stops
        // here instead of blaming the key handling.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&help, test::kLongWaitMs));
        QTest::keyClick(&help, keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(help.isVisible());
    }
}

TEST(Dialogs, ShowTheirCaptionsAndTextsWhole) {
    std::unique_ptr<QDialog> dialogs[] = {
        std::make_unique<AddRowDialog>(nullptr),
        std::make_unique<AddColumnDialog>(nullptr, "01"),
        std::make_unique<ChangeBlankSymbolDialog>(nullptr, "_01"),
        std::make_unique<AddCellsDialog>(nullptr, "_01"),
        std::make_unique<QuickModeDialog>(nullptr),
        std::make_unique<AboutDialog>(nullptr),
    };
    for (const auto& dialog : dialogs) {
        dialog->show();
        // Pending show and layout events are handled first, so the widths measured below are the
        // ones on screen.
        QApplication::processEvents();
        const QString title = dialog->windowTitle();
        QFont bold = dialog->font();
        bold.setBold(true);
        // The caption in a bold title bar, beside an icon and three buttons of 20 pixels or more.
        EXPECT_GE(dialog->width(), QFontMetrics(bold).horizontalAdvance(title) + 4 * 20) << title.toStdString();
        for (const QWidget* text : dialog->findChildren<QWidget*>()) {
            if (qobject_cast<const QLabel*>(text) == nullptr && qobject_cast<const QAbstractButton*>(text) == nullptr)
                continue;
            // A wrapping label may be narrower than its size hint, because it breaks its text into
            // more lines.
            if (qobject_cast<const QLabel*>(text) != nullptr && static_cast<const QLabel*>(text)->wordWrap()) continue;
            EXPECT_GE(text->width(), text->sizeHint().width())
                << title.toStdString() << ": " << text->objectName().toStdString();
        }
        dialog->hide();
    }
}

TEST(Dialogs, ATypedSymbolChoosesThatSymbolExactly) {
    AddColumnDialog dialog(nullptr, "AaBb");
    dialog.show();
    auto* list = dialog.findChild<QComboBox*>("cmbSymbol");
    ASSERT_NE(list, nullptr);
    // The order matters, as each key starts from the choice the last one left. No item matches
    // 'c', so 'B' from the step before must stay. The keys also come without a pause, so a search
    // that joined them into "ba" would fail.
    for (const auto& [key, symbol] : {std::pair{'b', 'b'}, std::pair{'a', 'a'}, std::pair{'B', 'B'}, std::pair{'c', 'B'}}) {
        QTest::keyClicks(list, QString(QChar(key)));
        EXPECT_EQ(dialog.Chosen().Symbol, symbol) << key;
    }
    // The same in the open list.
    list->showPopup();
    // The list opens on 'B', so a search that ignores case could stay there; Return then takes the
    // highlighted item.
    QTest::keyClicks(list->view(), "b");
    QTest::keyClick(list->view(), Qt::Key_Return);
    EXPECT_EQ(dialog.Chosen().Symbol, 'b');
}

}  // namespace
}  // namespace orrinvale
