#pragma once

// The weekly service windows of the booking rules page: a day and two time bounds per window.
// It holds no list of its own: `setWindows` shows the page's list, and each change (a day chosen,
// a time picked, a window added or removed) hands a new list back. Nothing is checked or sorted.

#include "features/staff/reservations/config/models/reservation_config.h"
#include "platform/state/scope.h"

#include <QList>
#include <QPushButton>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace tavik::reservations {

// A time bound as held ("12:00", even "12:00:00"), with a clock at its end; a click asks for a
// new time when enabled.
class ReservationTimeField : public QPushButton {
    Q_OBJECT
  public:
    explicit ReservationTimeField(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Shown in the secondary colour even when enabled (a placeholder such as "Aucune limite").
    void setMuted(bool muted);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool muted_ = false;
};

class ReservationServiceWindowsEditor : public QWidget {
    Q_OBJECT
  public:
    using Changed = std::function<void(const QList<ReservationServiceWindow>&)>;

    explicit ReservationServiceWindowsEditor(Changed onChanged, QWidget* parent = nullptr);

    void setWindows(const QList<ReservationServiceWindow>& windows, bool canEdit);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Below this width a window takes two lines: the day, then its times.
    static constexpr int kNarrowBelow = 440;
    bool narrow() const;
    static void arrangeWindowRow(QWidget* box, bool narrow);
    void change(QList<ReservationServiceWindow> next);
    void pickTime(int index, bool start);

    Changed onChanged_;
    QList<ReservationServiceWindow> windows_;
    bool canEdit_ = false;
    QLabel* empty_;
    QVBoxLayout* rows_;
    QPushButton* add_;
};

}  // namespace tavik::reservations
