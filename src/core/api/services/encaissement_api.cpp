/*
 * Builds the JSON bodies of a staff sale, sends them and reads the typed answers. The ids returned
 * by startPaymentSession flow through forSession into the request that createPaiement sends.
 * Fields are not checked on the way, so one left unfilled goes out with its default, such as an
 * empty string. The print and drawer calls need no payment session and name the device instead.
 * sessionsAnnulablesDuRefus works on a refusal that was caught, not on an answer.
 */
#include "core/api/services/encaissement_api.h"

#include <QUuid>

namespace tavik {

// Every key is written for every payment method; the two professional account ids simply stay ""
// when they do not apply. The origin and the lock duration are fixed here and cannot be set by the
// caller.
Json PaymentSessionRequest::toJson() const {
    return Json::object({{"id_table", idTable},
                         {"id_commande", idCommande},
                         {"line_ids", QList<QString>(lineIds)},
                         {"payment_method", paymentMethod},
                         {"started_from_device_id", startedFromDeviceId},
                         {"origin", "ETABLISSEMENT"},
                         {"lock_duration_seconds", 300},
                         {"client_pro_id", clientProId},
                         {"consommateur_pro_id", consommateurProId}});
}

// Constructing the request also runs the default initializer of idempotencyKey, so two calls for
// the same session give two different keys. To repeat an attempt under the same key, keep and
// resend the same object. The restaurant, device, payment type and flags are left for the caller
// to fill.
CreatePaiementRequest CreatePaiementRequest::forSession(const PaymentSessionResp& session) {
    CreatePaiementRequest request;
    request.paymentSessionId = session.id;
    request.idCommande = session.idCommande;
    request.idTable = session.idTable;
    return request;
}

QString CreatePaiementRequest::newIdempotencyKey() {
    // Without braces the text has 36 characters instead of 38.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Writes the stored key and never makes a new one, so serialising the same request twice gives the
// same idempotency_key.
Json CreatePaiementRequest::toJson() const {
    return Json::object({{"payment_session_id", paymentSessionId},
                         {"id_commande", idCommande},
                         {"id_table", idTable},
                         {"id_resto", idResto},
                         {"id_device", idDevice},
                         {"type_paiement", typePaiement},
                         {"send_to_kds", sendToKds},
                         {"from_comptoir", true},
                         {"pourboire_montant", 0.0},
                         {"from_staff_addition", fromStaffAddition},
                         {"idempotency_key", idempotencyKey}});
}

QCoro::Task<BillOverviewResp> EncaissementApi::getBillOverview(const QString& commandeId,
                                                               const QString& restoId,
                                                               const std::optional<QString>& tableId) {
    // An invalid QVariant marks the absence of a table, which keeps it distinct from a table id
    // that is an empty string.
    const QueryParams query{{QStringLiteral("commande_id"), commandeId},
                            {QStringLiteral("id_resto"), restoId},
                            {QStringLiteral("id_table"), tableId ? QVariant(*tableId) : QVariant()}};
    const ApiResponse answer = co_await client_->get(QStringLiteral("/contenir/bill-overview/"), query);
    co_return BillOverviewResp::fromJson(answer.data);
}

QCoro::Task<PaymentSessionResp> EncaissementApi::startPaymentSession(const PaymentSessionRequest& request) {
    const Json body = request.toJson();
    const ApiResponse answer = co_await client_->post(QStringLiteral("/payment-sessions/"), body);
    co_return PaymentSessionResp::fromJson(answer.data);
}

QCoro::Task<CreatePaiementResp> EncaissementApi::createPaiement(const CreatePaiementRequest& request) {
    const Json body = request.toJson();
    const ApiResponse answer = co_await client_->post(QStringLiteral("/paiements/"), body);
    co_return CreatePaiementResp::fromJson(answer.data);
}

QCoro::Task<PosPrintTicketResp> EncaissementApi::posDrawerPrintAddition(bool doPrint, const QString& deviceId,
                                                                        bool openDrawer,
                                                                        const PrintTicketOptions& options) {
    // Keys that depend on an option are added one by one so that an absent option leaves no key.
    // With kind "PRE_ADDITION", commandeId "c1" and no paiementId, the body has commande_id but no
    // paiement_id.
    Json body = Json::object({{"device_id", deviceId}, {"kind", options.kind}});
    if (options.paiementId) {
        body.set("paiement_id", *options.paiementId);
    }
    if (options.commandeId) {
        body.set("commande_id", *options.commandeId);
    }
    body.set("from_comptoir", options.fromComptoir);
    body.set("open_drawer", openDrawer);
    body.set("do_print", doPrint);
    const ApiResponse answer = co_await client_->post(QStringLiteral("/pos/print-ticket"), body);
    co_return PosPrintTicketResp::fromJson(answer.data);
}

QCoro::Task<PosOpenDrawerResp> EncaissementApi::openDrawer(const QString& deviceId, const QString& reason) {
    const Json body = Json::object({{"device_id", deviceId}, {"reason", reason}});
    const ApiResponse answer = co_await client_->post(QStringLiteral("/pos/open-drawer"), body);
    co_return PosOpenDrawerResp::fromJson(answer.data);
}

std::optional<QStringList> sessionsAnnulablesDuRefus(const ConflictException& refusal) {
    // The test on extra() must come before the dereference below; a refusal with another code is
    // dismissed without looking at its extra map.
    if (refusal.code() != QStringLiteral("PAYMENT_LINES_LOCKED") || !refusal.extra()) {
        return std::nullopt;
    }
    const JsonView extra = *refusal.extra();
    const JsonView possible = extra["annulation_possible"];
    const JsonView ids = extra["payment_session_ids"];
    // The type is checked before the value, so a string "true" or a number 1 does not count as
    // permission to cancel.
    if (!possible.isBool() || !possible.toBool() || !ids.isArray()) {
        return std::nullopt;
    }
    QStringList sessions;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // Entries of another type are skipped without rejecting the rest: ["a", 7, "b"] gives "a"
        // and "b". Order and duplicates are kept.
        if (ids.at(i).isString()) {
            sessions.append(ids.at(i).toString());
        }
    }
    // A list such as [7] ends up empty and reads as none, so a returned list holds at least one
    // id.
    if (sessions.isEmpty()) {
        return std::nullopt;
    }
    return sessions;
}

}  // namespace tavik
