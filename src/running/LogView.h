// A read-only view over the log's own lines: each line is one line, drawn only where it is visible, so
// ten million lines or a line of a hundred million characters scroll as lightly as a few.
#pragma once

#include <QAbstractScrollArea>

#include <cstddef>

#include "engine/LogLines.h"

class QMenu;

namespace orrinvale {

class LogView final : public QAbstractScrollArea {
    Q_OBJECT

public:
    // lines must outlive the view.
    LogView(const LogLines& lines, QWidget* parent);

    // Lines were added: the view follows the end if it was there.
    void LinesAdded();
    // The lines were emptied.
    void LinesCleared();

    // A place in the text: a line and a character (a byte of the line) before which it lies.
    struct Position {
        std::size_t Line = 0;
        std::size_t Column = 0;
        friend auto operator<=>(const Position&, const Position&) = default;
    };
    void Select(Position from, Position to);
    void SelectAll();
    bool HasSelection() const { return anchor_ != cursor_; }
    // The selected text, lines joined by line feeds.
    QByteArray SelectedText() const;
    void Copy() const;
    std::size_t FirstVisibleLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateMetrics();
    void UpdateScrollBars();
    int VisibleRows() const;
    int VisibleColumns() const;
    Position PositionAt(const QPoint& point) const;
    void ScrollToShow(const QPoint& point);

    const LogLines& lines_;
    qreal charWidth_ = 1;  // the font's own advance, fractions kept: a rounded one drifts along a line
    int lineHeight_ = 1;
    int ascent_ = 0;
    Position anchor_;
    Position cursor_;
    qint64 lastDoubleClick_ = -1;  // when a third click selects the line
    QMenu* menu_;
};

}  // namespace orrinvale
