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

ClotureCaisseState ClotureCaisseNotifier::build(Ref&) {
    return {};
}

QCoro::Task<CloseSessionCaisseResponse> ClotureCaisseNotifier::close(std::optional<QString> commentaire,
                                                                     QString sessionId,
                                                                     double comptageFermeture) {
    auto keep = retain();
    if (state().isSubmitting) {
        throw ConflictException(QStringLiteral("Clôture déjà en cours"));
    }
    setState({true});
    const std::shared_ptr<CaisseApi> api = ref().read(caisseApiProvider);
    SessionCaisseNotifier& current = ref().notifier(sessionCaisseProvider);
    std::exception_ptr failure;
    std::optional<CloseSessionCaisseResponse> answer;
    try {
        auto closing = api->closeSession(sessionId, comptageFermeture, commentaire);
        answer = co_await closing;
    } catch (const AppException&) {
        failure = std::current_exception();
    } catch (const std::exception&) {
        ErrorReporter::log(QStringLiteral("Unhandled exception in ClotureCaisseNotifier.close"),
                           log_names::kCaisse, std::current_exception());
        failure = std::current_exception();
    }
    if (!failure) {
        current.clear();
    }
    setState({false});
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return *answer;
}

QCoro::Task<TicketZRef> ClotureCaisseNotifier::reemettreTicketZ(QString sessionId) {
    auto keep = retain();
    if (state().isSubmitting) {
        throw ConflictException(QStringLiteral("Réémission déjà en cours"));
    }
    setState({true});
    const std::shared_ptr<CaisseApi> api = ref().read(caisseApiProvider);
    std::exception_ptr failure;
    std::optional<TicketZRef> ticket;
    try {
        auto asking = api->createTicketZFromSession(sessionId);
        ticket = co_await asking;
    } catch (const AppException&) {
        failure = std::current_exception();
    } catch (const std::exception&) {
        ErrorReporter::log(QStringLiteral("Unhandled exception in ClotureCaisseNotifier.reemettreTicketZ"),
                           log_names::kCaisse, std::current_exception());
        failure = std::current_exception();
    }
    setState({false});
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return *ticket;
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
