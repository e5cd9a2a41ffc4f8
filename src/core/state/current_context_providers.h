#pragma once

// Who is signed in, in which restaurant, and what the device in front of the user can do at the
// till, derived from the authentication state. None of it is stored.

#include "core/api/services/service_providers.h"
#include "core/auth/auth_providers.h"
#include "core/models/resto_model.h"
#include "core/models/user_model.h"
#include "core/state/session_caisse_provider.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace tavik {

// The user of a personal account or the operator of a shared terminal; none otherwise (a
// terminal waiting for an operator included).
inline const Provider<std::optional<UserModel>> currentUserProvider{
    "currentUserProvider", [](Ref& ref) -> std::optional<UserModel> {
        const AuthState state = ref.watch(authNotifierProvider);
        if (const UserModel* user = authenticatedUserOf(state)) {
            return *user;
        }
        return std::nullopt;
    }};

// The current user's restaurant id; none without a current user. An empty id counts as none.
inline const Provider<std::optional<QString>> currentRestoIdProvider{
    "currentRestoIdProvider", [](Ref& ref) -> std::optional<QString> {
        const std::optional<UserModel> user = ref.watch(currentUserProvider);
        if (!user || !user->idResto || user->idResto->isEmpty()) {
            return std::nullopt;
        }
        return user->idResto;
    }};

// The current restaurant's record (GET "/restos/{id}"), none without a restaurant id; reloaded
// when the id changes.
inline const FutureProvider<std::optional<RestoModel>> currentRestoInfoProvider{
    "currentRestoInfoProvider", [](Ref& ref) -> QCoro::Task<std::optional<RestoModel>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return std::nullopt;
        }
        const std::shared_ptr<RestoApi> api = ref.read(restoApiProvider);
        QCoro::Task<RestoModel> loading = api->getById(*restoId);
        co_return co_await loading;
    }};

// The signed-in terminal (with or without an operator), or none.
inline const Provider<std::optional<DeviceModel>> currentDeviceProvider{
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

// The terminal's capabilities; false without a terminal.
inline const Provider<bool> hasCaisseProvider{"hasCaisseProvider", [](Ref& ref) {
                                                  const std::optional<DeviceModel> d =
                                                      ref.watch(currentDeviceProvider);
                                                  return d && d->hasCaisse;
                                              }};
inline const Provider<bool> hasReceiptPrinterProvider{"hasReceiptPrinterProvider", [](Ref& ref) {
                                                          const std::optional<DeviceModel> d =
                                                              ref.watch(currentDeviceProvider);
                                                          return d && d->hasReceiptPrinter;
                                                      }};
inline const Provider<bool> hasCashDrawerProvider{"hasCashDrawerProvider", [](Ref& ref) {
                                                      const std::optional<DeviceModel> d =
                                                          ref.watch(currentDeviceProvider);
                                                      return d && d->hasCashDrawer;
                                                  }};

// Whether a cash session of this device is open.
inline const Provider<bool> hasSessionCaisseActiveProvider{
    "hasSessionCaisseActiveProvider", [](Ref& ref) { return ref.watch(sessionCaisseProvider).has_value(); }};

// What the device can do for taking payments.
struct EncaissementDeviceContext {
    // A shared terminal is signed in, with or without an operator.
    bool isDeviceLoggedIn = false;
    // The terminal's id; empty without a terminal.
    QString deviceId{};
    bool hasReceiptPrinter = false;
    bool hasCaisse = false;
    bool hasCashDrawer = false;
    bool hasSessionCaisseActive = false;

    bool operator==(const EncaissementDeviceContext&) const = default;
};

inline const Provider<EncaissementDeviceContext> encaissementDeviceContextProvider{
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

// Calls `onChange` each time the current restaurant id changes to a different value, for as long
// as `owner` lives; not when subscribing. Screens holding a form over the current restaurant's
// data reset it after an establishment switch.
void listenRestoScopeChange(const Scope& scope, QObject* owner,
                            std::function<void(const std::optional<QString>& restoId)> onChange);

}  // namespace tavik
