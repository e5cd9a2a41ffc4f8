/*
 * Loads the restaurant's floor map as one flat list of places and changes their reservable flag
 * optimistically. Single and bulk switches share one path: the new flags are put in the state, the
 * request is sent, then either the shared floor map is invalidated or the change is undone and the
 * error rethrown. The undo works on the state as it is at that moment, not on a snapshot of the
 * whole list, so changes that overlap do not erase each other.
 */
#include "features/staff/reservations/config/state/reservable_tables_controller.h"

#include "core/state/current_context_providers.h"
#include "features/staff/exploitation/data/map_tables_api.h"
#include "features/staff/exploitation/state/table_map_providers.h"
#include "features/staff/reservations/config/data/reservation_config_api.h"
#include "features/staff/reservations/config/state/reservation_config_controller.h"

#include <QSet>

namespace tavik::reservations {

namespace {

// Takes the place by value and returns the altered copy. It serves both to apply a change and, on
// failure, to work out what that change had left in the list.
exploitation::EmplacementMapWorld withReservable(exploitation::EmplacementMapWorld place, bool reservable) {
    place.isReservable = reservable;
    return place;
}

}  // namespace

NoRestoSelectedError::NoRestoSelectedError() : std::runtime_error("Aucun établissement sélectionné.") {}

const AsyncNotifierProvider<ReservationReservableTablesController>
    reservationReservableTablesControllerProvider{"reservationReservableTablesControllerProvider",
                                                  AutoDispose};

QCoro::Task<QList<exploitation::EmplacementMapWorld>> ReservationReservableTablesController::build(Ref& ref) {
    const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
    // A missing id and an empty one are treated alike: the load fails before any request is made.
    if (!restoId || restoId->isEmpty()) {
        throw NoRestoSelectedError();
    }
    auto loading = ref.read(exploitation::tablesApiProvider)->getMap(*restoId);
    const exploitation::TableMapWorld map = co_await loading;
    QList<exploitation::EmplacementMapWorld> places;
    for (const exploitation::EtageMapWorld& floor : map.allEmplacements) {
        places.append(floor.emplacements);
    }
    co_return places;
}

QCoro::Task<> ReservationReservableTablesController::toggleReservable(QString id, bool reservable) {
    // A list of exactly one id, which the non-bulk branch reads back with ids.value(0).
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
    // A shared_ptr built on nullptr with a deleter still runs that deleter when destroyed, so the
    // link is closed on success and on a throw alike. It must be declared after stay, since locals
    // are destroyed in reverse order and the deleter uses stay.
    const std::shared_ptr<void> closeStay(nullptr, [&stay](void*) { stay.close(); });
    const QSet<QString> targets(ids.begin(), ids.end());
    QList<exploitation::EmplacementMapWorld> before;
    QList<exploitation::EmplacementMapWorld> next = state().value();
    for (exploitation::EmplacementMapWorld& place : next) {
        if (targets.contains(place.id)) {
            before << place;
            place = withReservable(place, reservable);
        }
    }
    // Published before the first wait, so the switch moves at once; before holds the old values of
    // the places touched, for the undo.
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
            ref().invalidate(exploitation::tableMapProvider);
        }
    } catch (...) {
        // Only the places this change set, and still as it set them, go back: a later change that
        // went through stays.
        if (mounted() && state().hasValue()) {
            QList<exploitation::EmplacementMapWorld> restored = state().value();
            for (exploitation::EmplacementMapWorld& place : restored) {
                for (const exploitation::EmplacementMapWorld& old : before) {
                    // The comparison covers the whole place, not just the flag. Example: a place
                    // goes from true to false, then a later change sets it back to true; if the
                    // first request fails, the list holds true where that change had left false,
                    // so the place is not touched.
                    if (old.id == place.id && place == withReservable(old, reservable)) {
                        place = old;
                    }
                }
            }
            setData(std::move(restored));
        }
        // Rethrown after the undo so that the caller can report the refusal.
        throw;
    }
}

}  // namespace tavik::reservations
