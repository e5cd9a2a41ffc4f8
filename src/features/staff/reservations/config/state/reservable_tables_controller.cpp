#include "features/staff/reservations/config/state/reservable_tables_controller.h"

#include "core/state/current_context_providers.h"
#include "features/staff/exploitation/data/map_tables_api.h"
#include "features/staff/exploitation/state/table_map_providers.h"
#include "features/staff/reservations/config/data/reservation_config_api.h"
#include "features/staff/reservations/config/state/reservation_config_controller.h"

#include <QSet>

namespace tavik::exploitation {

namespace {

EmplacementMapWorld withReservable(EmplacementMapWorld place, bool reservable) {
    place.isReservable = reservable;
    return place;
}

}  // namespace

NoRestoSelectedError::NoRestoSelectedError() : std::runtime_error("Aucun établissement sélectionné.") {}

const AsyncNotifierProvider<ReservationReservableTablesController>
    reservationReservableTablesControllerProvider{"reservationReservableTablesControllerProvider",
                                                  AutoDispose};

QCoro::Task<QList<EmplacementMapWorld>> ReservationReservableTablesController::build(Ref& ref) {
    const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        throw NoRestoSelectedError();
    }
    auto loading = ref.read(tablesApiProvider)->getMap(*restoId);
    const TableMapWorld map = co_await loading;
    QList<EmplacementMapWorld> places;
    for (const EtageMapWorld& floor : map.allEmplacements) {
        places.append(floor.emplacements);
    }
    co_return places;
}

QCoro::Task<> ReservationReservableTablesController::toggleReservable(QString id, bool reservable) {
    return setReservable({id}, reservable, false);
}

QCoro::Task<> ReservationReservableTablesController::bulkSetReservable(QStringList ids, bool reservable) {
    return setReservable(std::move(ids), reservable, true);
}

QCoro::Task<> ReservationReservableTablesController::setReservable(QStringList ids, bool reservable,
                                                                   bool bulk) {
    // While another restaurant's floor loads, the places kept are not this restaurant's.
    if (!state().hasValue() || state().showsLoading()) {
        co_return;
    }
    auto keep = retain();
    // A change sent stays followed to its end (its refusal undone, the floor map reloaded) even
    // when the page closes meanwhile.
    KeepAliveLink stay = ref().keepAlive();
    const std::shared_ptr<void> closeStay(nullptr, [&stay](void*) { stay.close(); });
    const QSet<QString> targets(ids.begin(), ids.end());
    QList<EmplacementMapWorld> before;
    QList<EmplacementMapWorld> next = state().value();
    for (EmplacementMapWorld& place : next) {
        if (targets.contains(place.id)) {
            before << place;
            place = withReservable(place, reservable);
        }
    }
    setData(next);
    const std::shared_ptr<ReservationConfigApi> api = ref().read(reservationConfigApiProvider);
    try {
        if (bulk) {
            auto sending = api->bulkSetReservable(ids, reservable);
            co_await sending;
        } else {
            auto sending = api->setReservable(ids.value(0), reservable);
            co_await sending;
        }
        // Screens that read the floor map (the combination sheet, the book) see the new flags.
        if (mounted()) {
            ref().invalidate(tableMapProvider);
        }
    } catch (...) {
        // Only the places this change set, and still as it set them, go back: a later change that
        // went through stays.
        if (mounted() && state().hasValue()) {
            QList<EmplacementMapWorld> restored = state().value();
            for (EmplacementMapWorld& place : restored) {
                for (const EmplacementMapWorld& old : before) {
                    if (old.id == place.id && place == withReservable(old, reservable)) {
                        place = old;
                    }
                }
            }
            setData(std::move(restored));
        }
        throw;
    }
}

}  // namespace tavik::exploitation
