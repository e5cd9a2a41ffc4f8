/*
 * Converts bill tickets, their list pages and their statistics between JSON and plain structs.
 * Each fromJson wraps the view in a JsonReader and fills the struct field by field; the matching
 * toJson writes the same keys back. Text and hash are both built on toJson, so a field forgotten
 * there also disappears from toString and qHash, although operator== still compares it. Totals,
 * averages and signatures are copied as received, with no arithmetic or check between fields.
 */
#include "features/staff/ventes/models/ticket_addition.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::ventes {

VenteModeItem VenteModeItem::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initializers must follow the order in which the header declares the members, or
    // the code does not compile. A member left out does compile and silently keeps its header
    // default, so a new field has to be added here by hand.
    return {
        .type = r.string("type"),
        .label = r.stringOr("label"),
        .nb = r.integer("nb"),
        .montant = r.string("montant"),
        .pct = r.stringOr("pct", QStringLiteral("0.0")),
    };
}

// The keys must stay spelled as fromJson reads them, since nothing links the two lists at compile
// time.
Json VenteModeItem::toJson() const {
    return Json::object({{"type", type}, {"label", label}, {"nb", nb}, {"montant", montant}, {"pct", pct}});
}

QString VenteModeItem::toString() const {
    return recordText(u"VenteModeItem", toJson());
}

// Three fields have a fallback here: is_comptoir becomes false, remise_totale and
// ticket_print_count become 0. After parsing, such a fallback cannot be told from a value that was
// sent. has_remise is read without one, and it is not compared with remise_totale.
TicketAdditionListItem TicketAdditionListItem::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .numeroTicketAddition = r.string("numero_ticket_addition"),
        .numeroCommande = r.string("numero_commande"),
        .dateEdition = r.string("date_edition"),
        .moyenPaiement = r.string("moyen_paiement"),
        .totalTtc = r.number("total_ttc"),
        .totalHt = r.number("total_ht"),
        .totalTva = r.number("total_tva"),
        .tableNumero = r.optString("table_numero"),
        .isComptoir = r.boolOr("is_comptoir", false),
        .hasRemise = r.boolean("has_remise"),
        .remiseTotale = r.numberOr("remise_totale", 0),
        .numeroFacture = r.optString("numero_facture"),
        .numeroTicketZ = r.optString("numero_ticket_z"),
        .ticketPrintCount = r.integerOr("ticket_print_count", 0),
    };
}

Json TicketAdditionListItem::toJson() const {
    // The optional members are handed over under their key even when unset, so the set of keys
    // does not depend on the ticket.
    return Json::object({
        {"id", id},
        {"numero_ticket_addition", numeroTicketAddition},
        {"numero_commande", numeroCommande},
        {"date_edition", dateEdition},
        {"moyen_paiement", moyenPaiement},
        {"total_ttc", totalTtc},
        {"total_ht", totalHt},
        {"total_tva", totalTva},
        {"table_numero", tableNumero},
        {"is_comptoir", isComptoir},
        {"has_remise", hasRemise},
        {"remise_totale", remiseTotale},
        {"numero_facture", numeroFacture},
        {"numero_ticket_z", numeroTicketZ},
        {"ticket_print_count", ticketPrintCount},
    });
}

QString TicketAdditionListItem::toString() const {
    return recordText(u"TicketAdditionListItem", toJson());
}

TicketAdditionListResponse TicketAdditionListResponse::fromJson(JsonView json) {
    const JsonReader r(json);
    // The element parser is passed as a function pointer and turns each entry of the array into a
    // row. totalCount comes from the reply and not from the size of items: a page of 20 rows out
    // of 135 keeps 135, with offset and limit telling which slice it is.
    return {
        .items = r.list("items", &TicketAdditionListItem::fromJson),
        .totalCount = r.integer("total_count"),
        .offset = r.integer("offset"),
        .limit = r.integer("limit"),
    };
}

Json TicketAdditionListResponse::toJson() const {
    return Json::object(
        {{"items", items}, {"total_count", totalCount}, {"offset", offset}, {"limit", limit}});
}

QString TicketAdditionListResponse::toString() const {
    return recordText(u"TicketAdditionListResponse", toJson());
}

TicketAdditionStats TicketAdditionStats::fromJson(JsonView json) {
    const JsonReader r(json);
    // panierMoyen is read, not computed as totalCaTtc divided by totalCount, so a period without
    // tickets needs no guard against division by zero here. The payment mode shares go through
    // VenteModeItem::fromJson and keep their amounts as text, next to totals held as doubles.
    return {
        .idResto = r.string("id_resto"),
        .totalCount = r.integer("total_count"),
        .totalCaTtc = r.number("total_ca_ttc"),
        .totalCaHt = r.number("total_ca_ht"),
        .totalTva = r.number("total_tva"),
        .panierMoyen = r.number("panier_moyen"),
        .repartitionMoyensPaiement = r.list("repartition_moyens_paiement", &VenteModeItem::fromJson),
        .nbAvecRemise = r.integer("nb_avec_remise"),
        .nbB2b = r.integer("nb_b2b"),
        .nbComptoir = r.integer("nb_comptoir"),
        .nbTable = r.integer("nb_table"),
    };
}

Json TicketAdditionStats::toJson() const {
    return Json::object({
        {"id_resto", idResto},
        {"total_count", totalCount},
        {"total_ca_ttc", totalCaTtc},
        {"total_ca_ht", totalCaHt},
        {"total_tva", totalTva},
        {"panier_moyen", panierMoyen},
        {"repartition_moyens_paiement", repartitionMoyensPaiement},
        {"nb_avec_remise", nbAvecRemise},
        {"nb_b2b", nbB2b},
        {"nb_comptoir", nbComptoir},
        {"nb_table", nbTable},
    });
}

QString TicketAdditionStats::toString() const {
    return recordText(u"TicketAdditionStats", toJson());
}

TicketAdditionLineItem TicketAdditionLineItem::fromJson(JsonView json) {
    const JsonReader r(json);
    // The scalar fields and details keep "absent" apart from zero or empty text: an unset
    // prixTotal is not a price of 0. detailTvaMenu is a plain list and has no such state; with no
    // entries it is simply empty.
    return {
        .type = r.optString("type"),
        .details = r.optJsonObject("details"),
        .ligneId = r.optString("ligne_id"),
        .tauxTva = r.optString("taux_tva"),
        .photoUrl = r.optString("photo_url"),
        .prixTotal = r.optNumber("prix_total"),
        .produitId = r.optString("produit_id"),
        .description = r.optString("description"),
        .produitNom = r.optString("produit_nom"),
        .unitPriceTtc = r.optNumber("unit_price_ttc"),
        .extraTotal = r.optNumber("extra_total"),
        .detailTvaMenu = r.jsonListOrEmpty("detail_tva_menu"),
        .resteARembourser = r.optNumber("reste_a_rembourser"),
    };
}

Json TicketAdditionLineItem::toJson() const {
    // Starting from Json::array() makes a line without menu parts write an empty array. The held
    // parts are appended unchanged and in their order.
    Json menu = Json::array();
    for (const Json& part : detailTvaMenu) {
        menu.append(part);
    }
    // details holds raw JSON, so it is unwrapped by hand; when it is unset, a default Json() is
    // written and the key stays.
    return Json::object({
        {"type", type},
        {"details", details ? *details : Json()},
        {"ligne_id", ligneId},
        {"taux_tva", tauxTva},
        {"photo_url", photoUrl},
        {"prix_total", prixTotal},
        {"produit_id", produitId},
        {"description", description},
        {"produit_nom", produitNom},
        {"unit_price_ttc", unitPriceTtc},
        {"extra_total", extraTotal},
        {"detail_tva_menu", menu},
        {"reste_a_rembourser", resteARembourser},
    });
}

QString TicketAdditionLineItem::toString() const {
    return recordText(u"TicketAdditionLineItem", toJson());
}

TicketAdditionDetail TicketAdditionDetail::fromJson(JsonView json) {
    const JsonReader r(json);
    // Two kinds of nested data are read differently: items becomes typed lines through
    // TicketAdditionLineItem::fromJson, while the entries of tva_summary stay raw JSON.
    // remise_totale has no fallback here, although the list row gives it one.
    return {
        .id = r.string("id"),
        .numeroTicketAddition = r.string("numero_ticket_addition"),
        .numeroCommande = r.string("numero_commande"),
        .idPaiement = r.string("id_paiement"),
        .dateEdition = r.string("date_edition"),
        .restoNom = r.string("resto_nom"),
        .restoAdresse = r.string("resto_adresse"),
        .restoSiret = r.string("resto_siret"),
        .restoTelephone = r.optString("resto_telephone"),
        .tableNumero = r.optString("table_numero"),
        .isComptoir = r.optBool("is_comptoir"),
        .moyenPaiement = r.string("moyen_paiement"),
        .remiseTotale = r.number("remise_totale"),
        .remiseLigneTotale = r.number("remise_ligne_totale"),
        .remiseCommandeTotale = r.number("remise_commande_totale"),
        .totalBeforeRemise = r.number("total_before_remise"),
        .remiseCode = r.optString("remise_code"),
        .totalTtc = r.number("total_ttc"),
        .totalHt = r.number("total_ht"),
        .totalTva = r.number("total_tva"),
        .tvaSummary = r.jsonListOrEmpty("tva_summary"),
        .items = r.listOrEmpty("items", &TicketAdditionLineItem::fromJson),
        .resteARembourser = r.optNumber("reste_a_rembourser"),
        .numeroFacture = r.optString("numero_facture"),
        .numeroTicketZ = r.optString("numero_ticket_z"),
        .ticketPrintCount = r.integerOr("ticket_print_count", 0),
        .signature = r.string("signature"),
        .hashPrevTicket = r.string("hash_prev_ticket"),
    };
}

Json TicketAdditionDetail::toJson() const {
    // Rebuilds the raw VAT entries as an array, in the order received, in the same way as the menu
    // parts of a line.
    Json summary = Json::array();
    for (const Json& rate : tvaSummary) {
        summary.append(rate);
    }
    // Both resteARembourser values, the one of the ticket and the one inside each line, are
    // written as held; nothing here adds up the lines to check the ticket.
    return Json::object({
        {"id", id},
        {"numero_ticket_addition", numeroTicketAddition},
        {"numero_commande", numeroCommande},
        {"id_paiement", idPaiement},
        {"date_edition", dateEdition},
        {"resto_nom", restoNom},
        {"resto_adresse", restoAdresse},
        {"resto_siret", restoSiret},
        {"resto_telephone", restoTelephone},
        {"table_numero", tableNumero},
        {"is_comptoir", isComptoir},
        {"moyen_paiement", moyenPaiement},
        {"remise_totale", remiseTotale},
        {"remise_ligne_totale", remiseLigneTotale},
        {"remise_commande_totale", remiseCommandeTotale},
        {"total_before_remise", totalBeforeRemise},
        {"remise_code", remiseCode},
        {"total_ttc", totalTtc},
        {"total_ht", totalHt},
        {"total_tva", totalTva},
        {"tva_summary", summary},
        {"items", items},
        {"reste_a_rembourser", resteARembourser},
        {"numero_facture", numeroFacture},
        {"numero_ticket_z", numeroTicketZ},
        {"ticket_print_count", ticketPrintCount},
        {"signature", signature},
        {"hash_prev_ticket", hashPrevTicket},
    });
}

// Hands the whole record over, with its lines, signature and previous hash, so the input grows
// with the number of lines.
QString TicketAdditionDetail::toString() const {
    return recordText(u"TicketAdditionDetail", toJson());
}

// The hashes below work the same way: the value is first turned into JSON, then hashed together
// with its type name and the seed. The name separates records of different types that hold the
// same content.
size_t qHash(const VenteModeItem& value, size_t seed) {
    return recordHash(u"VenteModeItem", value.toJson(), seed);
}
size_t qHash(const TicketAdditionListItem& value, size_t seed) {
    return recordHash(u"TicketAdditionListItem", value.toJson(), seed);
}
// Serializes the full page, rows included, for each call, so the cost of a lookup keyed on a
// response grows with its rows.
size_t qHash(const TicketAdditionListResponse& value, size_t seed) {
    return recordHash(u"TicketAdditionListResponse", value.toJson(), seed);
}
size_t qHash(const TicketAdditionStats& value, size_t seed) {
    return recordHash(u"TicketAdditionStats", value.toJson(), seed);
}
size_t qHash(const TicketAdditionLineItem& value, size_t seed) {
    return recordHash(u"TicketAdditionLineItem", value.toJson(), seed);
}
// The whole content is the key, not the id: the same ticket read with a ticketPrintCount of 1 and
// later of 2 gives two unequal values with different hash input.
size_t qHash(const TicketAdditionDetail& value, size_t seed) {
    return recordHash(u"TicketAdditionDetail", value.toJson(), seed);
}

}  // namespace tavik::ventes
