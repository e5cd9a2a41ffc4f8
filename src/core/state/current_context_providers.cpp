#include "core/state/current_context_providers.h"

#include "core/api/services/resto_api.h"

namespace tavik {

void listenRestoScopeChange(const Scope& scope, QObject* owner,
                            std::function<void(const std::optional<QString>& restoId)> onChange) {
    scope.listen(currentRestoIdProvider, owner,
                 [onChange = std::move(onChange)](const std::optional<std::optional<QString>>& previous,
                                                  const std::optional<QString>& next) {
                     if (previous && *previous != next) {
                         onChange(next);
                     }
                 });
}

const Provider<std::optional<UserModel>> currentUserProvider{
    "currentUserProvider", [](Ref& ref) -> std::optional<UserModel> {
        const AuthState state = ref.watch(authNotifierProvider);
        if (const UserModel* user = authenticatedUserOf(state)) {
            return *user;
        }
        return std::nullopt;
    }};

const Provider<std::optional<QString>> currentRestoIdProvider{
    "currentRestoIdProvider", [](Ref& ref) -> std::optional<QString> {
        const std::optional<UserModel> user = ref.watch(currentUserProvider);
        if (!user || !user->idResto || user->idResto->isEmpty()) {
            return std::nullopt;
        }
        return user->idResto;
    }};

const FutureProvider<std::optional<RestoModel>> currentRestoInfoProvider{
    "currentRestoInfoProvider", [](Ref& ref) -> QCoro::Task<std::optional<RestoModel>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return std::nullopt;
        }
        const std::shared_ptr<RestoApi> api = ref.read(restoApiProvider);
        QCoro::Task<RestoModel> loading = api->getById(*restoId);
        co_return co_await loading;
    }};

const Provider<std::optional<DeviceModel>> currentDeviceProvider{
    "currentDeviceProvider", [](Ref& ref) -> std::optional<DeviceModel> {
        const AuthState state = ref.watch(authNotifierProvider);
        if (const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&state)) {
            return pending->device;
        }
        if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
            return op->device;
        }
        return std::nullopt;
    }};

const Provider<bool> hasCaisseProvider{"hasCaisseProvider", [](Ref& ref) {
                                           const std::optional<DeviceModel> d =
                                               ref.watch(currentDeviceProvider);
                                           return d && d->hasCaisse;
                                       }};

const Provider<bool> hasReceiptPrinterProvider{"hasReceiptPrinterProvider", [](Ref& ref) {
                                                   const std::optional<DeviceModel> d =
                                                       ref.watch(currentDeviceProvider);
                                                   return d && d->hasReceiptPrinter;
                                               }};

const Provider<bool> hasCashDrawerProvider{"hasCashDrawerProvider", [](Ref& ref) {
                                               const std::optional<DeviceModel> d =
                                                   ref.watch(currentDeviceProvider);
                                               return d && d->hasCashDrawer;
                                           }};

const Provider<bool> hasSessionCaisseActiveProvider{
    "hasSessionCaisseActiveProvider", [](Ref& ref) { return ref.watch(sessionCaisseProvider).has_value(); }};

const Provider<EncaissementDeviceContext> encaissementDeviceContextProvider{
    "encaissementDeviceContextProvider", [](Ref& ref) {
        const std::optional<DeviceModel> device = ref.watch(currentDeviceProvider);
        return EncaissementDeviceContext{
            .isDeviceLoggedIn = device.has_value(),
            .deviceId = device ? device->id : QString(),
            .hasReceiptPrinter = ref.watch(hasReceiptPrinterProvider),
            .hasCaisse = ref.watch(hasCaisseProvider),
            .hasCashDrawer = ref.watch(hasCashDrawerProvider),
            .hasSessionCaisseActive = ref.watch(hasSessionCaisseActiveProvider),
        };
    }};

}  // namespace tavik
