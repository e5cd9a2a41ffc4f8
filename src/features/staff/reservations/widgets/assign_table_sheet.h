#pragma once

// Places a booking on one or more tables, or moves it: the server's suggestions for its slot,
// every table of the floor map with its state on that slot (busy, too small), a choice on the
// plan, and a forced placement ("surbooking assumé") after a confirmation.

#include "features/staff/reservations/models/availability_records.h"
#include "features/staff/reservations/models/reservation.h"
#include "features/staff/reservations/state/reservations_providers.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavik {
class AppException;
}

namespace tavik::reservations {

// "Assigner (2 tables · 8 pl.)".
QString assignSelectionLabel(int tables, int seats);
// The question asked after a refused placement: the error, the conflicting tables, the server's
// alternatives, then "Forcer malgré tout (surbooking assumé) ?".
QString assignForceMessage(const AppException& error);

class AssignTableSheet : public QWidget {
    Q_OBJECT
  public:
    AssignTableSheet(Scope scope, Reservation reservation, QWidget* parent = nullptr);

    const QStringList& selection() const { return selection_; }
    bool isSubmitting() const { return submitting_; }

  private:
    void rebuild();
    QWidget* buildSuggestions(QWidget* parent);
    QWidget* buildTables(QWidget* parent);
    QWidget* buildSelectionBar();
    std::optional<ReservationTableState> stateOf(const QString& tableId) const;
    void onTableTap(const QString& tableId);
    QCoro::Task<> tableTap(QString tableId);
    QCoro::Task<> assign(QStringList tableIds, bool force);
    QCoro::Task<bool> confirmForce(QString message);
    QCoro::Task<> openMapOverlay();
    SlotSuggestionsKey slotKey() const;

    Scope scope_;
    Reservation reservation_;
    QStringList selection_;
    bool submitting_ = false;
    QVBoxLayout* column_ = nullptr;
    QWidget* content_ = nullptr;
};

QCoro::Task<> showAssignTableSheet(QWidget* context, Scope scope, Reservation reservation);

}  // namespace tavik::reservations
