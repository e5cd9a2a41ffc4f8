#pragma once

// Every place of every floor of the current restaurant's map, in one list (floors in the map's
// order), and the switches that let guests book each one or not. A change shows at once and is
// sent; a refusal puts back only the places of that change, unless a later change of them came
// meanwhile, and reaches the caller. A success is not read back: the list shows what was sent,
// and the shared floor map is loaded again for the other screens.

#include "features/staff/exploitation/models/table_map_records.h"
#include "platform/state/state.h"

#include <QStringList>

#include <stdexcept>

namespace tavik::reservations {

// The load without a current restaurant: "Aucun établissement sélectionné.".
class NoRestoSelectedError : public std::runtime_error {
  public:
    NoRestoSelectedError();
};

class ReservationReservableTablesController : public AsyncNotifier<QList<exploitation::EmplacementMapWorld>> {
  public:
    QCoro::Task<QList<exploitation::EmplacementMapWorld>> build(Ref& ref) override;
    // Both do nothing before the list has loaded.
    QCoro::Task<> toggleReservable(QString id, bool reservable);
    QCoro::Task<> bulkSetReservable(QStringList ids, bool reservable);

  private:
    QCoro::Task<> setReservable(QStringList ids, bool reservable, bool bulk);
};

extern const AsyncNotifierProvider<ReservationReservableTablesController>
    reservationReservableTablesControllerProvider;

}  // namespace tavik::reservations
