/*
 * Connects the shared server reads to the reservations client. Each read is a family member found
 * by its key, so the hashes here must agree with the keys' equality. The members watch the client
 * provider, and a replaced client therefore makes them read again.
 */
#include "features/staff/reservations/state/reservations_providers.h"

#include "core/api/api_providers.h"
#include "features/staff/reservations/data/reservations_api.h"

#include <QHashFunctions>

namespace tavik::reservations {

size_t qHash(const DayAvailabilityKey& key, size_t seed) {
    return qHashMulti(seed, key.dateKey, key.partySize);
}

size_t qHash(const SlotSuggestionsKey& key, size_t seed) {
    // Equal keys must hash alike. The instant is hashed in milliseconds because QDateTime compares
    // instants, whatever zone they are expressed in, and the has_value flag tells a missing id
    // from an empty one.
    return qHashMulti(seed, key.excludeReservationId.value_or(QString()),
                      key.excludeReservationId.has_value(), key.partySize, key.slotAtUtc.toMSecsSinceEpoch());
}

const Provider<std::shared_ptr<ReservationsApi>> reservationsApiProvider{
    "reservationsApiProvider", [](Ref& ref) {
        // Watching the HTTP client rebuilds this object when that client changes; the clock is
        // only read and causes no rebuild.
        return std::make_shared<ReservationsApi>(ref.watch(apiClientProvider), ref.read(clockProvider));
    }};

const FutureProviderFamily<Reservation, QString> reservationByIdProvider{
    "reservationByIdProvider", AutoDispose, [](Ref& ref, const QString& id) -> QCoro::Task<Reservation> {
        // The local shared_ptr lives in the coroutine's frame, so the client stays alive until the
        // answer arrives, even if the provider has replaced it meanwhile. The two reads below rely
        // on the same thing.
        const std::shared_ptr<ReservationsApi> api = ref.watch(reservationsApiProvider);
        auto reading = api->getById(id);
        co_return co_await reading;
    }};

const FutureProviderFamily<DayAvailability, DayAvailabilityKey> dayAvailabilityProvider{
    "dayAvailabilityProvider", AutoDispose,
    [](Ref& ref, const DayAvailabilityKey& key) -> QCoro::Task<DayAvailability> {
        const std::shared_ptr<ReservationsApi> api = ref.watch(reservationsApiProvider);
        auto reading = api->availabilityDay(key.dateKey, key.partySize);
        co_return co_await reading;
    }};

const FutureProviderFamily<SlotSuggestions, SlotSuggestionsKey> slotSuggestionsProvider{
    "slotSuggestionsProvider", AutoDispose,
    [](Ref& ref, const SlotSuggestionsKey& key) -> QCoro::Task<SlotSuggestions> {
        const std::shared_ptr<ReservationsApi> api = ref.watch(reservationsApiProvider);
        auto reading = api->availabilitySlot(key.slotAtUtc, key.partySize, key.excludeReservationId);
        co_return co_await reading;
    }};

// Both families go together, since a change in bookings can alter the free slots as well as the
// tables proposed for them.
void invalidateAvailabilityReads(Ref& ref) {
    invalidateEveryMember(ref, dayAvailabilityProvider);
    invalidateEveryMember(ref, slotSuggestionsProvider);
}

}  // namespace tavik::reservations
