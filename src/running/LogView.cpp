#include "running/LogView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

#include "engine/Messages.h"
#include "ui/QtText.h"

namespace orrinvale {

namespace {

constexpr int kMargin = 3;

int Clamped(std::size_t value) { return static_cast<int>(std::min<std::size_t>(value, INT_MAX)); }

bool IsSpace(char c) { return c == ' '; }

}  // namespace

LogView::LogView(const LogLines& lines, QWidget* parent) : QAbstractScrollArea(parent), lines_(lines) {
    // One width for every character: a place on a line of any length is a multiplication away.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    menu_ = new QMenu(this);
    QAction* copy = menu_->addAction(ToQString(Msg::LogCopy), this, &LogView::Copy);
    copy->setShortcut(QKeySequence::Copy);
    QAction* all = menu_->addAction(ToQString(Msg::LogSelectAll), this, &LogView::SelectAll);
    all->setShortcut(QKeySequence::SelectAll);
    connect(menu_, &QMenu::aboutToShow, this, [this, copy] { copy->setEnabled(HasSelection()); });
    UpdateMetrics();
}

void LogView::UpdateMetrics() {
    const QFontMetrics metrics(font());
    // Measured over a run of characters, as the painter lays them out.
    constexpr int kRun = 1000;
    charWidth_ = std::max<qreal>(1, QFontMetricsF(font()).horizontalAdvance(QString(kRun, QLatin1Char('0'))) / kRun);
    lineHeight_ = std::max(1, metrics.lineSpacing());
    ascent_ = metrics.ascent();
    UpdateScrollBars();
}

int LogView::VisibleRows() const { return std::max(1, viewport()->height() / lineHeight_); }

int LogView::VisibleColumns() const {
    return std::max(1, static_cast<int>((viewport()->width() - kMargin) / charWidth_));
}

std::size_t LogView::FirstVisibleLine() const { return static_cast<std::size_t>(verticalScrollBar()->value()); }

void LogView::UpdateScrollBars() {
    const int rows = VisibleRows();
    verticalScrollBar()->setRange(0, std::max(0, Clamped(lines_.Size()) - rows));
    verticalScrollBar()->setPageStep(rows);
    const int columns = VisibleColumns();
    horizontalScrollBar()->setRange(0, std::max(0, Clamped(lines_.LongestLine()) - columns + 1));
    horizontalScrollBar()->setPageStep(columns);
    horizontalScrollBar()->setSingleStep(4);
}

void LogView::LinesAdded() {
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    UpdateScrollBars();
    if (atEnd) bar->setValue(bar->maximum());
    viewport()->update();
}

void LogView::LinesCleared() {
    anchor_ = cursor_ = {};
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

void LogView::scrollContentsBy(int, int) { viewport()->update(); }

void LogView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void LogView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) UpdateMetrics();
}

void LogView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(font());
    const QPalette& colours = palette();
    const std::size_t first = FirstVisibleLine();
    const auto column = static_cast<std::size_t>(horizontalScrollBar()->value());
    const auto columns = static_cast<std::size_t>(VisibleColumns()) + 2;
    const Position from = std::min(anchor_, cursor_);
    const Position to = std::max(anchor_, cursor_);
    const auto x = [&](std::size_t c) { return kMargin + static_cast<qreal>(c - column) * charWidth_; };
    for (int row = 0; row <= VisibleRows() && first + static_cast<std::size_t>(row) < lines_.Size(); ++row) {
        const std::size_t index = first + static_cast<std::size_t>(row);
        const std::string_view line = lines_[index];
        const int top = row * lineHeight_;
        const std::string_view shown = column < line.size() ? line.substr(column, columns) : std::string_view();
        const QString text = QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
        const QPoint baseline(kMargin, top + ascent_);
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(baseline, text);
        if (!HasSelection() || index < from.Line || index > to.Line) continue;
        // A line whose end is selected is selected to the window's edge, as in a text editor.
        std::size_t start = index == from.Line ? from.Column : 0;
        std::size_t end = index == to.Line ? to.Column : column + columns;
        start = std::clamp(start, column, column + columns);
        end = std::clamp(end, column, column + columns);
        if (start >= end) continue;
        const QRectF selected(x(start), top, static_cast<qreal>(end - start) * charWidth_, lineHeight_);
        painter.fillRect(selected, colours.color(QPalette::Highlight));
        painter.save();
        painter.setClipRect(selected);
        painter.setPen(colours.color(QPalette::HighlightedText));
        painter.drawText(baseline, text);
        painter.restore();
    }
}

LogView::Position LogView::PositionAt(const QPoint& point) const {
    if (lines_.Empty()) return {};
    const std::size_t row = static_cast<std::size_t>(std::max(0, point.y()) / lineHeight_);
    const std::size_t line = std::min(FirstVisibleLine() + row, lines_.Size() - 1);
    const int cell = std::max(0, static_cast<int>((point.x() - kMargin + charWidth_ / 2) / charWidth_));
    const std::size_t column = static_cast<std::size_t>(horizontalScrollBar()->value()) + static_cast<std::size_t>(cell);
    return {line, std::min(column, lines_[line].size())};
}

void LogView::ScrollToShow(const QPoint& point) {
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    if (point.y() < 0) vertical->setValue(vertical->value() - 1);
    if (point.y() > viewport()->height()) vertical->setValue(vertical->value() + 1);
    if (point.x() < 0) horizontal->setValue(horizontal->value() - horizontal->singleStep());
    if (point.x() > viewport()->width()) horizontal->setValue(horizontal->value() + horizontal->singleStep());
}

void LogView::Select(Position from, Position to) {
    anchor_ = from;
    cursor_ = to;
    viewport()->update();
}

void LogView::SelectAll() {
    if (lines_.Empty()) return;
    Select({}, {lines_.Size() - 1, lines_.Back().size()});
}

QByteArray LogView::SelectedText() const {
    if (!HasSelection()) return {};
    const Position from = std::min(anchor_, cursor_);
    const Position to = std::max(anchor_, cursor_);
    qsizetype size = 0;
    for (std::size_t i = from.Line; i <= to.Line; ++i) size += static_cast<qsizetype>(lines_[i].size()) + 1;
    QByteArray text;
    text.reserve(size);
    for (std::size_t i = from.Line; i <= to.Line; ++i) {
        const std::string_view line = lines_[i];
        const std::size_t start = i == from.Line ? std::min(from.Column, line.size()) : 0;
        const std::size_t end = i == to.Line ? std::min(to.Column, line.size()) : line.size();
        text.append(line.data() + start, static_cast<qsizetype>(end - start));
        if (i < to.Line) text.append('\n');
    }
    return text;
}

void LogView::Copy() const {
    if (!HasSelection()) return;
    auto* mime = new QMimeData;
    mime->setData("text/plain", SelectedText());
    QApplication::clipboard()->setMimeData(mime);
}

void LogView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        Copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        SelectAll();
        return;
    }
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Up: vertical->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
        case Qt::Key_Down: vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
        case Qt::Key_PageUp: vertical->triggerAction(QAbstractSlider::SliderPageStepSub); break;
        case Qt::Key_PageDown: vertical->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
        case Qt::Key_Left: horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
        case Qt::Key_Right: horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
        case Qt::Key_Home: (control ? vertical : horizontal)->setValue(0); break;
        case Qt::Key_End:
            if (control)
                vertical->setValue(vertical->maximum());
            else
                horizontal->setValue(horizontal->maximum());
            break;
        default: QAbstractScrollArea::keyPressEvent(event); return;
    }
}

void LogView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Position at = PositionAt(event->position().toPoint());
    const bool tripleClick =
        lastDoubleClick_ >= 0 && event->timestamp() - static_cast<quint64>(lastDoubleClick_) <
                                     static_cast<quint64>(QApplication::doubleClickInterval());
    lastDoubleClick_ = -1;
    if (tripleClick && !lines_.Empty())
        Select({at.Line, 0}, {at.Line, lines_[at.Line].size()});
    else if (event->modifiers() & Qt::ShiftModifier)
        Select(anchor_, at);
    else
        Select(at, at);
}

void LogView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    ScrollToShow(event->position().toPoint());
    Select(anchor_, PositionAt(event->position().toPoint()));
}

void LogView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || lines_.Empty()) return;
    // A word: the run of characters between spaces around the place clicked.
    const Position at = PositionAt(event->position().toPoint());
    const std::string_view line = lines_[at.Line];
    std::size_t start = at.Column;
    std::size_t end = at.Column;
    while (start > 0 && !IsSpace(line[start - 1])) --start;
    while (end < line.size() && !IsSpace(line[end])) ++end;
    Select({at.Line, start}, {at.Line, end});
    lastDoubleClick_ = static_cast<qint64>(event->timestamp());
}

void LogView::contextMenuEvent(QContextMenuEvent* event) { menu_->exec(event->globalPos()); }

}  // namespace orrinvale
