#pragma once

// The reservation book's client and the server reads every screen shares: one booking by id, a
// day's slots for a party size, and the tables proposed for one slot. Keys compare by value, so
// screens asking the same question share one request while any of them listens.

#include "features/staff/reservations/models/availability_records.h"
#include "features/staff/reservations/models/reservation.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tavik::reservations {

class ReservationsApi;

// The day key (yyyy-MM-dd) and the party size.
struct DayAvailabilityKey {
    QString dateKey;
    int partySize = 0;
    bool operator==(const DayAvailabilityKey&) const = default;
};
size_t qHash(const DayAvailabilityKey& key, size_t seed = 0);

struct SlotSuggestionsKey {
    std::optional<QString> excludeReservationId;
    int partySize = 0;
    QDateTime slotAtUtc;
    bool operator==(const SlotSuggestionsKey&) const = default;
};
size_t qHash(const SlotSuggestionsKey& key, size_t seed = 0);

// Kept alive: its idempotency keys outlive the screens. A new HTTP client gives a new client.
extern const Provider<std::shared_ptr<ReservationsApi>> reservationsApiProvider;
extern const FutureProviderFamily<Reservation, QString> reservationByIdProvider;
extern const FutureProviderFamily<DayAvailability, DayAvailabilityKey> dayAvailabilityProvider;
extern const FutureProviderFamily<SlotSuggestions, SlotSuggestionsKey> slotSuggestionsProvider;

// Invalidates every member of a family made so far (a Ref or a Scope); the members are gathered
// first, since the rebuilds this causes may make new ones.
template <class RefOrScope, class Family>
void invalidateEveryMember(RefOrScope& refOrScope, const Family& family) {
    std::vector<const ProviderBase*> members;
    family.forEachMember([&members](const ProviderBase& member) { members.push_back(&member); });
    for (const ProviderBase* member : members) {
        refOrScope.invalidate(*member);
    }
}

// After a creation or a refused placement: every day's slots and every slot's tables read again.
void invalidateAvailabilityReads(Ref& ref);

}  // namespace tavik::reservations
