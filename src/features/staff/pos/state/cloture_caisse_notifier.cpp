#include "features/staff/pos/state/cloture_caisse_notifier.h"

#include "core/api/app_exception.h"
#include "core/api/services/caisse_api.h"
#include "core/api/services/encaissement_api.h"
#include "core/api/services/service_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/printing/printer_service_provider.h"
#include "core/state/session_caisse_provider.h"

#include <QHashFunctions>

namespace tavik::pos {

QString ClotureCaisseState::toString() const {
    return u"ClotureCaisseState(isSubmitting: " +
           (isSubmitting ? QStringLiteral("true") : QStringLiteral("false")) + u')';
}

size_t qHash(const ClotureCaisseState& state, size_t seed) {
    return qHashMulti(seed, state.isSubmitting);
}

namespace {

// `request`, a failure other than the server's or the network's logged before it goes on up.
template <class T>
QCoro::Task<T> loggingUnexpected(QCoro::Task<T> request, QString context) {
    try {
        co_return co_await request;
    } catch (const AppException&) {
        throw;
    } catch (const std::exception&) {
        ErrorReporter::log(QStringLiteral("Unhandled exception in ") + context, log_names::kCaisse,
                           std::current_exception());
        throw;
    }
}

// The closing; the terminal has no current session once it went through.
QCoro::Task<CloseSessionCaisseResponse> closeClearing(std::shared_ptr<CaisseApi> api,
                                                      SessionCaisseNotifier& current, QString sessionId,
                                                      double comptageFermeture,
                                                      std::optional<QString> commentaire) {
    auto closing = loggingUnexpected(api->closeSession(sessionId, comptageFermeture, commentaire),
                                     QStringLiteral("ClotureCaisseNotifier.close"));
    CloseSessionCaisseResponse answer = co_await closing;
    current.clear();
    co_return answer;
}

}  // namespace

QCoro::Task<CloseSessionCaisseResponse> ClotureCaisseNotifier::close(std::optional<QString> commentaire,
                                                                     QString sessionId,
                                                                     double comptageFermeture) {
    auto keep = retain();
    if (state().isSubmitting) {
        throw ConflictException(QStringLiteral("Clôture déjà en cours"));
    }
    SessionCaisseNotifier& current = ref().notifier(sessionCaisseProvider);
    auto closing = submitRaising(
        [api = ref().read(caisseApiProvider), &current, sessionId, comptageFermeture, commentaire] {
            return closeClearing(api, current, sessionId, comptageFermeture, commentaire);
        });
    co_return co_await closing;
}

QCoro::Task<TicketZRef> ClotureCaisseNotifier::reemettreTicketZ(QString sessionId) {
    auto keep = retain();
    if (state().isSubmitting) {
        throw ConflictException(QStringLiteral("Réémission déjà en cours"));
    }
    auto asking = submitRaising([api = ref().read(caisseApiProvider), sessionId] {
        return loggingUnexpected(api->createTicketZFromSession(sessionId),
                                 QStringLiteral("ClotureCaisseNotifier.reemettreTicketZ"));
    });
    co_return co_await asking;
}

QCoro::Task<> ClotureCaisseNotifier::openDrawer(QString deviceId) {
    auto keep = retain();
    const std::shared_ptr<EncaissementApi> api = ref().read(encaissementApiProvider);
    const std::shared_ptr<PrinterService> printer = ref().read(printerServiceProvider);
    try {
        auto asking = api->openDrawer(deviceId, QStringLiteral("FERMETURE_SESSION"));
        const PosOpenDrawerResp answer = co_await asking;
        auto kicking = printer->openDrawer(answer.agentPayload.value_or(Json()));
        if (!co_await kicking) {
            ErrorReporter::log(
                QStringLiteral("openDrawer relais local échoué (best-effort silencieux clôture) "
                               "in ClotureCaisseNotifier"),
                log_names::kCaisse);
        }
    } catch (const std::exception&) {
        ErrorReporter::log(QStringLiteral("openDrawer best-effort failed in ClotureCaisseNotifier"),
                           log_names::kCaisse, std::current_exception());
    }
}

const NotifierProvider<ClotureCaisseNotifier> clotureCaisseNotifierProvider{"clotureCaisseNotifierProvider",
                                                                            AutoDispose};

}  // namespace tavik::pos
