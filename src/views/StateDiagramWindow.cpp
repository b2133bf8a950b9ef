#include "views/StateDiagramWindow.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QToolBar>
#include <QVBoxLayout>

#include "documents/FileIO.h"
#include "engine/Messages.h"
#include "exports/DiagramExport.h"
#include "ui/ExportDialog.h"
#include "ui/QtText.h"

namespace orrinvale {

namespace {

// The scene as an image or a PDF page, at scale pixels to a point.
std::string Rendered(QGraphicsScene& scene, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QRectF area = scene.sceneRect();
    if (QByteArrayView(format) == "PDF") {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(area.size(), QPageSize::Point));
        pdf.setPageMargins({});
        QPainter painter(&pdf);
        scene.render(&painter, QRectF(), area);
    } else {
        constexpr double kScale = 2;
        QImage image((area.size() * kScale).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        scene.render(&painter, QRectF(), area);
        painter.end();
        image.save(&buffer, format);
    }
    return bytes.toStdString();
}

}  // namespace

StateDiagramWindow::StateDiagramWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName("fmStateDiagram");
    ShowMachineFile({});
    view_ = new StateDiagramView(this);
    auto* tools = new QToolBar(this);
    auto* zoomIn = tools->addAction("Zoom &In", this, [this] { view_->ZoomBy(1.25); });
    zoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    auto* zoomOut = tools->addAction("Zoom &Out", this, [this] { view_->ZoomBy(1 / 1.25); });
    zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    auto* fit = tools->addAction("&Fit to Window", this, [this] { view_->FitToWindow(); });
    fit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    tools->addSeparator();
    tools->addAction("&Export...", this, [this] { AskExport(); })->setObjectName("btExportDiagram");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(view_, 1);
    resize(640, 420);
}

bool StateDiagramWindow::ExportTo(const std::string& path) {
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    const StateGraph& graph = view_->Graph();
    const DiagramLayout& layout = view_->Layout();
    std::string bytes;
    if (suffix == "svg")
        bytes = DiagramSvg(layout);
    else if (suffix == "dot" || suffix == "gv")
        bytes = DotText(graph);
    else if (suffix == "tex")
        bytes = DiagramTikz(layout, graph);
    else if (suffix == "pdf")
        bytes = Rendered(*view_->scene(), "PDF");
    else
        bytes = Rendered(*view_->scene(), "PNG");
    return !bytes.empty() && WriteFileAtomically(path, bytes);
}

void StateDiagramWindow::ShowMachineFile(const std::string& path) {
    machineFile_ = path;
    setWindowTitle(ToQString(Msg::FormatMessage(Msg::DiagramTitle, {NameWithoutFolder(path)})));
}

void StateDiagramWindow::AskExport() {
    const QString path = AskExportPath(this, "Export State Diagram",
                                       "SVG picture (*.svg);;PNG picture (*.png);;PDF document (*.pdf);;"
                                       "Graphviz DOT (*.dot *.gv);;LaTeX with TikZ (*.tex)",
                                       machineFile_);
    if (!path.isEmpty() && !ExportTo(path.toStdString())) ShowExportError(this);
}

}  // namespace orrinvale
