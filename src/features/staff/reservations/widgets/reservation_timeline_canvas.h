#pragma once

// The painted parts of the day planning. The canvas is one widget, as wide as the planning, that
// paints the hours header, the row of unassigned bookings and the body (grid, blocks with their
// hatching, the now line) with QPainter, only where Qt asks it to repaint; the body scrolls
// vertically inside it. The label column paints the rows' labels the same way.

#include "features/staff/reservations/utils/reservation_timeline_layout.h"

#include <QDate>
#include <QDateTime>
#include <QRegion>
#include <QWidget>

#include <optional>

#include <functional>

namespace tavik::reservations {

class ReservationTimelineCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit ReservationTimelineCanvas(QWidget* parent = nullptr);

    void setPlanning(const TimelineLayout& layout, const QDate& day, const QDateTime& now);
    const TimelineLayout& planning() const { return layout_; }
    // Moves the now line and pill, repainting only where they were and where they go.
    void setNow(const QDateTime& now);
    const QDateTime& now() const { return now_; }

    // The block the keyboard is on (its booking's source index; -1 none): ringed while the canvas
    // has the keyboard.
    void setKeyboardBlock(int source);
    int keyboardBlock() const { return keyboardSource_; }

    int verticalOffset() const { return offset_; }
    int maxVerticalOffset() const;
    void setVerticalOffset(int offset);
    // Where the body starts: under the header and the unassigned row.
    int bodyTop() const;

    // A block was tapped (its booking's source index).
    std::function<void(int source)> onBlockTap;
    // An empty cell of a table row was tapped (the row index and the abscissa in the body).
    std::function<void(int row, double x)> onEmptyTap;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    void verticalOffsetChanged(int offset);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void paintArea(const QRect& dirty);
    void paintHeader(QPainter& painter, const QRect& dirty) const;
    void paintUnassigned(QPainter& painter, const QRect& dirty) const;
    void paintBody(QPainter& painter, const QRect& dirty) const;
    void paintBlock(QPainter& painter, const TimelineBlock& block) const;
    void paintNowPill(QPainter& painter) const;
    // Where the pill of the current time stands in the header, when the time is in the range.
    std::optional<QRectF> nowPillRect() const;
    QRegion nowArea(const QDateTime& time) const;
    // -2 nothing, -1 an empty cell, otherwise a block (of the unassigned row when `unassigned`).
    int hit(const QPoint& point, bool* unassigned) const;

    TimelineLayout layout_;
    QDate day_;
    QDateTime now_;
    int offset_ = 0;
    QPoint pressAt_;
    bool pressed_ = false;
    int keyboardSource_ = -1;
};

// The rows' labels (tables and floor headers), painted as the rows show.
class TimelineLabelColumn : public QWidget {
    Q_OBJECT
  public:
    explicit TimelineLabelColumn(QWidget* parent = nullptr);
    void setRows(const QList<TimelineRow>& rows, int height);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QList<TimelineRow> rows_;
    int height_ = 0;
};

}  // namespace tavik::reservations
