#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <random>

#include "documents/AlgorithmFile.h"
#include "documents/FileIO.h"
#include "running/QuickModeDialog.h"
#include "shell/MainWindow.h"
#include "ui/GridView.h"
#include "support/ModalScript.h"
#include "support/ProcessUntil.h"
#include "support/TempDir.h"
#include "views/MachineViews.h"
#include "views/StateDiagramWindow.h"
#include "views/TapeHistoryWindow.h"

namespace orrinvale {
namespace {

using test::ProcessUntil;

// A 20-state machine over three symbols, each state leading to the next two or back.
std::string TwentyStates() {
    AlgorithmData algorithm;
    algorithm.Symbols = "01_";
    algorithm.Blank = '_';
    algorithm.States = 20;
    algorithm.Cells.assign(60, TInstruction{});
    std::mt19937 random(20);
    for (std::int32_t s = 1; s <= 20; ++s)
        for (std::size_t c = 0; c < 3; ++c)
            if (random() % 5 != 0)
                algorithm.Cells[static_cast<std::size_t>(s - 1) * 3 + c] = {
                    false, "01_"[random() % 3], static_cast<TShiftDirection>(random() % 3),
                    s == 20 && c == 0 ? 0 : static_cast<std::int32_t>(1 + random() % 20)};
    return SerializeAlgorithm(algorithm);
}

class MachineViewsTest : public ::testing::Test {
protected:
    MachineViewsTest() {
        window_.Docs().LoadSampleProgram();
        window_.resize(760, 480);
        window_.show();
    }
    StateDiagramWindow& Diagram() { return window_.Views().Diagram(); }
    MainWindow window_{std::string(ORRINVALE_SAMPLES)};
};

TEST_F(MachineViewsTest, TheDiagramFollowsTheTableAndAClickSelectsARule) {
    EXPECT_FALSE(Diagram().isVisible());
    EXPECT_FALSE(window_.Action("miStateDiagram")->isChecked());
    window_.Action("miStateDiagram")->trigger();
    ASSERT_TRUE(ProcessUntil([&] { return !Diagram().View().Layout().Nodes.empty(); }));
    const StateGraph& graph = Diagram().View().Graph();
    ASSERT_EQ(graph.Edges.size(), 3u);  // 1->1 with two rules, 1->2, 2->0
    EXPECT_EQ(graph.Edges[0].Rules.size(), 2u);
    Diagram().resize(520, 260);
    QApplication::processEvents();
    Diagram().View().FitToWindow();
    Diagram().grab().save(QString(ORRINVALE_BUILD_DIR) + "/state-diagram.png");

    // The second line of the loop's label is rule 1 (+): a click on it selects that cell.
    QGraphicsSimpleTextItem* line = nullptr;
    for (QGraphicsItem* item : Diagram().View().scene()->items())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text != nullptr && text->text() == "+\u21921,R")
            line = text;
    ASSERT_NE(line, nullptr);
    const QPoint at = Diagram().View().mapFromScene(line->sceneBoundingRect().center());
    QTest::mouseClick(Diagram().View().viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(window_.Table().Selection(), GridRect::Cell(2, 1));

    // An edit redraws it.
    window_.Table().SetCell(3, 2, "1 R 1");
    ASSERT_TRUE(ProcessUntil([&] { return Diagram().View().Graph().Edges.size() == 4u; }));

    test::TempDir dir;
    ASSERT_TRUE(window_.Docs().LoadAlgorithm(dir.Write("twenty.alg", TwentyStates())));
    ASSERT_TRUE(ProcessUntil([&] { return Diagram().View().Graph().States == 20; }));
    Diagram().resize(900, 600);
    QApplication::processEvents();
    Diagram().View().FitToWindow();
    Diagram().grab().save(QString(ORRINVALE_BUILD_DIR) + "/state-diagram-20.png");

    // Every format the window exports: the SVG as Qt reads it, the others by their first bytes.
    for (const char* name : {"d.svg", "d.png", "d.pdf", "d.dot", "d.tex"})
        ASSERT_TRUE(Diagram().ExportTo(dir / name)) << name;
    QSvgRenderer svg(QString::fromStdString(dir / "d.svg"));
    EXPECT_TRUE(svg.isValid());
    EXPECT_TRUE(test::ReadAll(dir / "d.png").starts_with("\x89PNG"));
    EXPECT_TRUE(test::ReadAll(dir / "d.pdf").starts_with("%PDF"));
    EXPECT_TRUE(test::ReadAll(dir / "d.dot").starts_with("digraph"));
    EXPECT_TRUE(test::ReadAll(dir / "d.tex").starts_with("\\documentclass"));
    EXPECT_FALSE(Diagram().ExportTo(dir / "no such folder/d.svg"));
}

TEST_F(MachineViewsTest, ClosingAWindowUnchecksItsCommand) {
    const std::pair<const char*, QWidget*> windows[] = {{"miStateDiagram", &Diagram()},
                                                        {"miTapeHistory", &window_.Views().HistoryWindow()}};
    for (const auto& [command, shown] : windows) {
        window_.Action(command)->trigger();
        ASSERT_TRUE(shown->isVisible()) << command;
        EXPECT_TRUE(shown->close());
        EXPECT_FALSE(window_.Action(command)->isChecked()) << command;
        EXPECT_FALSE(shown->isVisible()) << command;
    }
}

TEST_F(MachineViewsTest, ARunShowsItsStateAndLastRuleInTheDiagram) {
    window_.Action("miStateDiagram")->trigger();
    ASSERT_TRUE(ProcessUntil([&] { return !Diagram().View().Layout().Nodes.empty(); }));
    const auto pens = [&] {
        std::vector<qreal> widths;
        for (QGraphicsItem* item : Diagram().View().scene()->items())
            if (auto* shape = dynamic_cast<QAbstractGraphicsShapeItem*>(item)) widths.push_back(shape->pen().widthF());
        return widths;
    };
    window_.Action("actSingleStepMode")->trigger();
    // From step 0 on, and while the same rule comes again, the state the run stands in is in colour.
    for (int i = 0; i < 3; ++i) {
        const auto early = pens();
        EXPECT_GE(std::count(early.begin(), early.end(), 2.5), 1) << "after " << i << " steps";
        window_.Action("actMakeStep")->trigger();
    }
    window_.Action("actMakeStep")->trigger();
    // Step 4 was rule 1 (+): the loop's edge and state 1 are in colour.
    const auto during = pens();
    EXPECT_EQ(std::count(during.begin(), during.end(), 2.5), 2);  // the state's circle and the edge
    Diagram().grab().save(QString(ORRINVALE_BUILD_DIR) + "/state-diagram-run.png");
    window_.Action("actStop")->trigger();
    const auto after = pens();
    EXPECT_EQ(std::count(after.begin(), after.end(), 2.5), 0);
}

TEST_F(MachineViewsTest, ExportTableAsWritesTheFormatOfTheChosenFilter) {
    test::TempDir dir;
    const test::ModalScript script([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->selectNameFilter("Markdown (*.md)");
            dialog->selectFile(QString::fromStdString(dir / "table"));  // no extension: the filter's
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    window_.Action("miExportTable")->trigger();
    EXPECT_TRUE(test::ReadAll(dir / "table.md").starts_with("|  | 1 | \\+ | \\_ |\n"));
}

TEST_F(MachineViewsTest, AnExportNamedForAKindItCannotWriteSaysSoAndWritesNothing) {
    test::TempDir dir;
    std::vector<std::string> warnings;
    const test::ModalScript script([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->selectFile(QString::fromStdString(dir / "history.jpg"));
            QMetaObject::invokeMethod(dialog, "accept");
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            warnings.push_back(box->text().toStdString());
            box->button(QMessageBox::Ok)->click();
        }
    });
    window_.Views().HistoryWindow().findChild<QAction*>("btExportHistory")->trigger();
    EXPECT_EQ(warnings, std::vector<std::string>{"Cannot export to \"history.jpg\": the extension .jpg names none of "
                                                 "the kinds offered (.png, .svg)."});
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "history.jpg"));
}

TEST_F(MachineViewsTest, TitlesNameTheMachineAndExportDialogsOpenWhereTheLastExportWentWithItsName) {
    const std::filesystem::path algorithm = window_.Docs().Algorithm().FileName;
    ASSERT_FALSE(algorithm.empty());
    EXPECT_EQ(Diagram().windowTitle().toStdString(), "State Diagram - " + algorithm.filename().string());
    EXPECT_EQ(window_.Views().HistoryWindow().windowTitle().toStdString(),
              "Tape History - " + algorithm.filename().string());

    test::TempDir dir;
    std::vector<std::string> presets;
    const test::ModalScript script([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            presets.push_back(dialog->selectedFiles().value(0).toStdString());
            dialog->selectFile(QString::fromStdString(dir / (presets.size() == 1 ? "t.md" : "d.svg")));
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    window_.Action("miExportTable")->trigger();
    Diagram().findChild<QAction*>("btExportDiagram")->trigger();
    const std::string name = algorithm.stem().string();
    EXPECT_EQ(presets, (std::vector<std::string>{algorithm.parent_path() / (name + ".tex"), dir / (name + ".svg")}));
}

TEST_F(MachineViewsTest, TheFitGoesToTheMachineShownAfterItNotToALayoutOfTheOldOneUnderWay) {
    window_.Action("miStateDiagram")->trigger();
    StateDiagramView& view = Diagram().View();
    ASSERT_TRUE(ProcessUntil([&] { return !view.Layout().Nodes.empty(); }));
    const AlgorithmData small = ParseAlgorithm("KPXAlg\r\n1\r\n1\r\n_\r\n_\r\n_N0\r\n").Value();
    ASSERT_NE(view.Graph().States, small.States);
    // A layout of the old machine is under way when the fit is asked for; the new machine comes after.
    view.ShowMachine(small);
    view.FitNextDrawing();
    ASSERT_TRUE(ProcessUntil([&] { return view.Graph().States == small.States && !view.Layout().Nodes.empty(); }));
    view.ShowMachine(ParseAlgorithm(TwentyStates()).Value());
    // The layout of the new machine, then its fit, may come a while after the load.
    const auto drawn = [&] { return view.mapFromScene(view.sceneRect()).boundingRect(); };
    EXPECT_TRUE(ProcessUntil([&] {
        return view.Graph().States == 20 && view.viewport()->rect().adjusted(-2, -2, 2, 2).contains(drawn());
    })) << drawn().width() << "x" << drawn().height();
}

TEST_F(MachineViewsTest, ANewlyLoadedMachineIsFittedToTheDiagramsWindow) {
    window_.Action("miStateDiagram")->trigger();
    ASSERT_TRUE(ProcessUntil([&] { return !Diagram().View().Layout().Nodes.empty(); }));
    StateDiagramView& view = Diagram().View();
    view.ZoomBy(8);
    test::TempDir dir;
    ASSERT_TRUE(window_.Docs().LoadAlgorithm(dir.Write("twenty.alg", TwentyStates())));
    // The layout of the new machine, then its fit, may come a while after the load.
    const auto drawn = [&] { return view.mapFromScene(view.sceneRect()).boundingRect(); };
    EXPECT_TRUE(ProcessUntil([&] {
        return view.Graph().States == 20 && view.viewport()->rect().adjusted(-2, -2, 2, 2).contains(drawn());
    })) << drawn().width() << "x" << drawn().height();
}

TEST_F(MachineViewsTest, TheTapeHistoryOfTheFiveStateBusyBeaverDrawsFromAQuickRun) {
    ASSERT_TRUE(window_.Docs().LoadProgram(std::filesystem::path(ORRINVALE_SAMPLES) / "Busy Beaver 5.kpx"));
    window_.Action("miTapeHistory")->trigger();
    TapeHistoryWindow& history = window_.Views().HistoryWindow();
    EXPECT_TRUE(history.isVisible());
    const test::ModalScript script([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QuickModeDialog*>(modal)) {
            dialog->StepCountBox()->setValue(100'000'000);
            dialog->accept();
        }
    });
    window_.Action("actQuickMode")->trigger();
    ASSERT_TRUE(ProcessUntil([&] { return history.Picture().Caption.starts_with("Steps 0 to 47,176,870"); }));
    const HistoryPicture& picture = history.Picture();
    EXPECT_LE(picture.Height, 1024);
    EXPECT_EQ(picture.Width, 12289);  // every cell the run touched, one column each
    EXPECT_EQ(picture.HeadColumns.size(), static_cast<std::size_t>(picture.Height));
    history.resize(700, 500);
    QApplication::processEvents();
    history.grab().save(QString(ORRINVALE_BUILD_DIR) + "/tape-history-bb5.png");

    test::TempDir dir;
    ASSERT_TRUE(history.ExportTo(dir / "h.png"));
    ASSERT_TRUE(history.ExportTo(dir / "h.svg"));
    EXPECT_TRUE(test::ReadAll(dir / "h.png").starts_with("\x89PNG"));
    EXPECT_TRUE(QSvgRenderer(QString::fromStdString(dir / "h.svg")).isValid());
}

}  // namespace
}  // namespace orrinvale

namespace orrinvale {
namespace {

// Closing the main window ends the program with the other windows as they were, and the settings keep
// which were open, for the next start to open them again.
TEST(WindowsBesideTheMainWindow, StayOpenInTheSettingsWhenTheMainWindowCloses) {
    test::TempDir dir;
    const std::string ini = dir.Write("KPX.ini", "[Preferences]\r\nFirstRun=0\r\n");
    {
        MainWindow window(std::string(ORRINVALE_SAMPLES), ini);
        window.ShowAtStart();
        window.Action("actReports")->trigger();
        window.Action("miStateDiagram")->trigger();
        // As the program runs: the close ends the event loop, then the settings are saved.
        QTimer::singleShot(0, &window, [&window] { window.close(); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        ASSERT_EQ(QApplication::exec(), 0);
        window.SavePrefs();
    }
    const std::string saved = test::ReadAll(ini);
    EXPECT_NE(saved.find("WindowReportsVisible=1"), std::string::npos);
    EXPECT_NE(saved.find("WindowStateDiagramVisible=1"), std::string::npos);
    EXPECT_NE(saved.find("WindowTapeHistoryVisible=0"), std::string::npos);

    MainWindow again(std::string(ORRINVALE_SAMPLES), ini);
    again.ShowAtStart();
    EXPECT_TRUE(again.Views().Diagram().isVisible());
    EXPECT_FALSE(again.Views().HistoryWindow().isVisible());
}

}  // namespace
}  // namespace orrinvale
