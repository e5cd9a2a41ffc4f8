#pragma once

// The day planning laid out and scrolled: the label column on the left (its header, the
// unassigned cell, the rows' labels following the body's vertical scroll), and the painted canvas
// in a horizontal scroll area. It moves the now line every 30 seconds and scrolls once, at first,
// to put the current time 200 pixels from the left edge.

#include "features/staff/reservations/utils/reservation_timeline_layout.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QScrollArea;

namespace tavik {
class Clock;
class Timer;
struct AccessibleItem;
}  // namespace tavik

namespace tavik::reservations {

class ReservationTimelineCanvas;
class TimelineLabelColumn;

class ReservationTimelineView : public QWidget {
    Q_OBJECT
  public:
    ReservationTimelineView(std::shared_ptr<Clock> clock, QWidget* parent = nullptr);
    ~ReservationTimelineView() override;

    // Lays the planning out again (the day's bookings, the floors or the rules changed).
    void setPlanning(const QDate& day, const QList<TimelineBooking>& bookings,
                     const QList<EtageMapWorld>& floors, const QList<TimelineServiceWindow>& windows,
                     int slotStepMinutes);

    const TimelineLayout& planning() const;
    ReservationTimelineCanvas* canvas() const { return canvas_; }
    QScrollArea* horizontalArea() const { return horizontal_; }
    QScrollArea* labelArea() const { return labels_; }
    // Moves the now line to the clock's time (what the 30-second tick does).
    void tick();
    // The day's bookings as a screen reader reads them (one element each).
    QList<AccessibleItem> accessibleBookings() const;

    // A block was tapped: its booking's source index.
    std::function<void(int source)> onBookingTap;
    // An empty cell gave a slot (local time) on a table.
    std::function<void(const QDateTime& slot, const QString& tableId)> onSlotTap;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void syncFromBody(int offset);
    void syncFromLeft(int offset);
    void scrollToNowOnce();
    void handleEmptyTap(int row, double x);
    // The keyboard moved among the bookings: its ring follows, the booking is brought into view.
    void keyboardMoved();

    std::shared_ptr<Clock> clock_;
    QDate day_;
    QList<TimelineBooking> bookings_;
    int slotStep_ = timeline::kDefaultSlotStep;
    ReservationTimelineCanvas* canvas_;
    TimelineLabelColumn* column_;
    QScrollArea* horizontal_;
    QScrollArea* labels_;
    QWidget* unassignedCell_;
    QWidget* unassignedSeparator_;
    QLabel* unassignedCount_;
    Timer* tick_;
    // The booking of each element accessibleBookings gave last, in its order.
    mutable QList<int> spokenSources_;
    bool syncing_ = false;
    bool initialScrollDone_ = false;
};

}  // namespace tavik::reservations
