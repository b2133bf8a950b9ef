// A refused typed cell, left in every way a user leaves a cell: one warning, the editor stays on its
// cell with the typed text, no other cell changes, and Escape then gives the cell back as it was.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>

#include "running/ReportsWindow.h"
#include "running/TestSetWindow.h"
#include "shell/MainWindow.h"
#include "ui/GridView.h"
#include "support/ModalScript.h"
#include "support/ProcessUntil.h"

namespace orrinvale {
namespace {

enum class Surface { Table, Tape, TestTape, TestHead, TestResult, TestOutcome, TestMaxSteps };
enum class Gesture { Tab, ShiftTab, Enter, OtherCell, OtherWindow, CloseWindow };

struct Case {
    Surface surface;
    Gesture gesture;
};

struct Typing {
    int row;
    int column;
    QString text;
    std::string message;  // how the warning begins
};

Typing TypingFor(Surface surface) {
    switch (surface) {
        case Surface::Table: return {0, 0, "1 Q 1", "Invalid input format. Please type-in an instruction"};
        case Surface::Tape: return {0, 1, "xy", "Invalid input format. Please use only allowed symbols"};
        case Surface::TestTape: return {0, 0, "1&1", "Invalid test set: row 1, column tape"};
        case Surface::TestHead: return {0, 1, "x", "Invalid test set: row 1, column head"};
        case Surface::TestResult: return {0, 2, "&", "Invalid test set: row 1, column result"};
        case Surface::TestOutcome: return {0, 3, "maybe", "Invalid test set: row 1, column outcome"};
        case Surface::TestMaxSteps: return {0, 4, "0", "Invalid test set: row 1, column max_steps"};
    }
    return {};
}

class RefusedEditTest : public ::testing::TestWithParam<Case> {
protected:
    RefusedEditTest() {
        window_.Docs().LoadSampleProgram();
        window_.show();
        if (OnTestSet()) {
            window_.Action("miTestSet")->trigger();
            const auto read = ReadTestSetFile(std::string(ORRINVALE_SAMPLES) + "/Math Addition.csv");
            EXPECT_TRUE(read.Set);
            window_.Tests().ShowRows(*read.Set);
        }
        Window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window(), test::kLongWaitMs));
    }

    bool OnTestSet() const { return GetParam().surface >= Surface::TestTape; }
    QWidget* Window() { return OnTestSet() ? static_cast<QWidget*>(&window_.Tests()) : &window_; }
    QAbstractItemView& View() {
        switch (GetParam().surface) {
            case Surface::Table: return window_.Table();
            case Surface::Tape: return window_.Tape();
            default: return window_.Tests().Table();
        }
    }
    QStringList Cells() {
        QStringList texts;
        const QAbstractItemModel& model = *View().model();
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c) texts << model.index(r, c).data().toString();
        return texts;
    }
    QLineEdit* EditorOn(const QModelIndex& index) { return qobject_cast<QLineEdit*>(View().indexWidget(index)); }

    MainWindow window_{std::string(ORRINVALE_SAMPLES)};
};

TEST_P(RefusedEditTest, ShowsOneWarningAndKeepsTheEditorUntilEscape) {
    const Typing typing = TypingFor(GetParam().surface);
    QAbstractItemView& view = View();
    const QModelIndex cell = view.model()->index(typing.row, typing.column);
    const QStringList before = Cells();
    view.setFocus();
    view.setCurrentIndex(cell);
    view.edit(cell);
    QLineEdit* editor = EditorOn(cell);
    ASSERT_NE(editor, nullptr);
    editor->setText(typing.text);

    std::vector<std::string> messages;
    {
        const auto script = test::ModalScript::Answering({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok}, messages);
        switch (GetParam().gesture) {
            case Gesture::Tab: QTest::keyClick(editor, Qt::Key_Tab); break;
            case Gesture::ShiftTab: QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier); break;
            case Gesture::Enter: QTest::keyClick(editor, Qt::Key_Return); break;
            case Gesture::OtherCell: {
                const bool tape = GetParam().surface == Surface::Tape;
                const QModelIndex other = view.model()->index(typing.row + (tape ? 0 : 1), typing.column + (tape ? 1 : 0));
                QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(other).center());
                break;
            }
            case Gesture::OtherWindow: {
                QWidget* other = OnTestSet() ? static_cast<QWidget*>(&window_) : &window_.Reports();
                other->show();
                other->activateWindow();
                break;
            }
            case Gesture::CloseWindow: Window()->close(); break;
        }
        ASSERT_TRUE(test::ProcessUntil([&] {
            return !messages.empty() && QApplication::activeModalWidget() == nullptr && view.currentIndex() == cell &&
                   QApplication::focusWidget() == EditorOn(cell);
        }));
        // A refusal that does not let go shows its warning again at once; give it the chance.
        test::ProcessUntil([&] { return messages.size() > 1; }, 100);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(typing.message, 0), 0u) << messages[0];
    editor = EditorOn(cell);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), typing.text);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Cells(), before);

    QTest::keyClick(editor, Qt::Key_Escape);
    ASSERT_TRUE(test::ProcessUntil([&] { return EditorOn(cell) == nullptr; }));
    EXPECT_EQ(Cells(), before);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_FALSE(window_.Docs().Algorithm().Modified);
    EXPECT_FALSE(window_.Docs().Tape().Modified);
    EXPECT_FALSE(window_.Tests().Document().Modified());
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Surface s : {Surface::Table, Surface::Tape, Surface::TestTape, Surface::TestHead, Surface::TestResult,
                            Surface::TestOutcome, Surface::TestMaxSteps})
        for (const Gesture g : {Gesture::Tab, Gesture::ShiftTab, Gesture::Enter, Gesture::OtherCell,
                                Gesture::OtherWindow, Gesture::CloseWindow})
            cases.push_back({s, g});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const surfaces[] = {"Table", "Tape", "TestTape", "TestHead", "TestResult", "TestOutcome",
                                           "TestMaxSteps"};
    static const char* const gestures[] = {"Tab", "ShiftTab", "Enter", "OtherCell", "OtherWindow", "CloseWindow"};
    return std::string(surfaces[static_cast<int>(info.param.surface)]) + "_" +
           gestures[static_cast<int>(info.param.gesture)];
}

INSTANTIATE_TEST_SUITE_P(EveryGridAndWayOut, RefusedEditTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace orrinvale
