// The Reports window with a very large log: ten million lines, or one line of a hundred million
// characters. Times the append, a paint at the end and in the middle, Select All with Copy, and the
// peak memory of the process. Usage: reports_view_bench lines|long-line
// reports_view_bench huge-tape [whole]: a report of 300,000,000 cells (its tape and its result line),
// cut in the window as the program does, or shown whole; then Save.
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QScrollBar>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/TapeView.h"
#include "running/LogView.h"
#include "running/ReportsWindow.h"
#include "shell/MainWindow.h"
#include "support/FakePrompts.h"

namespace {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Report(const char* what, QElapsedTimer& clock) {
    std::printf("%-40s %8.3f s   peak %8.1f MB\n", what, static_cast<double>(clock.nsecsElapsed()) / 1e9,
                PeakMegabytes());
    clock.restart();
}

}  // namespace

int HugeTape(bool whole) {
    orrinvale::test::FakePrompts prompts;
    orrinvale::ReportsWindow reports(nullptr, prompts,
                                     whole ? SIZE_MAX : orrinvale::ReportsWindow::kShownCells);
    reports.resize(640, 420);
    reports.show();
    QApplication::processEvents();
    std::vector<unsigned char> codes(300'000'000);
    for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = i % 3 == 0 ? 1 : 0;
    const orrinvale::TapeView tape(codes.data(), codes.size(), "01");
    std::printf("%-40s %8s     %s\n", whole ? "300,000,000 cells, shown whole" : "300,000,000 cells, cut", "time",
                "memory");
    QElapsedTimer clock;
    clock.start();
    Report("the run's tape (before the report)", clock);
    reports.AppendSpaced("Symbols on the tape to the moment of ending program's work: ", tape);
    reports.AppendSpaced("Result data on the tape is: ", tape.Trimmed('0'));
    Report("append the tape and result lines", clock);
    QApplication::processEvents();
    reports.View().viewport()->repaint();
    Report("show the end", clock);
    const std::string path = "/tmp/reports_view_bench.txt";
    reports.SaveLog(path);
    Report("save", clock);
    std::remove(path.c_str());
    return 0;
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "huge-tape") == 0)
        return HugeTape(argc > 2 && std::strcmp(argv[2], "whole") == 0);
    const bool longLine = argc > 1 && std::strcmp(argv[1], "long-line") == 0;
    orrinvale::MainWindow window("");
    orrinvale::ReportsWindow& reports = window.Reports();
    orrinvale::LogView& view = reports.View();
    reports.resize(640, 420);
    reports.show();
    QApplication::processEvents();
    std::printf("%-40s %8s     %s\n", longLine ? "one line of 100,000,000 characters" : "10,000,000 lines", "time",
                "memory");
    QElapsedTimer clock;
    clock.start();
    Report("an empty window", clock);
    if (longLine) {
        // The report's tape line of a run that left 50,000,000 cells: as the simulator writes it.
        std::vector<unsigned char> codes(50'000'000);
        for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = i % 3 == 0 ? 1 : 0;
        reports.AppendSpaced("Symbols on the tape to the moment of ending program's work: ",
                             orrinvale::TapeView(codes.data(), codes.size(), "01"));
    } else {
        char line[64];
        for (int i = 1; i <= 10'000'000; ++i) {
            std::snprintf(line, sizeof line, "Step %d  Rule: 1 (1) -> 1 (1, R)", i);
            reports.Append(line);
        }
    }
    Report("append", clock);
    QApplication::processEvents();
    view.viewport()->repaint();
    Report("show the end", clock);
    if (longLine)
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum() / 2);
    else
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    view.viewport()->repaint();
    Report("scroll to the middle and paint", clock);
    view.SelectAll();
    view.Copy();
    Report("select all and copy", clock);
    std::printf("copied %lld bytes; the log holds %zu lines\n",
                static_cast<long long>(QApplication::clipboard()->mimeData()->data("text/plain").size()),
                reports.Lines().Size());
    return 0;
}
