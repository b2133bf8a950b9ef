#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

#include "engine/TapeView.h"
#include "running/LogView.h"
#include "running/ReportsWindow.h"
#include "support/FakePrompts.h"
#include "support/TempDir.h"

namespace orrinvale {
namespace {

class LogViewTest : public ::testing::Test {
protected:
    LogViewTest() {
        lines_.Append(std::string_view("12/16/26 13:25:13: Beginning of program's execution"));
        lines_.Append(std::string("Symbols on the tape to the moment of ending program's work: ") + Tape());
        lines_.Append(std::string_view(""));
        lines_.Append(std::string_view("Rule usage stats:"));
        view_.resize(400, 200);
        view_.show();
        view_.LinesAdded();
    }
    // 150,000 cells, as a long run leaves them.
    static std::string Tape() {
        std::string tape;
        for (int i = 0; i < 150000; ++i) tape += i == 0 ? "1" : (i % 7 == 0 ? " 0" : " 1");
        return tape;
    }
    // Sends a press at a point of the viewport with a time stamp, as a window system would.
    void Press(const QPoint& at, quint64 timestamp, QEvent::Type type = QEvent::MouseButtonPress) {
        QMouseEvent press(type, at, view_.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        press.setTimestamp(timestamp);
        QApplication::sendEvent(view_.viewport(), &press);
    }

    LogLines lines_;
    LogView view_{lines_, nullptr};
};

TEST_F(LogViewTest, ALongLineIsOneLineOfTheViewAndCopiesWhole) {
    const QFontMetrics metrics(view_.font());
    const int rows = view_.viewport()->height() / metrics.lineSpacing();
    EXPECT_EQ(view_.verticalScrollBar()->maximum(), std::max(0, 4 - rows));
    EXPECT_GE(view_.horizontalScrollBar()->maximum(), static_cast<int>(lines_[1].size()) - 100);

    // A third click on the second line selects it whole.
    const QPoint second(20, metrics.lineSpacing() + 2);
    Press(second, 1000);
    Press(second, 1100, QEvent::MouseButtonDblClick);
    Press(second, 1200);
    QTest::keyClick(&view_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), lines_[1]);

    QTest::keyClick(&view_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view_, Qt::Key_C, Qt::ControlModifier);
    const QString all = QApplication::clipboard()->text();
    EXPECT_EQ(all.count('\n'), 3);
    EXPECT_TRUE(all.endsWith("\n\nRule usage stats:"));
}

TEST_F(LogViewTest, ASelectionReachesTheWindowsEdgeAndTheLongestLineScrollsToItsLastCharacter) {
    // The empty line 2 is selected through its end: selected to the right edge, as in a text editor.
    view_.Select({2, 0}, {3, 3});
    const int lineHeight = QFontMetrics(view_.font()).lineSpacing();
    const QImage selected = view_.viewport()->grab().toImage();
    EXPECT_EQ(selected.pixelColor(selected.width() - 2, 2 * lineHeight + lineHeight / 2),
              view_.palette().color(QPalette::Highlight));

    // A line longer than any: scrolled to its end, its last character is drawn in the window, whatever
    // fraction of a pixel the font's characters are wide.
    QFont font = view_.font();
    font.setPointSizeF(10.7);
    view_.setFont(font);
    lines_.Append(std::string(400000, ' ') + "#");
    view_.LinesAdded();
    view_.Select({}, {});
    view_.verticalScrollBar()->setValue(view_.verticalScrollBar()->maximum());
    view_.horizontalScrollBar()->setValue(view_.horizontalScrollBar()->maximum());
    const QImage end = view_.viewport()->grab().toImage();
    const int top = static_cast<int>(lines_.Size() - 1 - view_.FirstVisibleLine()) * QFontMetrics(font).lineSpacing();
    int dark = 0;
    for (int y = top; y < top + QFontMetrics(font).lineSpacing(); ++y)
        for (int x = 0; x < end.width(); ++x) dark += qGray(end.pixel(x, y)) < 128;
    EXPECT_GT(dark, 0);
}

TEST_F(LogViewTest, SelectsWordsAndRangesAndFollowsTheEndOnlyWhenItWasThere) {
    const QFontMetrics metrics(view_.font());
    // The word "Beginning": characters 19 to 28 of the first line.
    Press(QPoint(3 + 22 * metrics.horizontalAdvance('0'), 2), 5000, QEvent::MouseButtonDblClick);
    EXPECT_EQ(view_.SelectedText(), "Beginning");
    view_.Select({0, 47}, {1, 12});
    EXPECT_EQ(view_.SelectedText(), "tion\nSymbols on t");

    for (int i = 0; i < 100; ++i) lines_.Append(std::string_view("Step"));
    view_.LinesAdded();
    EXPECT_EQ(view_.verticalScrollBar()->value(), view_.verticalScrollBar()->maximum());
    view_.verticalScrollBar()->setValue(10);
    lines_.Append(std::string_view("Step"));
    view_.LinesAdded();
    EXPECT_EQ(view_.FirstVisibleLine(), 10u);  // a reader's place is kept
}

}  // namespace
}  // namespace orrinvale

namespace orrinvale {
namespace {

TEST(ReportsWindow, ATapeLineTooLongToShowIsCutInTheWindowAndSavedWhole) {
    test::FakePrompts prompts;
    ReportsWindow reports(nullptr, prompts, /*shownCells=*/4);
    reports.Append("first");
    reports.AppendSpaced("Tape: ", TapeView("1101"));  // short enough: whole
    reports.AppendSpaced("Tape: ", TapeView("110100111"));
    reports.AppendSpaced("Result: ", TapeView("1101001"));
    reports.Append("last");
    const LogLines& lines = reports.Lines();
    ASSERT_EQ(lines.Size(), 5u);
    EXPECT_EQ(lines[1], "Tape: 1 1 0 1");
    EXPECT_EQ(lines[2], "Tape: 1 1 0 1 ... and 5 more cells, not shown here: Save writes the whole line");
    EXPECT_EQ(lines[3], "Result: 1 1 0 1 ... and 3 more cells, not shown here: Save writes the whole line");

    const test::TempDir dir;
    ASSERT_TRUE(reports.SaveLog(dir / "log.txt"));
    EXPECT_EQ(test::ReadAll(dir / "log.txt"),
              "first\r\nTape: 1 1 0 1\r\nTape: 1 1 0 1 0 0 1 1 1\r\nResult: 1 1 0 1 0 0 1\r\nlast\r\n");
    reports.ClearLog();

    // A result line right after its tape line shares its cells; a line between ends that.
    std::vector<unsigned char> codes = {0, 1, 1, 0, 1, 0, 0, 1, 1, 0};
    const TapeView tape(codes.data(), codes.size(), "_1");
    reports.AppendSpaced("Tape: ", tape);
    reports.AppendSpaced("Result: ", tape.Trimmed('_'));
    reports.Append("between");
    codes.assign({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});  // a later run's tape in the same place
    reports.AppendSpaced("Result: ", TapeView(codes.data() + 1, 8, "_1"));
    ASSERT_TRUE(reports.SaveLog(dir / "log.txt"));
    EXPECT_EQ(test::ReadAll(dir / "log.txt"),
              "Tape: _ 1 1 _ 1 _ _ 1 1 _\r\nResult: 1 1 _ 1 _ _ 1 1\r\nbetween\r\nResult: 1 1 1 1 1 1 1 1\r\n");
}

}  // namespace
}  // namespace orrinvale
