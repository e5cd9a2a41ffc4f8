#pragma once

// The four session hooks of the authentication notifier. They are built once (nothing they watch
// changes), so the notifier is built once too. The two socket hooks (wsDisconnectHookProvider,
// wsOperatorChangedHookProvider) belong to the real-time channel, in core/ws/ws_providers.h.

#include "core/auth/session_hooks.h"
#include "core/ws/ws_providers.h"
#include "platform/state/provider.h"

namespace tavik {

// GET "/caisse/sessions/open/by-device", then the answer (or none) becomes the current cash
// session; a failure is logged and leaves none. Never raises.
extern const Provider<SessionCaisseFetchHook> sessionCaisseFetchHookProvider;
// The error toast "Session appareil expirée". Never raises.
extern const Provider<DeviceSessionExpiredHook> deviceSessionExpiredHookProvider;

}  // namespace tavik
