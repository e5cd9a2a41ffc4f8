/*
 * Finds the sessions and payments left without a Z ticket, and issues the missing ticket of a
 * session. sessionsSansTicketZProvider lists the sessions, drops those that carry a ticket id,
 * then compares each closing time with the end of the latest Z ticket. When the server refuses a
 * read, the providers log it and fall back to an empty list or to an unknown latest ticket,
 * whereas reemettre hands the failure to its caller. After a success reemettre invalidates the
 * sessions and the Z tickets list, so that both are fetched again.
 */
#include "features/staff/ventes/state/sessions_sans_ticket_z.h"

#include "core/api/app_exception.h"
#include "core/api/services/caisse_api.h"
#include "core/api/services/service_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "core/utils/date_format.h"
#include "features/staff/ventes/data/ventes_api.h"
#include "features/staff/ventes/state/sales_list_providers.h"

namespace tavik::ventes {

namespace {

// The status code for a log line, or the word null when the exception carries none.
QString statusText(const AppException& e) {
    return e.statusCode() ? QString::number(*e.statusCode()) : QStringLiteral("null");
}

// The end of the latest Z ticket of the restaurant; none when the Z tickets cannot be read.
QCoro::Task<std::optional<QDateTime>> lireFinDuDernierZ(std::shared_ptr<VentesApi> api, QString restoId) {
    // The parameters are taken by value because the coroutine keeps them in its frame across the
    // co_await, where a reference could outlive its target.
    QList<TicketZListItem> tickets;
    try {
        // No bounds are passed: the latest ticket must not depend on the period chosen on the Z
        // tickets page.
        tickets = co_await api->listTicketsZ(restoId);
    } catch (const AppException& e) {
        ErrorReporter::log(
            QStringLiteral("sessionsSansTicketZProvider: dernier Z indisponible (") + statusText(e) + u')',
            log_names::kVentes, std::current_exception());
        // With none, estRattrapable answers true for each session, so a failed read leaves the
        // reissue on offer.
        co_return std::nullopt;
    }
    QStringList dates;
    for (const TicketZListItem& t : tickets) {
        dates.append(t.date);
    }
    co_return finDuDernierZ(dates);
}

}  // namespace

bool estRattrapable(const SessionCaisse& session, const std::optional<QDateTime>& fin) {
    if (!fin || !session.fermeeAt) {
        return true;
    }
    // With a latest Z ticket ending at 23:00, a session closed at 22:30 gives false and one closed
    // at 23:00 gives true.
    return *fin <= *session.fermeeAt;
}

std::optional<QDateTime> finDuDernierZ(const QStringList& dates) {
    std::optional<QDateTime> latest;
    for (const QString& text : dates) {
        // The dates are compared as moments and not as texts: 10:00+02:00 comes before 09:00Z
        // although it sorts after it. A text that cannot be parsed is skipped.
        const std::optional<QDateTime> moment = parseIsoMoment(text);
        if (moment && (!latest || *moment > *latest)) {
            latest = moment;
        }
    }
    return latest;
}

const FutureProvider<QList<PaiementSansTicketZ>> paiementsSansTicketZProvider{
    "paiementsSansTicketZProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<PaiementSansTicketZ>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return QList<PaiementSansTicketZ>{};
        }
        const std::shared_ptr<VentesApi> ventes = ref.read(ventesApiProvider);
        try {
            // Awaited inside the try, so that a failure raised when the coroutine resumes reaches
            // the handler below.
            co_return co_await ventes->listPaiementsSansTicketZ(*restoId);
        } catch (const AppException& e) {
            ErrorReporter::log(
                QStringLiteral("paiementsSansTicketZProvider: liste indisponible (") + statusText(e) + u')',
                log_names::kVentes, std::current_exception());
        }
        co_return QList<PaiementSansTicketZ>{};
    }};

const FutureProvider<QList<SessionSansTicketZ>> sessionsSansTicketZProvider{
    "sessionsSansTicketZProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<SessionSansTicketZ>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return QList<SessionSansTicketZ>{};
        }
        // What is needed from ref is taken here, before the first co_await; nothing below uses it
        // after a suspension.
        const QString resto = *restoId;
        const std::shared_ptr<CaisseApi> caisse = ref.read(caisseApiProvider);
        const std::shared_ptr<VentesApi> ventes = ref.read(ventesApiProvider);
        QList<SessionCaisse> sessions;
        try {
            sessions = co_await caisse->listSessionsSansTicketZ(resto);
        } catch (const AppException& e) {
            ErrorReporter::log(
                QStringLiteral("sessionsSansTicketZProvider: liste indisponible (") + statusText(e) + u')',
                log_names::kVentes, std::current_exception());
            co_return QList<SessionSansTicketZ>{};
        }
        QList<SessionCaisse> sansZ;
        for (const SessionCaisse& s : sessions) {
            // An empty ticket id counts as no ticket. Sessions that already hold one are dropped
            // even if the server lists them.
            if (!s.idTicketZ || s.idTicketZ->isEmpty()) {
                sansZ.append(s);
            }
        }
        // With nothing to mark, the second request is not sent.
        if (sansZ.isEmpty()) {
            co_return QList<SessionSansTicketZ>{};
        }
        // Read once and used for all the sessions, so they are judged against the same moment.
        const std::optional<QDateTime> fin = co_await lireFinDuDernierZ(ventes, resto);
        QList<SessionSansTicketZ> out;
        for (const SessionCaisse& s : sansZ) {
            out.append({s, estRattrapable(s, fin)});
        }
        co_return out;
    }};

std::optional<QString> ReemissionTicketZNotifier::build(Ref&) {
    return std::nullopt;
}

QCoro::Task<TicketZRef> ReemissionTicketZNotifier::reemettre(QString sessionId) {
    // The state serves as the lock: an id there, even that of another session, refuses the call.
    // It is set before the co_await, so a call made while the request runs finds it.
    if (state()) {
        throw ConflictException(QStringLiteral("Réémission déjà en cours"));
    }
    // Held until the coroutine ends, since the provider is AutoDispose and its page may go away
    // while the request runs.
    const auto keep = retain();
    setState(sessionId);
    const std::shared_ptr<CaisseApi> api = ref().read(caisseApiProvider);
    try {
        const TicketZRef issued = co_await api->createTicketZFromSession(sessionId);
        // The ticket has been issued by this point, so its reference is returned in either case;
        // only the reloads and the return to rest depend on being mounted.
        if (mounted()) {
            ref().invalidate(sessionsSansTicketZProvider);
            ref().invalidate(ticketsZListProvider);
            setState(std::nullopt);
        }
        co_return issued;
    } catch (const AppException&) {
        // Back to rest before rethrowing, otherwise the test at the top would refuse the next
        // attempt.
        setState(std::nullopt);
        throw;
    } catch (...) {
        // Only unexpected exceptions are logged here; an AppException goes to the caller without a
        // log.
        ErrorReporter::log(QStringLiteral("Unhandled exception in ReemissionTicketZNotifier.reemettre"),
                           log_names::kVentes, std::current_exception());
        setState(std::nullopt);
        throw;
    }
}

const NotifierProvider<ReemissionTicketZNotifier> reemissionTicketZProvider{"reemissionTicketZProvider",
                                                                            AutoDispose};

}  // namespace tavik::ventes
