#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "running/QuickModeDialog.h"
#include "running/ReportsWindow.h"
#include "shell/GridView.h"
#include "shell/MainWindow.h"
#include "support/TempDir.h"

namespace orrinvale {
namespace {

// Lets the event loop run until done() or a few seconds have passed.
template <class Done>
bool ProcessUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

std::vector<std::string> WithoutTimes(std::vector<std::string> lines) {
    for (std::string& line : lines) {
        const std::size_t at = line.find(": ");
        if (at != std::string::npos && line.find_first_of("0123456789") == 0) line = "T" + line.substr(at);
    }
    return lines;
}

class RunningTest : public ::testing::Test {
protected:
    RunningTest() {
        window_.Docs().LoadSampleProgram();
        window_.resize(760, 480);
        window_.show();
    }
    MainWindow window_{std::string(ORRINVALE_SAMPLES)};
};

TEST_F(RunningTest, AnAnimatedRunLogsEveryStepAndPutsTheGridsBack) {
    window_.findChild<QSlider*>("trbSpeed")->setValue(100);
    window_.Action("actStart")->trigger();
    EXPECT_TRUE(window_.Action("actReports")->isChecked());
    EXPECT_TRUE(window_.Reports().isVisible());
    EXPECT_FALSE(window_.Action("actNewAlgorithm")->isEnabled());
    EXPECT_FALSE(window_.Table().isEnabled());
    EXPECT_FALSE(window_.Reports().findChild<QPushButton*>("btClear")->isEnabled());
    EXPECT_TRUE(window_.Action("actPause")->isEnabled());

    ASSERT_TRUE(ProcessUntil([&] { return window_.Tape().Selection().Left == 3; }));
    window_.grab().save(QString(ORRINVALE_BUILD_DIR) + "/mainwindow-running.png");
    ASSERT_TRUE(ProcessUntil([&] { return !window_.Controller().RunExists(); }));

    const std::vector<std::string> lines = WithoutTimes(window_.Reports().Lines());
    ASSERT_EQ(lines.size(), 2u + 2u + 8u + 2u + 13u + 1u);
    EXPECT_EQ(lines[0], "T: Beginning of program's verification");
    EXPECT_EQ(lines[3], "T: Beginning of program's execution");
    EXPECT_EQ(lines[4], "Step 1  Rule: 1 (1) -> 1 (1, R)");
    EXPECT_EQ(lines[11], "Step 8  Rule: 2 (1) -> 0 (_, N)");
    EXPECT_EQ(lines[16], "Result data on the tape is: 1 1 1 1 1");
    EXPECT_EQ(lines.back(), "T: End of program's execution");

    std::string tape;
    for (int c = 0; c < window_.Tape().ColCount(); ++c) tape += window_.Tape().Cell(c, 0);
    EXPECT_EQ(tape, "111+11");
    EXPECT_EQ(window_.Tape().Selection(), GridRect::Cell(0, 0));
    EXPECT_EQ(window_.Table().Selection(), GridRect::Cell(1, 1));
    EXPECT_TRUE(window_.Action("actNewAlgorithm")->isEnabled());
    EXPECT_TRUE(window_.Table().isEnabled());
    EXPECT_FALSE(window_.Action("actStop")->isEnabled());

    window_.Reports().resize(640, 420);
    QApplication::processEvents();
    window_.Reports().grab().save(QString(ORRINVALE_BUILD_DIR) + "/reports.png");
}

TEST_F(RunningTest, ClosingTheMainWindowDuringARunStopsItFirst) {
    window_.Action("actSingleStepMode")->trigger();
    window_.Action("actMakeStep")->trigger();
    EXPECT_TRUE(window_.close());
    EXPECT_FALSE(window_.Controller().RunExists());
    EXPECT_EQ(window_.Reports().Lines()[window_.Reports().Lines().size() - 2],
              "Program's execution was interrupted by the user");
    EXPECT_EQ(window_.Tape().Cell(0, 0), "1");
}

TEST_F(RunningTest, TheReportsWindowSavesClearsAndHides) {
    window_.Action("actVerify")->trigger();
    ASSERT_EQ(window_.Reports().Lines().size(), 2u);
    test::TempDir dir;
    ASSERT_TRUE(window_.Reports().SaveLog(dir / "log.txt"));
    const std::string saved = test::ReadAll(dir / "log.txt");
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 2);
    EXPECT_TRUE(saved.ends_with("may be executed\r\n"));

    window_.Reports().findChild<QPushButton*>("btClear")->click();
    EXPECT_TRUE(window_.Reports().Lines().empty());
    ASSERT_TRUE(window_.Reports().SaveLog(dir / "empty.txt"));
    EXPECT_EQ(test::ReadAll(dir / "empty.txt"), "");

    window_.Reports().findChild<QPushButton*>("btHide")->click();
    EXPECT_FALSE(window_.Reports().isVisible());
    EXPECT_FALSE(window_.Action("actReports")->isChecked());
    window_.Action("actReports")->trigger();
    EXPECT_TRUE(window_.Reports().isVisible());

    window_.Reports().SetStayOnTop(true);
    EXPECT_EQ(window_.Reports().parentWidget(), &window_);
    EXPECT_TRUE(window_.Reports().isVisible());
    window_.Reports().SetStayOnTop(false);
    EXPECT_EQ(window_.Reports().parentWidget(), nullptr);
}

TEST(QuickModeDialog, OffersOneThousandAndTakesWholeNumbersInRange) {
    QuickModeDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Run in Quick Mode");
    EXPECT_EQ(dialog.MaxStepCount(), 1000);
    EXPECT_EQ(dialog.StepCountBox()->minimum(), 1);
    EXPECT_EQ(dialog.StepCountBox()->maximum(), 2147483647);
    dialog.StepCountBox()->setValue(2147483647);
    EXPECT_EQ(dialog.MaxStepCount(), 2147483647);
}

}  // namespace
}  // namespace orrinvale
