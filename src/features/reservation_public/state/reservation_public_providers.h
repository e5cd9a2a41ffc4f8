#pragma once

// The public booking client and the four reads the pages show, each dropped once no page watches
// it (a later watch asks the server again). Keys compare by value: two pages asking the same
// question share one request.

#include "core/models/value_record.h"
#include "features/reservation_public/models/reservation_public_records.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavik::reservation_public {

class ReservationPublicApi;

// A day's slots: two dates that differ only by their time of day are two keys.
struct ReservationSlotsKey {
    QDateTime date;
    int partySize = 0;
    QString restoId;
    TAVIK_VALUE_RECORD(ReservationSlotsKey, date, partySize, restoId)
};

struct ReservationPublicStatusKey {
    QString clientToken;
    QString reservationId;
    TAVIK_VALUE_RECORD(ReservationPublicStatusKey, clientToken, reservationId)
};

// Kept alive; a new HTTP client gives a new one.
extern const Provider<std::shared_ptr<ReservationPublicApi>> reservationPublicApiProvider;
// By search text (none: every restaurant).
extern const FutureProviderFamily<QList<RestoReservable>, std::optional<QString>> reservableRestosProvider;
// By restaurant id.
extern const FutureProviderFamily<ReservableRestoDetail, QString> reservableRestoDetailProvider;
extern const FutureProviderFamily<ReservationSlots, ReservationSlotsKey> reservationSlotsProvider;
extern const FutureProviderFamily<ReservationPublicStatus, ReservationPublicStatusKey>
    reservationPublicStatusProvider;

}  // namespace tavik::reservation_public
