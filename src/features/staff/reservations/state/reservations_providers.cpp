#include "features/staff/reservations/state/reservations_providers.h"

#include "core/api/api_providers.h"
#include "features/staff/reservations/data/reservations_api.h"

#include <QHashFunctions>
#include <QSet>

namespace tavik::reservations {

size_t qHash(const DayAvailabilityKey& key, size_t seed) {
    return qHashMulti(seed, key.dateKey, key.partySize);
}

size_t qHash(const SlotSuggestionsKey& key, size_t seed) {
    return qHashMulti(seed, key.excludeReservationId.value_or(QString()),
                      key.excludeReservationId.has_value(), key.partySize, key.slotAtUtc.toMSecsSinceEpoch());
}

namespace {

// The keys each family was asked for, so that "every instance" can be invalidated; invalidating a
// key a container does not hold does nothing.
QSet<QString>& reservationIdsAsked() {
    static QSet<QString> ids;
    return ids;
}
QSet<DayAvailabilityKey>& dayKeysAsked() {
    static QSet<DayAvailabilityKey> keys;
    return keys;
}
QSet<SlotSuggestionsKey>& slotKeysAsked() {
    static QSet<SlotSuggestionsKey> keys;
    return keys;
}

}  // namespace

const Provider<std::shared_ptr<ReservationsApi>> reservationsApiProvider{
    "reservationsApiProvider", [](Ref& ref) {
        return std::make_shared<ReservationsApi>(ref.watch(apiClientProvider), ref.read(clockProvider));
    }};

const FutureProviderFamily<Reservation, QString> reservationByIdProvider{
    "reservationByIdProvider", AutoDispose, [](Ref& ref, const QString& id) -> QCoro::Task<Reservation> {
        reservationIdsAsked().insert(id);
        const std::shared_ptr<ReservationsApi> api = ref.watch(reservationsApiProvider);
        auto reading = api->getById(id);
        co_return co_await reading;
    }};

const FutureProviderFamily<DayAvailability, DayAvailabilityKey> dayAvailabilityProvider{
    "dayAvailabilityProvider", AutoDispose,
    [](Ref& ref, const DayAvailabilityKey& key) -> QCoro::Task<DayAvailability> {
        dayKeysAsked().insert(key);
        const std::shared_ptr<ReservationsApi> api = ref.watch(reservationsApiProvider);
        auto reading = api->availabilityDay(key.dateKey, key.partySize);
        co_return co_await reading;
    }};

const FutureProviderFamily<SlotSuggestions, SlotSuggestionsKey> slotSuggestionsProvider{
    "slotSuggestionsProvider", AutoDispose,
    [](Ref& ref, const SlotSuggestionsKey& key) -> QCoro::Task<SlotSuggestions> {
        slotKeysAsked().insert(key);
        const std::shared_ptr<ReservationsApi> api = ref.watch(reservationsApiProvider);
        auto reading = api->availabilitySlot(key.slotAtUtc, key.partySize, key.excludeReservationId);
        co_return co_await reading;
    }};

void invalidateReservationReads(Ref& ref) {
    for (const QString& id : reservationIdsAsked()) {
        ref.invalidate(reservationByIdProvider(id));
    }
}

void invalidateAvailabilityReads(Ref& ref) {
    for (const DayAvailabilityKey& key : dayKeysAsked()) {
        ref.invalidate(dayAvailabilityProvider(key));
    }
    for (const SlotSuggestionsKey& key : slotKeysAsked()) {
        ref.invalidate(slotSuggestionsProvider(key));
    }
}

}  // namespace tavik::reservations
