#include "core/auth/session_hook_providers.h"

#include "core/api/app_exception.h"
#include "core/api/services/caisse_api.h"
#include "core/api/services/service_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/session_caisse_provider.h"
#include "core/toast/toast_notifier.h"
#include "platform/crash/crash_event.h"

#include <memory>

namespace tavik {

namespace {

// `alive` goes false when the hook's provider is disposed: an answer that comes after the
// application's container went (a request waiting for its retry at the teardown) touches nothing.
QCoro::Task<> fetchSessionCaisse(Ref* ref, std::shared_ptr<const bool> alive, const QString& idResto,
                                 const QString& idDevice) {
    const QString resto = idResto;
    const QString device = idDevice;
    try {
        const std::shared_ptr<CaisseApi> api = ref->read(caisseApiProvider);
        const std::optional<SessionCaisse> session = co_await api->getOpenSessionForDevice(device, resto);
        if (!*alive) {
            co_return;
        }
        ref->notifier(sessionCaisseProvider).setSession(session);
    } catch (const AppException&) {
        if (!*alive) {
            co_return;
        }
        ErrorReporter::log(QStringLiteral("sessionCaisseFetchHook: fetch session caisse echouee"),
                           log_names::kTavik, std::current_exception());
        ref->notifier(sessionCaisseProvider).clear();
    } catch (...) {
        ErrorReporter::log(QStringLiteral("sessionCaisseFetchHook: exception non typee"), log_names::kTavik,
                           std::current_exception(), CrashStackTrace::current());
        if (!*alive) {
            co_return;
        }
        try {
            ref->notifier(sessionCaisseProvider).clear();
        } catch (...) {
            // The container is going away.
        }
    }
}

}  // namespace

const Provider<SessionCaisseFetchHook> sessionCaisseFetchHookProvider{
    "sessionCaisseFetchHookProvider", [](Ref& ref) -> SessionCaisseFetchHook {
        Ref* self = &ref;
        auto alive = std::make_shared<bool>(true);
        ref.onDispose([alive] { *alive = false; });
        return [self, alive](const QString& idResto, const QString& idDevice) {
            return fetchSessionCaisse(self, alive, idResto, idDevice);
        };
    }};

const Provider<DeviceSessionExpiredHook> deviceSessionExpiredHookProvider{
    "deviceSessionExpiredHookProvider", [](Ref& ref) -> DeviceSessionExpiredHook {
        Ref* self = &ref;
        return [self] {
            try {
                self->notifier(toastNotifierProvider)
                    .show(ToastConfig::error(
                        QStringLiteral("Session appareil expirée"),
                        QStringLiteral("La connexion de ce terminal a expiré. Reconnectez-le avec son code "
                                       "terminal et son secret.")));
            } catch (...) {
                ErrorReporter::log(QStringLiteral("deviceSessionExpiredHook: affichage de l avis impossible"),
                                   log_names::kTavik, std::current_exception(), CrashStackTrace::current());
            }
        };
    }};

}  // namespace tavik
