/*
 * Maps each cash-register operation to one HTTP request and reads the answer into a model. A
 * method builds its path, query or body as locals, awaits the shared client, then parses
 * answer.data, or hands the whole answer to an answers:: helper where a missing body is
 * acceptable. The reference parameters are read before the co_await, while the caller's strings
 * are still alive; keep it so when adding fields. No state is kept between calls, so the caller
 * carries the session id from one to the next.
 */
#include "core/api/services/caisse_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik {

QCoro::Task<std::optional<SessionCaisse>> CaisseApi::getOpenSessionForDevice(const QString& deviceId,
                                                                             const QString& restoId) {
    // A named local lives in the coroutine frame until the request has finished, whether or not
    // the client copies it.
    const QueryParams query{{QStringLiteral("id_resto"), restoId}, {QStringLiteral("id_device"), deviceId}};
    const ApiResponse answer =
        co_await client_->get(QStringLiteral("/caisse/sessions/open/by-device"), query);
    // Takes the whole answer rather than answer.data, because a missing body is a normal result
    // here and must not be parsed as a record.
    co_return answers::optionalRecord<SessionCaisse>(answer);
}

QCoro::Task<SessionCaisse> CaisseApi::openSession(const QString& deviceId, const QString& restoId,
                                                  double comptage, double fondOuverture) {
    // Both amounts are doubles, so swapping them at the call still compiles. openSession(d, r,
    // 150.0, 100.0) sends comptage_ouverture 150 and fond_ouverture 100.
    const Json body = Json::object({{"id_resto", restoId},
                                    {"id_device", deviceId},
                                    {"fond_ouverture", fondOuverture},
                                    {"comptage_ouverture", comptage}});
    const ApiResponse answer = co_await client_->post(QStringLiteral("/caisse/sessions/ouvrir"), body);
    co_return SessionCaisse::fromJson(answer.data);
}

QCoro::Task<CloseSessionCaisseResponse> CaisseApi::closeSession(const QString& sessionId, double comptage,
                                                                const std::optional<QString>& commentaire) {
    const QString path = Endpoints::caisseSessionFermer(sessionId);
    // "commentaire" is listed even when the optional is empty, unlike the filters of
    // listHistoriqueSessions, which are then left out.
    const Json body = Json::object({{"comptage_fermeture", comptage}, {"commentaire", commentaire}});
    const ApiResponse answer = co_await client_->post(path, body);
    co_return CloseSessionCaisseResponse::fromJson(answer.data);
}

QCoro::Task<TicketZRef> CaisseApi::createTicketZFromSession(const QString& sessionId) {
    const QString path = Endpoints::ticketZFromSession(sessionId);
    // The session id in the path is the only input; the body is an empty object.
    const Json body = Json::object();
    const ApiResponse answer = co_await client_->post(path, body);
    co_return TicketZRef::fromJson(answer.data);
}

QCoro::Task<QList<CashPendingPayment>> CaisseApi::getCashPendingPayments(const QString& restoId) {
    const QString path = Endpoints::caisseCashPendingByResto(restoId);
    // A single request without an offset: a result of 200 entries may be only the first part of
    // the list.
    const QueryParams query{{QStringLiteral("limit"), 200}};
    const ApiResponse answer = co_await client_->get(path, query);
    co_return answers::listOrEmpty<CashPendingPayment>(answer);
}

QCoro::Task<MouvementCaisse> CaisseApi::enregistrerMouvementManuel(const QString& deviceId,
                                                                   const QString& restoId,
                                                                   const QString& motif, const QString& type,
                                                                   double montant) {
    // The signature takes motif before type, both strings, so a swap compiles. The amount goes out
    // as given: no sign is derived from the type.
    const Json body = Json::object({{"id_resto", restoId},
                                    {"id_device", deviceId},
                                    {"type", type},
                                    {"montant", montant},
                                    {"motif", motif}});
    const ApiResponse answer = co_await client_->post(QStringLiteral("/caisse/mouvements/manuel"), body);
    co_return MouvementCaisse::fromJson(answer.data);
}

QCoro::Task<> CaisseApi::dropCash(const QStringList& paiementIds, const QString& sessionId) {
    const QString path = Endpoints::caisseSessionDropCash(sessionId);
    const Json body = Json::object({{"paiement_ids", Json(QList<QString>(paiementIds))}});
    // The result is dropped but the await is still needed: a failed request raises here, and the
    // task completes only once the server has answered.
    co_await client_->post(path, body);
}

QCoro::Task<QList<SessionCaisse>> CaisseApi::listSessionsSansTicketZ(const QString& restoId) {
    const QString path = Endpoints::ticketZSessionsSansZByResto(restoId);
    // Asks for the first 100 sessions only; no further page is fetched.
    const QueryParams query{{QStringLiteral("offset"), 0}, {QStringLiteral("limit"), 100}};
    const ApiResponse answer = co_await client_->get(path, query);
    co_return answers::listOrEmpty<SessionCaisse>(answer);
}

QCoro::Task<SessionCaisse> CaisseApi::getSession(const QString& sessionId) {
    const QString path = Endpoints::caisseSessionDetail(sessionId);
    const ApiResponse answer = co_await client_->get(path);
    co_return SessionCaisse::fromJson(answer.data);
}

QCoro::Task<SessionCaisseListResponse> CaisseApi::listHistoriqueSessions(
    const QString& restoId, const std::optional<QString>& statut, const std::optional<QString>& dateDebut,
    const std::optional<QString>& dateFin, int offset) {
    const QString path = Endpoints::caisseSessionsHistoriqueByResto(restoId);
    QueryParams query;
    // The first element fixes the pair type that the braced ones after it take. The pointers avoid
    // copying the optionals and refer to the caller's objects, so this loop must stay ahead of the
    // co_await.
    for (const auto& [key, value] :
         {std::pair{"statut", &statut}, {"date_debut", &dateDebut}, {"date_fin", &dateFin}}) {
        // *value is the optional and **value its string. With statut "X", dateDebut "" and no
        // dateFin, the query holds statut=X, then offset and limit.
        if (*value && !(*value)->isEmpty()) {
            query.append({QString::fromLatin1(key), **value});
        }
    }
    // Passed on unchanged. It counts sessions, not pages: with 50 per page, the third page starts
    // at offset 100.
    query.append({QStringLiteral("offset"), offset});
    query.append({QStringLiteral("limit"), 50});
    const ApiResponse answer = co_await client_->get(path, query);
    co_return SessionCaisseListResponse::fromJson(answer.data);
}

}  // namespace tavik
