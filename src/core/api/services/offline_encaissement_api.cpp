/*
 * Turns a stored offline sale into a JSON body and posts it, handing the answer back without
 * modelling it; the body is finished before the request is awaited, so the entry is not read again
 * afterwards.
 */
#include "core/api/services/offline_encaissement_api.h"

#include "core/api/app_exception.h"

namespace tavik {

Json offlineEncaissementBody(const OfflineOutboxEntry& entry) {
    // toUTC keeps the instant and changes its notation: a sale captured at 14:30 in UTC+2 goes out
    // as 12:30 UTC.
    Json body = Json::object({{"idempotency_key", entry.idempotencyKey},
                              {"kind", enumWireText(kOfflineKindWire, entry.kind)},
                              {"id_resto", entry.idResto},
                              {"type_paiement", entry.typePaiement},
                              {"captured_at", entry.capturedAt.toUTC()},
                              {"pourboire_montant", entry.pourboireMontant}});
    if (entry.idDevice) {
        body.set("id_device", *entry.idDevice);
    }
    if (entry.idTable) {
        body.set("id_table", *entry.idTable);
    }
    if (!entry.items.isEmpty()) {
        body.set("items", Json(entry.items));
    }
    if (entry.idCommande) {
        body.set("id_commande", *entry.idCommande);
    }
    if (entry.lineIds) {
        body.set("line_ids", Json(QList<QString>(*entry.lineIds)));
    }
    return body;
}

QCoro::Task<Json> OfflineEncaissementApi::drain(const OfflineOutboxEntry& entry) {
    const Json body = offlineEncaissementBody(entry);
    const ApiResponse answer = co_await client_->post(QStringLiteral("/pos/offline-encaissement"), body);
    // Null passes as well as an object, so a caller must cope with an answer that has no keys; an
    // array or a text throws.
    if (!answer.data.isNull() && !answer.data.isObject()) {
        // A success whose body is not the expected object (an HTML page...): unreadable, like a
        // JSON body cut short, so the sale's outcome is unknown.
        throw UnknownException(std::nullopt, answer.statusCode);
    }
    co_return answer.data;
}

}  // namespace tavik
