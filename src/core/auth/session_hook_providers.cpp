#include "core/auth/session_hook_providers.h"

#include "core/api/app_exception.h"
#include "core/api/services/caisse_api.h"
#include "core/api/services/service_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/session_caisse_provider.h"
#include "core/toast/toast_notifier.h"
#include "platform/crash/crash_event.h"

namespace tavik {

namespace {

QCoro::Task<> fetchSessionCaisse(Ref* ref, const QString& idResto, const QString& idDevice) {
    const QString resto = idResto;
    const QString device = idDevice;
    try {
        const std::shared_ptr<CaisseApi> api = ref->read(caisseApiProvider);
        const std::optional<SessionCaisse> session = co_await api->getOpenSessionForDevice(device, resto);
        ref->notifier(sessionCaisseProvider).setSession(session);
    } catch (const AppException&) {
        ErrorReporter::log(QStringLiteral("sessionCaisseFetchHook: fetch session caisse echouee"),
                           log_names::kTavik, std::current_exception());
        ref->notifier(sessionCaisseProvider).clear();
    } catch (...) {
        ErrorReporter::log(QStringLiteral("sessionCaisseFetchHook: exception non typee"), log_names::kTavik,
                           std::current_exception(), CrashStackTrace::current());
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
        return [self](const QString& idResto, const QString& idDevice) {
            return fetchSessionCaisse(self, idResto, idDevice);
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
