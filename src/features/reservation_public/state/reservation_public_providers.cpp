#include "features/reservation_public/state/reservation_public_providers.h"

#include "core/api/api_providers.h"
#include "features/reservation_public/data/reservation_public_api.h"

namespace tavik::reservation_public {

const Provider<std::shared_ptr<ReservationPublicApi>> reservationPublicApiProvider{
    "reservationPublicApiProvider",
    [](Ref& ref) { return std::make_shared<ReservationPublicApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<QList<RestoReservable>, std::optional<QString>> reservableRestosProvider{
    "reservableRestosProvider", AutoDispose,
    [](Ref& ref, const std::optional<QString>& search) -> QCoro::Task<QList<RestoReservable>> {
        const std::optional<QString> query = search;
        const std::shared_ptr<ReservationPublicApi> api = ref.watch(reservationPublicApiProvider);
        auto asking = api->listReservableRestos(query);
        co_return co_await asking;
    }};

const FutureProviderFamily<ReservableRestoDetail, QString> reservableRestoDetailProvider{
    "reservableRestoDetailProvider", AutoDispose,
    [](Ref& ref, const QString& restoId) -> QCoro::Task<ReservableRestoDetail> {
        const QString id = restoId;
        const std::shared_ptr<ReservationPublicApi> api = ref.watch(reservationPublicApiProvider);
        auto asking = api->getRestoDetail(id);
        co_return co_await asking;
    }};

const FutureProviderFamily<ReservationSlots, ReservationSlotsKey> reservationSlotsProvider{
    "reservationSlotsProvider", AutoDispose,
    [](Ref& ref, const ReservationSlotsKey& key) -> QCoro::Task<ReservationSlots> {
        const ReservationSlotsKey asked = key;
        const std::shared_ptr<ReservationPublicApi> api = ref.watch(reservationPublicApiProvider);
        auto asking = api->getSlots(asked.date, asked.partySize, asked.restoId);
        co_return co_await asking;
    }};

const FutureProviderFamily<ReservationPublicStatus, ReservationPublicStatusKey>
    reservationPublicStatusProvider{
        "reservationPublicStatusProvider", AutoDispose,
        [](Ref& ref, const ReservationPublicStatusKey& key) -> QCoro::Task<ReservationPublicStatus> {
            const ReservationPublicStatusKey asked = key;
            const std::shared_ptr<ReservationPublicApi> api = ref.watch(reservationPublicApiProvider);
            auto asking = api->getStatus(asked.clientToken, asked.reservationId);
            co_return co_await asking;
        }};

}  // namespace tavik::reservation_public
