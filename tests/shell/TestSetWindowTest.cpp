#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "running/TestSetWindow.h"
#include "shell/MainWindow.h"
#include "ui/GridView.h"
#include "support/FakePrompts.h"
#include "support/ModalScript.h"
#include "support/ProcessUntil.h"
#include "support/TempDir.h"

namespace orrinvale {
namespace {

class TestSetWindowTest : public ::testing::Test {
protected:
    TestSetWindowTest() {
        window_.Docs().LoadSampleProgram();
        window_.show();
        window_.Action("miTestSet")->trigger();
        const auto read = ReadTestSetFile(std::string(ORRINVALE_SAMPLES) + "/Math Addition.csv");
        EXPECT_TRUE(read.Set);
        tests().ShowRows(*read.Set);
    }
    TestSetWindow& tests() { return window_.Tests(); }
    QString Cell(int row, int column) { return tests().Table().item(row, column)->text(); }
    // Runs every row and waits for the verdicts.
    void RunAll() {
        bool finished = false;
        QObject::connect(&tests(), &TestSetWindow::finished, [&] { finished = true; });
        tests().findChild<QPushButton*>("btRunAll")->click();
        EXPECT_FALSE(tests().Table().isEnabled());  // no edits while the rows run
        ASSERT_TRUE(test::ProcessUntil([&] { return finished; }));
    }

    MainWindow window_{std::string(ORRINVALE_SAMPLES)};
};

TEST_F(TestSetWindowTest, RunAllJudgesEveryRowAgainstTheMainWindowsAlgorithm) {
    EXPECT_TRUE(tests().isVisible());
    EXPECT_EQ(tests().windowTitle(), "Test Set - Untitled");
    tests().Table().item(1, 2)->setText("1");  // a wrong expectation
    EXPECT_EQ(tests().windowTitle(), "Test Set - Untitled *");
    RunAll();
    EXPECT_EQ(tests().findChild<QLabel*>("laSummary")->text(), "23 of 24 passed");
    EXPECT_EQ(Cell(0, 6), "pass");
    EXPECT_EQ(Cell(1, 6), "fail");
    EXPECT_EQ(Cell(1, 11), "result 11, expected 1");
    EXPECT_EQ(Cell(0, 7), "4");  // steps
    EXPECT_TRUE(tests().Table().isEnabled());
    tests().resize(900, 420);
    QApplication::processEvents();
    tests().grab().save(QString(ORRINVALE_BUILD_DIR) + "/testset.png");

    // Sorted by verdict, the failing row comes first; the rows stay whole.
    tests().Table().sortItems(6);
    EXPECT_EQ(Cell(0, 6), "fail");
    EXPECT_EQ(Cell(0, 5), "0 + 2");

    // Exported as CSV, in the file's order whatever the view's: the test set's columns and the verdict's,
    // a line a row; it opens as the same test set.
    test::TempDir dir;
    ASSERT_TRUE(tests().ExportResults(dir / "results.csv"));
    const std::string exported = test::ReadAll(dir / "results.csv");
    EXPECT_TRUE(exported.starts_with("tape,head,result,outcome,max_steps,name,verdict,steps,end_outcome,end_result,"
                                     "end_head,why\r\n+1,0,1,final,10000,0 + 1,pass,4,final,1,1,\r\n"))
        << exported;
    EXPECT_EQ(std::count(exported.begin(), exported.end(), '\n'), 25);
    const auto reopened = ReadTestSetFile(dir / "results.csv");
    ASSERT_TRUE(reopened.Set) << reopened.Error;
    EXPECT_EQ(reopened.Set->Rows, tests().Rows().Set->Rows);
}

TEST_F(TestSetWindowTest, NumbersSortAsNumbersAndSaveKeepsTheFilesOrder) {
    const TestSet before = *tests().Rows().Set;
    RunAll();
    tests().Table().sortItems(7);  // steps
    std::vector<qulonglong> steps;
    for (int r = 0; r < tests().Table().rowCount(); ++r) steps.push_back(Cell(r, 7).toULongLong());
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_LT(steps.front(), 10u);
    EXPECT_GE(steps.back(), 10u);
    EXPECT_EQ(tests().Rows().Set->Rows, before.Rows);

    // Typed budgets too.
    tests().Table().sortItems(0);
    for (const auto& [row, budget] : {std::pair{0, "9"}, {1, "100"}, {2, "10"}})
        tests().Table().item(row, 4)->setText(budget);
    tests().Table().sortItems(4);
    EXPECT_EQ(Cell(0, 4), "9");
    EXPECT_EQ(Cell(1, 4), "10");
    EXPECT_EQ(Cell(2, 4), "100");
}

TEST_F(TestSetWindowTest, AVerdictGoesWithAnEditOfItsRowAndTheSummaryCountsTheRowsThatAreThere) {
    RunAll();
    auto* summary = tests().findChild<QLabel*>("laSummary");
    EXPECT_EQ(summary->text(), "24 of 24 passed");
    tests().Table().item(1, 2)->setText("1");
    EXPECT_EQ(tests().Table().item(1, 6), nullptr);
    EXPECT_EQ(summary->text(), "23 of 24 passed, 1 without a verdict");
    tests().Table().setCurrentCell(1, 0);
    tests().findChild<QPushButton*>("btDeleteRow")->click();
    EXPECT_EQ(summary->text(), "23 of 23 passed");
}

TEST_F(TestSetWindowTest, CtrlSSavesAndCtrlWCloses) {
    test::TempDir dir;
    const test::ModalScript script([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->selectFile(QString::fromStdString(dir / "tests.csv"));
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    tests().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tests(), test::kLongWaitMs));
    QTest::keyClick(&tests(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(ReadTestSetFile(dir / "tests.csv").Set);
    EXPECT_EQ(ReadTestSetFile(dir / "tests.csv").Set->Rows, tests().Rows().Set->Rows);
    tests().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tests(), test::kLongWaitMs));
    QTest::keyClick(&tests(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(tests().isVisible());
}

TEST_F(TestSetWindowTest, ADoubleClickEditsACellAndLoadTapeSendsTheRowToTheMainWindow) {
    QTableWidget& table = tests().Table();
    const QModelIndex first = table.model()->index(5, 0);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(first).center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(first).center());
    ASSERT_NE(qobject_cast<QLineEdit*>(table.indexWidget(first)), nullptr);
    EXPECT_FALSE(window_.Docs().Tape().Modified);
    QTest::keyClick(table.indexWidget(first), Qt::Key_Escape);

    const auto tapeText = [&] {
        std::string tape;
        for (int c = 0; c < window_.Tape().ColCount(); ++c) tape += window_.Tape().Cell(c, 0);
        return tape;
    };
    table.setCurrentCell(5, 0);
    tests().findChild<QPushButton*>("btLoadTape")->click();
    EXPECT_EQ(tapeText(), Cell(5, 0).toStdString());
    EXPECT_EQ(window_.Tape().Selection(), GridRect::Cell(0, 0));
    EXPECT_TRUE(window_.Docs().Tape().Modified);
    EXPECT_TRUE(window_.Docs().Tape().FileName.empty());

    // Enter on a row, and its row header double-clicked, do the same (after the Load Tape question).
    std::vector<std::string> asked;
    const auto script = test::ModalScript::Answering({QMessageBox::No, QMessageBox::No}, asked);
    table.setCurrentCell(7, 2);
    tests().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tests(), test::kLongWaitMs));
    table.setFocus();
    QTest::keyClick(&table, Qt::Key_Return);
    EXPECT_EQ(tapeText(), Cell(7, 0).toStdString());
    emit table.verticalHeader()->sectionDoubleClicked(9);
    EXPECT_EQ(tapeText(), Cell(9, 0).toStdString());
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(TestSetWindowTest, ATypedCellIsCheckedAsTheReaderChecksItAndEscapeClosesOnlyOutsideAnEdit) {
    QTableWidget& table = tests().Table();
    const QModelIndex head = table.model()->index(0, 1);
    table.setCurrentIndex(head);
    table.edit(head);
    auto* editor = qobject_cast<QLineEdit*>(table.indexWidget(head));
    ASSERT_NE(editor, nullptr);
    editor->setText("9");  // the row's tape "+1" has two cells
    std::vector<std::string> messages;
    {
        const auto script = test::ModalScript::Answering({QMessageBox::Ok}, messages);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(test::ProcessUntil([&] { return !messages.empty() && table.indexWidget(head) != nullptr; }));
    }
    EXPECT_EQ(messages, std::vector<std::string>{"Invalid test set: row 1, column head: the head is outside the tape."});
    EXPECT_EQ(Cell(0, 1), "0");
    editor = qobject_cast<QLineEdit*>(table.indexWidget(head));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "9");  // typed on
    EXPECT_FALSE(tests().Document().Modified());
    EXPECT_FALSE(window_.Docs().Tape().Modified);  // the Enter that ended the edit loaded no tape

    QTest::keyClick(editor, Qt::Key_Escape);  // ends the edit only
    EXPECT_TRUE(tests().isVisible());
    EXPECT_EQ(table.indexWidget(head), nullptr);
    QTest::keyClick(&table, Qt::Key_Escape);
    EXPECT_FALSE(tests().isVisible());
    EXPECT_EQ(tests().Table().rowCount(), 24);
}

TEST_F(TestSetWindowTest, VerdictsBelongToTheAlgorithmAsItIsAndRunsThatDidNotEndSayWhy) {
    tests().Table().item(2, 4)->setText("1");  // a budget too small
    RunAll();
    EXPECT_EQ(Cell(2, 6), "step limit");
    EXPECT_EQ(Cell(2, 8), "step limit");  // the outcome column: not "running"
    auto* summary = tests().findChild<QLabel*>("laSummary");
    EXPECT_EQ(summary->text(), "23 of 24 passed");

    window_.Docs().LoadAlgorithm(std::string(ORRINVALE_SAMPLES) + "/Binary Increment.alg");
    for (int r = 0; r < tests().Table().rowCount(); ++r) EXPECT_EQ(tests().Table().item(r, 6), nullptr);
    EXPECT_EQ(summary->text(), "The algorithm has changed since Run All: its verdicts are cleared.");
}

TEST(TestSetWindowHeader, ShowsEveryCaptionWholeInAnEmptyWindow) {
    test::FakePrompts prompts;
    TestSetWindow window(prompts, [] { return AlgorithmData{}; }, [](const TestRow&) {}, "");
    const QHeaderView& header = *window.Table().horizontalHeader();
    for (int c = 0; c < header.count() - 1; ++c)  // the last one stretches
        EXPECT_GE(header.sectionSize(c), header.sectionSizeHint(c)) << c;
}

TEST_F(TestSetWindowTest, AnAddedRowIsAnUnsavedChangeThatNewAsksAbout) {
    tests().findChild<QPushButton*>("btAddRow")->click();
    EXPECT_EQ(tests().Table().rowCount(), 25);
    EXPECT_TRUE(tests().Document().Modified());
    EXPECT_EQ(tests().Rows().Set->Rows.back().Tape, "");  // an empty row: one blank cell
    std::vector<std::string> asked;
    {
        const auto script = test::ModalScript::Answering({QMessageBox::No}, asked);
        tests().findChild<QPushButton*>("btNew")->click();
    }
    EXPECT_EQ(asked, std::vector<std::string>{"The test set was modified. Do you want to save changes?"});
    EXPECT_EQ(tests().Table().rowCount(), 0);
    EXPECT_FALSE(tests().Document().Modified());
}

TEST_F(TestSetWindowTest, RowsThatAreNoTestSetDoNotRun) {
    tests().Table().item(0, 1)->setText("x");
    std::vector<std::string> messages;
    {
        const auto script = test::ModalScript::Answering({QMessageBox::Ok}, messages);
        tests().RunAll();
    }
    EXPECT_EQ(messages, std::vector<std::string>{"Invalid test set: row 1, column head: not a whole number."});
    EXPECT_FALSE(tests().Running());
}

}  // namespace
}  // namespace orrinvale
