#pragma once

// The staff view of one booking: the customer, the slot, the tables with their placement actions,
// the note, the deposit, the card-hold link, the card hold and the history, with the status
// actions below. It shows the booking as the day's list now has it (or reads it by id once the
// list's filters hide it), so what an action changes shows at once.

#include "features/staff/reservations/models/reservation.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace tavik::reservations {

// "4 + 5 · 8 pl." ("?" for a table without number; the seats only when there are some).
QString reservationTablesLabel(const QList<ReservationTableRef>& tables);

struct ReservationHistoryEntry {
    QString label;
    QDateTime at;
    bool operator==(const ReservationHistoryEntry&) const = default;
};
// The booking's events, the card hold's, then the hold link's, sorted by time (equal times keep
// that order).
QList<ReservationHistoryEntry> reservationHistory(const Reservation& reservation);

class ReservationDetailSheet : public QWidget {
    Q_OBJECT
  public:
    ReservationDetailSheet(Scope scope, Reservation snapshot, QWidget* parent = nullptr);

    // The booking shown now.
    const Reservation& shown() const { return shown_; }

  private:
    void rebuild();
    Reservation current();
    void openAssignSheet();
    QCoro::Task<> unassign();

    Scope scope_;
    Reservation snapshot_;
    Reservation shown_;
    ProviderSubscription byId_;
    QWidget* header_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* footer_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};

QCoro::Task<> showReservationDetailSheet(QWidget* context, Scope scope, Reservation reservation);

}  // namespace tavik::reservations
