/*
 * Maps the answers of the payment calls to small records and back to JSON. The session, print and
 * drawer readers use fallbacks for their texts, while the payment answer demands its id. Each
 * toString() feeds its record's toJson() to recordText, so diagnostics follow the JSON form.
 */
#include "core/models/payment_responses.h"

#include "core/models/record_text.h"

#include "core/utils/json_reader.h"

namespace tavik {

PaymentSessionResp PaymentSessionResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.stringOr("id"), .idCommande = r.stringOr("id_commande"), .idTable = r.stringOr("id_table")};
}

Json PaymentSessionResp::toJson() const {
    return Json::object({{"id", id}, {"id_commande", idCommande}, {"id_table", idTable}});
}

CreatePaiementResp CreatePaiementResp::fromJson(JsonView json) {
    // Read without a fallback, unlike the ids in the other answers, so a missing payment id is not
    // silently replaced by a default text.
    return {.idPaiement = JsonReader(json).string("id_paiement")};
}

Json CreatePaiementResp::toJson() const {
    return Json::object({{"id_paiement", idPaiement}});
}

PosPrintTicketResp PosPrintTicketResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .status = r.stringOr("status"),
        .requestId = r.stringOr("request_id"),
        .agentPayload = r.optJsonObject("agent_payload"),
    };
}

Json PosPrintTicketResp::toJson() const {
    // The payload key is listed whether or not there is a payload.
    return Json::object({{"status", status}, {"request_id", requestId}, {"agent_payload", agentPayload}});
}

PosOpenDrawerResp PosOpenDrawerResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .status = r.stringOr("status"),
        .deviceId = r.stringOr("device_id"),
        .reason = r.stringOr("reason"),
        .requestId = r.stringOr("request_id"),
        .agentPayload = r.optJsonObject("agent_payload"),
    };
}

Json PosOpenDrawerResp::toJson() const {
    return Json::object({
        {"status", status},
        {"device_id", deviceId},
        {"reason", reason},
        {"request_id", requestId},
        {"agent_payload", agentPayload},
    });
}

// Keys appear as field names: an id_table of "t4" is shown as "idTable: t4".
QString PaymentSessionResp::toString() const {
    return recordText(u"PaymentSessionResp", toJson());
}

QString CreatePaiementResp::toString() const {
    return recordText(u"CreatePaiementResp", toJson());
}

QString PosPrintTicketResp::toString() const {
    return recordText(u"PosPrintTicketResp", toJson());
}

// A payload is a nested value, so recordText prints it as JSON after redaction.
QString PosOpenDrawerResp::toString() const {
    return recordText(u"PosOpenDrawerResp", toJson());
}

}  // namespace tavik
