/*
 * Reads a provisional receipt from JSON and writes it back for display. The heading fields are
 * required, the amounts fall back to 0, and the line and VAT maps pass through as raw JSON. Totals
 * are taken as given: none is derived from the lines or checked against the others.
 */
#include "core/models/pre_ticket.h"

#include "core/models/record_text.h"

#include "core/utils/json_reader.h"

namespace tavik {

PreTicket PreTicket::fromJson(JsonView json) {
    const JsonReader r(json);
    // The initializers follow the struct's declaration order, as C++ requires. A missing discount,
    // deposit or tip reads as 0, but netToPay stays optional, so "not given" differs from an
    // amount of 0 and callers must handle both.
    return {
        .numeroCommande = r.string("numero_commande"),
        .dateEdition = r.dateTime("date_edition"),
        .restoNom = r.string("resto_nom"),
        .restoAdresse = r.string("resto_adresse"),
        .restoSiret = r.string("resto_siret"),
        .restoTelephone = r.string("resto_telephone"),
        .tableNumero = r.string("table_numero"),
        .items = r.jsonListOrEmpty("items"),
        .tvaSummary = r.jsonListOrEmpty("tva_summary"),
        .totalBeforeRemise = r.numberOr("total_before_remise", 0),
        .totalTtc = r.numberOr("total_ttc", 0),
        .totalHt = r.numberOr("total_ht", 0),
        .totalTva = r.numberOr("total_tva", 0),
        .remiseTotale = r.numberOr("remise_totale", 0),
        .remiseLigneTotale = r.numberOr("remise_ligne_totale", 0),
        .remiseCommandeTotale = r.numberOr("remise_commande_totale", 0),
        .remiseCode = r.optString("remise_code"),
        .depositCredit = r.numberOr("deposit_credit", 0),
        .netToPay = r.optNumber("net_to_pay"),
        .pourboire = r.numberOr("pourboire", 0),
    };
}

// The optional remise_code and net_to_pay are always listed, while the tip is added afterwards.
// Leaving out a zero tip loses nothing, since fromJson reads the missing key as 0 again.
Json PreTicket::toJson() const {
    Json out = Json::object({
        {"numero_commande", numeroCommande},
        {"date_edition", dateEdition},
        {"resto_nom", restoNom},
        {"resto_adresse", restoAdresse},
        {"resto_siret", restoSiret},
        {"resto_telephone", restoTelephone},
        {"table_numero", tableNumero},
        {"items", items},
        {"tva_summary", tvaSummary},
        {"total_before_remise", totalBeforeRemise},
        {"total_ttc", totalTtc},
        {"total_ht", totalHt},
        {"total_tva", totalTva},
        {"remise_totale", remiseTotale},
        {"remise_ligne_totale", remiseLigneTotale},
        {"remise_commande_totale", remiseCommandeTotale},
        {"remise_code", remiseCode},
        {"deposit_credit", depositCredit},
        {"net_to_pay", netToPay},
    });
    // Only a receipt with a tip carries the key: the pre-bill of an order has none.
    if (pourboire != 0) {
        // The test is against zero, not for a positive amount: 2.5 adds the key, 0 does not, and a
        // negative value would add it too.
        out.set("pourboire", pourboire);
    }
    return out;
}

QString PreTicket::toString() const {
    return recordText(u"PreTicket", toJson());
}

}  // namespace tavik
