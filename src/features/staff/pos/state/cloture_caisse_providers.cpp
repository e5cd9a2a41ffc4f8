/*
 * Works out which terminal and restaurant a closing is about, then hangs three auto-disposed
 * readings on that context. The pending payments and the session recap watch the context, and the
 * drawer balance watches the recap, so invalidating the recap also renews the balance. A reading
 * whose ids are missing answers empty without calling the server.
 */
#include "features/staff/pos/state/cloture_caisse_providers.h"

#include "core/api/services/caisse_api.h"
#include "core/api/services/service_providers.h"
#include "core/state/current_context_providers.h"
#include "platform/time/clock_provider.h"

namespace tavik::pos {

const Provider<ClotureCaisseContext> clotureCaisseContextProvider{
    "clotureCaisseContextProvider", [](Ref& ref) {
        const std::optional<DeviceModel> device = ref.watch(currentDeviceProvider);
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        // The current restaurant wins over the terminal's own: terminal T1 of restaurant R1 gives
        // {T1, R2} while R2 is current, and {T1, R1} when none is.
        if (device) {
            return ClotureCaisseContext{device->id, restoId.value_or(device->idResto)};
        }
        return ClotureCaisseContext{QString(), restoId.value_or(QString())};
    }};

const FutureProvider<QList<CashPendingPayment>> clotureCashPendingProvider{
    "clotureCashPendingProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<CashPendingPayment>> {
        const ClotureCaisseContext context = ref.watch(clotureCaisseContextProvider);
        if (context.idResto.isEmpty()) {
            co_return {};
        }
        const std::shared_ptr<CaisseApi> api = ref.read(caisseApiProvider);
        auto reading = api->getCashPendingPayments(context.idResto);
        co_return co_await reading;
    }};

const FutureProvider<std::optional<SessionCaisse>> clotureSessionRecapProvider{
    "clotureSessionRecapProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<std::optional<SessionCaisse>> {
        const ClotureCaisseContext context = ref.watch(clotureCaisseContextProvider);
        if (context.deviceId.isEmpty() || context.idResto.isEmpty()) {
            co_return std::nullopt;
        }
        const std::shared_ptr<CaisseApi> api = ref.read(caisseApiProvider);
        auto reading = api->getOpenSessionForDevice(context.deviceId, context.idResto);
        co_return co_await reading;
    }};

const FutureProvider<std::optional<SoldeTiroirReleve>> soldeTiroirReleveProvider{
    "soldeTiroirReleveProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<std::optional<SoldeTiroirReleve>> {
        const std::shared_ptr<Clock> clock = ref.read(clockProvider);
        auto recap = ref.watchFuture(clotureSessionRecapProvider);
        const std::optional<SessionCaisse> session = co_await recap;
        // A session without a theoretical balance gives no reading at all, which keeps it apart
        // from a drawer holding 0 euros.
        if (!session || !session->soldeTheorique) {
            co_return std::nullopt;
        }
        // The time is taken after the recap has arrived, so a slow request does not date the
        // balance too early.
        co_return SoldeTiroirReleve{*session->soldeTheorique, clock->now().toLocalTime()};
    }};

}  // namespace tavik::pos
