#pragma once

// "/staff/exploitation/reservations/tables-reservables": every place of the floor map with the
// switch that lets guests book it, and "Tout activer" / "Tout désactiver" for all of them at
// once, without confirmation. A refused change springs back with its reason.
//
//   new GatedPage(scope, PermissionCode::reservationManage, new ReservationReservableTablesPage(scope), ...)

#include "features/staff/exploitation/models/table_map_records.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QWidget>

class QVBoxLayout;

namespace tavik::reservations {

class ReservationReservableTablesPage : public QWidget {
    Q_OBJECT
  public:
    explicit ReservationReservableTablesPage(Scope scope, QWidget* parent = nullptr);

  private:
    void showState(const AsyncValue<QList<exploitation::EmplacementMapWorld>>& value);
    void fill(const QList<exploitation::EmplacementMapWorld>& places);
    void onToggle(const QString& id, bool reservable);
    void onBulk(bool reservable);

    Scope scope_;
    KitPageStates* stack_;
    QWidget* loading_;
    QWidget* error_ = nullptr;
    QWidget* empty_;
    QWidget* data_;
    QVBoxLayout* tiles_;
    QList<exploitation::EmplacementMapWorld> places_;
};

}  // namespace tavik::reservations
