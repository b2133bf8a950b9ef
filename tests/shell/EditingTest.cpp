/*
 * Tests editing through the main window, with key presses, clicks and menu actions instead of
 * direct calls to the document. The fixture loads the sample program and shows the window, and the
 * tests then compare cell texts, the Modified flag, the state of the actions and the clipboard.
 * Single-step runs are started and stopped in between to check that undo and the head marker come
 * back as they were.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "shell/MainWindow.h"
#include "ui/GridView.h"

namespace orrinvale {
namespace {

class EditingTest : public ::testing::Test {
protected:
    // The sample is loaded before the window is shown, and the events are handled so that the
    // first key press finds a window that is already set up.
    EditingTest() {
        window_.Docs().LoadSampleProgram();
        window_.show();
        window_.activateWindow();
        QApplication::processEvents();
    }

    // Types text into the table's cell (col, row) and ends with Enter; message boxes met on the way
    // are answered with OK and their texts kept.
    void TypeIntoCell(int col, int row, const QString& text) {
        GridView& table = window_.Table();
        table.setFocus();
        // Callers count cells from 1 and the model counts from 0, so cell (2, 2) is model index
        // (1, 1). The text must hold at least one character, as its first one opens the editor.
        table.setCurrentIndex(table.model()->index(row - 1, col - 1));
        // A message box runs its own event loop inside the key press that raised it, so the code
        // below cannot answer it. The timer still fires in that loop, and without it the test
        // would hang.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages_ << box->text();
                box->accept();
            }
        });
        watcher.start(10);
        QTest::keyClick(&table, text.at(0).toLatin1());  // typing starts the editor
        // The first key has moved the focus to the editor, so the rest goes to the focused widget
        // and not to the table.
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Work queued by the Return key gets its turn while the watcher still lives, so a box
        // raised late is answered as well.
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
    }

    MainWindow window_{std::string(ORRINVALE_SAMPLES)};
    QStringList messages_;
};

TEST_F(EditingTest, ATypedInstructionIsStoredInCanonicalForm) {
    // Surplus blanks, a small letter and a leading zero all go: the cell ends up as "1 R 1".
    TypeIntoCell(2, 2, "  1   r  01 ");
    EXPECT_EQ(window_.Table().Cell(2, 2), "1 R 1");
    EXPECT_TRUE(messages_.isEmpty());
    EXPECT_TRUE(window_.Docs().Algorithm().Modified);
}

TEST_F(EditingTest, EditUndoAndRedoTakeATypedCellBackAndAgain) {
    EXPECT_FALSE(window_.Action("miUndo")->isEnabled());
    TypeIntoCell(2, 2, "1 r 1");
    EXPECT_EQ(window_.Action("miUndo")->text(), "&Undo Typing");
    QTest::keyClick(&window_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window_.Table().Cell(2, 2), "");
    // Undoing the only change brings back the loaded state, so the document no longer counts as
    // modified.
    EXPECT_FALSE(window_.Docs().Algorithm().Modified);
    EXPECT_EQ(window_.Action("miRedo")->text(), "&Redo Typing");
    QTest::keyClick(&window_, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window_.Table().Cell(2, 2), "1 R 1");
    EXPECT_TRUE(window_.Docs().Algorithm().Modified);

    window_.Action("actSingleStepMode")->trigger();  // runs never change the documents
    EXPECT_FALSE(window_.Action("miUndo")->isEnabled());
    // The undo history outlives the run, so the typed cell can be taken back again once it stops.
    window_.Action("actStop")->trigger();
    EXPECT_TRUE(window_.Action("miUndo")->isEnabled());
}

TEST_F(EditingTest, TheClipboardCommandsActOnTheFocusedGrid) {
    window_.Tape().setFocus();
    // Three neighbouring cells of one row are copied, with tabs between them and a line break at
    // the end.
    window_.Tape().SetSelection({0, 0, 2, 0});
    window_.Action("miCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t1\t1\n");
    window_.Tape().SetSelection(GridRect::Cell(5, 0));
    window_.Action("miPaste")->trigger();
    // Three cells pasted from column 5 fill columns 5, 6 and 7, and the tape must then have 8
    // columns.
    EXPECT_EQ(window_.Tape().ColCount(), 8);
    EXPECT_EQ(window_.Action("miUndo")->text(), "&Undo Paste");
    window_.Table().setFocus();
    window_.Table().SetSelection(GridRect::Cell(1, 1));
    window_.Action("miCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "1 R 1\n");
}

TEST_F(EditingTest, ARefusedInstructionShowsItsMessageOnceAndKeepsTheTypedText) {
    TypeIntoCell(2, 2, "1R");
    // A second box for the same text would make this 2. The test stops on a wrong count, since the
    // next line reads the first message.
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith("Invalid input format. Please type-in an instruction"));
    EXPECT_EQ(window_.Table().Cell(2, 2), "");
    // The open editor is a child of the viewport, so finding exactly one shows that the refusal
    // did not close it.
    const auto editors = window_.Table().viewport()->findChildren<QLineEdit*>();
    ASSERT_EQ(editors.size(), 1);
    const QLineEdit* editor = editors.front();
    EXPECT_EQ(editor->text(), "1R");
    EXPECT_EQ(window_.focusWidget(), editor);  // the window gives it the keys once it is active again
    EXPECT_FALSE(window_.Docs().Algorithm().Modified);
}

TEST_F(EditingTest, AMarkerAboveTheTapeShowsTheHeadsCellWhereverTheSelectionGoes) {
    GridView& tape = window_.Tape();
    // Gathers every column with a header text, so that a missing marker or a second one fails the
    // comparison as well.
    const auto marked = [&tape] {
        std::vector<int> columns;
        for (int c = 0; c < tape.ColCount(); ++c)
            if (!tape.model()->headerData(c, Qt::Horizontal).toString().isEmpty()) columns.push_back(c);
        return columns;
    };
    EXPECT_TRUE(tape.horizontalHeader()->isVisible());
    EXPECT_EQ(marked(), std::vector<int>{tape.Selection().Left});
    QTest::mouseClick(tape.viewport(), Qt::LeftButton, {}, tape.visualRect(tape.model()->index(0, 3)).center());
    EXPECT_EQ(marked(), std::vector<int>{3});
    window_.Action("actSingleStepMode")->trigger();  // a run moves the head, and the marker with it
    window_.Action("actMakeStep")->trigger();
    window_.Action("actMakeStep")->trigger();
    // The column reached after two steps depends on the program, so the marker is compared with
    // the selection and not with a fixed number.
    EXPECT_EQ(marked(), std::vector<int>{tape.Selection().Left});
    window_.Action("actStop")->trigger();
    // Stopping puts the marker back on column 3, where the click had set it before the run.
    EXPECT_EQ(marked(), std::vector<int>{3});
}

}  // namespace
}  // namespace orrinvale
