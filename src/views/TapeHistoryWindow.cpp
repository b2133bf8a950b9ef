#include "views/TapeHistoryWindow.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "documents/FileIO.h"
#include "exports/HistoryFiles.h"
#include "engine/Messages.h"
#include "ui/ExportDialog.h"
#include "ui/QtText.h"

namespace orrinvale {

namespace {

// The picture stretched over the widget: cells grow as squares of pixels, the head's cell framed in
// red; shrunk, they blend, and a red dot on every row keeps the head in sight.
class HistoryCanvas final : public QWidget {
public:
    HistoryCanvas(QWidget* parent, const HistoryPicture& picture) : QWidget(parent), picture_(picture) {
        setMinimumSize(200, 120);
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::white));
    }
    void Reset() {
        image_ = QImage(picture_.Width, picture_.Height, QImage::Format_RGB32);
        for (int y = 0; y < picture_.Height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            for (int x = 0; x < picture_.Width; ++x)
                line[x] = 0xff000000u | picture_.Pixels[static_cast<std::size_t>(y) * picture_.Width + x];
        }
        scaled_ = {};
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (image_.isNull()) return;
        QPainter painter(this);
        const double sx = static_cast<double>(width()) / image_.width();
        const double sy = static_cast<double>(height()) / image_.height();
        if (sx >= 1 && sy >= 1) {
            painter.drawImage(rect(), image_);
            const double frame = HeadFrame(std::min(sx, sy));
            if (frame == 0) {
                // Too small for a frame: the cell is red.
                for (std::size_t row = 0; row < picture_.HeadColumns.size(); ++row)
                    painter.fillRect(QRectF(picture_.HeadColumns[row] * sx, static_cast<double>(row) * sy, sx, sy),
                                     QColor::fromRgb(kHeadColour));
                return;
            }
            painter.setPen(QPen(QColor::fromRgb(kHeadColour), frame, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            for (std::size_t row = 0; row < picture_.HeadColumns.size(); ++row)
                painter.drawRect(QRectF(picture_.HeadColumns[row] * sx + frame / 2,
                                        static_cast<double>(row) * sy + frame / 2, sx - frame, sy - frame));
            return;
        }
        // Shrunk by averaging, not by picking pixels: stripes of single cells would beat otherwise.
        if (scaled_.size() != size()) scaled_ = image_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(0, 0, scaled_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(kHeadColour));
        const double dot = std::clamp(sy, 2.0, 4.0);
        for (std::size_t row = 0; row < picture_.HeadColumns.size(); ++row)
            painter.drawEllipse(QPointF((picture_.HeadColumns[row] + 0.5) * sx, (static_cast<double>(row) + 0.5) * sy),
                                dot / 2, dot / 2);
    }

private:
    const HistoryPicture& picture_;
    QImage image_;
    QImage scaled_;  // image_ at the widget's size, made once a size
};

}  // namespace

TapeHistoryWindow::TapeHistoryWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName("fmTapeHistory");
    ShowMachineFile({});
    auto* tools = new QToolBar(this);
    tools->addAction("&Export...", this, [this] { AskExport(); })->setObjectName("btExportHistory");
    caption_ = new QLabel("No run yet.", this);
    caption_->setObjectName("laHistoryCaption");
    caption_->setContentsMargins(6, 4, 6, 4);
    caption_->setWordWrap(true);
    legend_ = new QWidget(this);
    legend_->setObjectName("legend");
    auto* keys = new QHBoxLayout(legend_);
    keys->setContentsMargins(6, 0, 6, 4);
    keys->addStretch();
    canvas_ = new HistoryCanvas(this, picture_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(caption_);
    layout->addWidget(legend_);
    layout->addWidget(canvas_, 1);
    resize(640, 480);
}

void TapeHistoryWindow::ShowHistory(const TapeHistory& history, std::string_view symbols, char blank) {
    picture_ = RenderHistory(history, symbols, blank, NameWithoutFolder(machineFile_));
    caption_->setText(picture_.Height == 0 ? QString("No run yet.") : QString::fromStdString(picture_.Caption));
    ShowLegend();
    static_cast<HistoryCanvas*>(canvas_)->Reset();
}

void TapeHistoryWindow::ShowLegend() {
    // A square of each symbol's colour, outlined (the blank's is white), then the head's.
    std::vector<HistoryPicture::Key> keys = picture_.Legend;
    if (!keys.empty()) keys.push_back({0, kHeadColour});
    if (keys == shownKeys_) return;
    shownKeys_ = keys;
    auto* layout = static_cast<QHBoxLayout*>(legend_->layout());
    while (layout->count() > 1) delete layout->takeAt(0)->widget();
    const int side = fontMetrics().height() - 4;
    for (const HistoryPicture::Key& key : keys) {
        QPixmap square(side, side);
        square.fill(QColor::fromRgb(key.Colour));
        QPainter(&square).drawRect(0, 0, side - 1, side - 1);
        auto* swatch = new QLabel(legend_);
        swatch->setPixmap(square);
        auto* name = new QLabel(key.Symbol == 0 ? QString("head") : QString(QChar::fromLatin1(key.Symbol)), legend_);
        name->setContentsMargins(0, 0, 10, 0);
        layout->insertWidget(layout->count() - 1, swatch);
        layout->insertWidget(layout->count() - 1, name);
    }
}

bool TapeHistoryWindow::ExportTo(const std::string& path) const {
    const bool svg = QFileInfo(QString::fromStdString(path)).suffix().toLower() == "svg";
    const std::string bytes = svg ? HistorySvg(picture_) : HistoryPng(picture_);
    return !bytes.empty() && WriteFileAtomically(path, bytes);
}

void TapeHistoryWindow::ShowMachineFile(const std::string& path) {
    machineFile_ = path;
    setWindowTitle(ToQString(Msg::FormatMessage(Msg::HistoryTitle, {NameWithoutFolder(path)})));
}

void TapeHistoryWindow::AskExport() {
    const QString path =
        AskExportPath(this, "Export Tape History", "PNG picture (*.png);;SVG picture (*.svg)", machineFile_);
    if (!path.isEmpty() && !ExportTo(path.toStdString())) ShowExportError(this);
}

}  // namespace orrinvale
