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
extern const Provider<std::optional<UserModel>> currentUserProvider;

// The current user's restaurant id; none without a current user. An empty id counts as none.
extern const Provider<std::optional<QString>> currentRestoIdProvider;

// The current restaurant's record (GET "/restos/{id}"), none without a restaurant id; reloaded
// when the id changes.
extern const FutureProvider<std::optional<RestoModel>> currentRestoInfoProvider;

// The signed-in terminal (with or without an operator), or none.
extern const Provider<std::optional<DeviceModel>> currentDeviceProvider;

// The terminal's capabilities; false without a terminal.
extern const Provider<bool> hasCaisseProvider;
extern const Provider<bool> hasReceiptPrinterProvider;
extern const Provider<bool> hasCashDrawerProvider;

// Whether a cash session of this device is open.
extern const Provider<bool> hasSessionCaisseActiveProvider;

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

extern const Provider<EncaissementDeviceContext> encaissementDeviceContextProvider;

// Calls `onChange` each time the current restaurant id changes to a different value, for as long
// as `owner` lives; not when subscribing. Screens holding a form over the current restaurant's
// data reset it after an establishment switch.
void listenRestoScopeChange(const Scope& scope, QObject* owner,
                            std::function<void(const std::optional<QString>& restoId)> onChange);

}  // namespace tavik
