/*
 * Reads and writes the payment session and the receipt of a paid share. A receipt is read in two
 * passes over the same JSON: requireReceiptKeys checks presence and type, then PreTicket::fromJson
 * takes the values. Writing starts from the ticket's own JSON and adjusts it.
 */
#include "features/client_web/models/payment_records.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::client_web {

namespace {

// What a receipt must hold, by type; the receipt's own reader then takes the values.
constexpr std::string_view kReceiptTexts[] = {"numero_commande", "resto_nom",       "resto_adresse",
                                              "resto_siret",     "resto_telephone", "table_numero"};
constexpr std::string_view kReceiptLists[] = {"items", "tva_summary"};
constexpr std::string_view kReceiptAmounts[] = {
    "total_before_remise",   "total_ttc", "total_ht", "total_tva", "remise_totale", "remise_ligne_totale",
    "remise_commande_totale"};

// Every value read here is dropped: the calls are made for their failure alone, which ends the
// reading before a ticket is built.
void requireReceiptKeys(const JsonReader& r) {
    for (std::string_view key : kReceiptTexts) {
        (void)r.string(key);
    }
    (void)r.dateTime("date_edition");
    // Two checks per list: the first requires an array to be there, which the second alone would
    // let pass as empty; the second requires its elements to be objects.
    for (std::string_view key : kReceiptLists) {
        (void)r.array(key);
        (void)r.objectListOrEmpty(key);
    }
    for (std::string_view key : kReceiptAmounts) {
        (void)r.number(key);
    }
    (void)r.optNumber("deposit_credit");
}

}  // namespace

// A session without a currency is taken as "eur", the same default as the field's.
CustomerPaySession CustomerPaySession::fromJson(JsonView json) {
    const JsonReader r(json);
    return CustomerPaySession{
        .checkoutUrl = r.string("checkout_url"),
        .paymentSessionId = r.string("payment_session_id"),
        .amount = r.integer("amount"),
        .currency = r.stringOr("currency", QStringLiteral("eur")),
    };
}

Json CustomerPaySession::toJson() const {
    return Json::object({{"checkout_url", checkoutUrl},
                         {"payment_session_id", paymentSessionId},
                         {"amount", amount},
                         {"currency", currency}});
}

QString CustomerPaySession::toString() const {
    return recordText(u"CustomerPaySession", toJson());
}

TicketAdditionPreview TicketAdditionPreview::fromJson(JsonView json) {
    const JsonReader r(json);
    requireReceiptKeys(r);
    return TicketAdditionPreview{.ticket = PreTicket::fromJson(json),
                                 .commandeId = r.optString("commande_id"),
                                 .clientId = r.optString("client_id")};
}

Json TicketAdditionPreview::toJson() const {
    Json out = ticket.toJson();
    // An unknown net amount is left out altogether instead of being written as null, which keeps
    // "not known" apart from a value.
    if (!ticket.netToPay) {
        out.remove("net_to_pay");
    }
    out.set("commande_id", commandeId);
    out.set("client_id", clientId);
    return out;
}

QString TicketAdditionPreview::toString() const {
    return recordText(u"TicketAdditionPreview", toJson());
}

size_t qHash(const CustomerPaySession& value, size_t seed) {
    return recordHash(u"CustomerPaySession", value.toJson(), seed);
}

size_t qHash(const TicketAdditionPreview& value, size_t seed) {
    return recordHash(u"TicketAdditionPreview", value.toJson(), seed);
}

}  // namespace tavik::client_web
