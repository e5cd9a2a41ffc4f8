/*
 * Converts Z tickets, their list rows and their VAT lines between JSON and structs. fromJson
 * copies each key into its member, with nested lists going through the parser of their element
 * type, and toJson writes the same keys back. toString and qHash both start from toJson, which
 * makes it the one place deciding what they see. Amounts remain text from end to end, so no
 * rounding happens on the way through.
 */
#include "features/staff/ventes/models/ticket_z.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::ventes {

TicketZListItem TicketZListItem::fromJson(JsonView json) {
    const JsonReader r(json);
    // The three optional members stay unset when there is no value, so a list can tell an unknown
    // cash difference from one of "0.00". The row has its own date and plage_horaire keys, where
    // the full record has date_debut and date_fin.
    return {
        .id = r.string("id"),
        .numeroTicketZ = r.string("numero_ticket_z"),
        .date = r.string("date"),
        .plageHoraire = r.string("plage_horaire"),
        .totalTtc = r.string("total_ttc"),
        .ecartEspeces = r.optString("ecart_especes"),
        .operateurNom = r.optString("operateur_nom"),
        .deviceName = r.optString("device_name"),
    };
}

Json TicketZListItem::toJson() const {
    // The total goes out as the text that came in: "12.50" keeps its last zero, which a number
    // would lose.
    return Json::object({
        {"id", id},
        {"numero_ticket_z", numeroTicketZ},
        {"date", date},
        {"plage_horaire", plageHoraire},
        {"total_ttc", totalTtc},
        {"ecart_especes", ecartEspeces},
        {"operateur_nom", operateurNom},
        {"device_name", deviceName},
    });
}

QString TicketZListItem::toString() const {
    return recordText(u"TicketZListItem", toJson());
}

VentilationTvaItem VentilationTvaItem::fromJson(JsonView json) {
    const JsonReader r(json);
    // pct is the one value here with a written fallback, "0.0", the same text as the member
    // default in the header. Change both together, or a default-built line and a parsed one will
    // disagree.
    return {
        .taux = r.string("taux"),
        .tauxLabel = r.stringOr("taux_label"),
        .baseHt = r.string("base_ht"),
        .tva = r.string("tva"),
        .ttc = r.string("ttc"),
        .pct = r.stringOr("pct", QStringLiteral("0.0")),
    };
}

Json VentilationTvaItem::toJson() const {
    return Json::object({
        {"taux", taux},
        {"taux_label", tauxLabel},
        {"base_ht", baseHt},
        {"tva", tva},
        {"ttc", ttc},
        {"pct", pct},
    });
}

QString VentilationTvaItem::toString() const {
    return recordText(u"VentilationTvaItem", toJson());
}

// VAT arrives in two forms that are both kept: fixed members for three rates, and the
// ventilation_tva list, which can hold any number of rates. Neither is derived from the other or
// compared with it.
TicketZ TicketZ::fromJson(JsonView json) {
    const JsonReader r(json);
    // A member suffix 55 matches the key suffix 5_5, so totalHt55 reads total_ht_5_5. The tax
    // amounts per rate are read without a fallback, but the net, gross and percentage ones have
    // one: without total_ht_10 in the reply, totalHt10 is "0.00" and looks the same as a zero that
    // was sent. The cash drawer amounts are optional instead, so their absence stays visible to
    // the caller.
    return {
        .id = r.string("id"),
        .idResto = r.string("id_resto"),
        .numeroTicketZ = r.string("numero_ticket_z"),
        .dateDebut = r.string("date_debut"),
        .dateFin = r.string("date_fin"),
        .restoNom = r.string("resto_nom"),
        .restoAdresse = r.optString("resto_adresse"),
        .restoSiret = r.optString("resto_siret"),
        .restoTelephone = r.optString("resto_telephone"),
        .operateurId = r.optString("operateur_id"),
        .operateurNom = r.optString("operateur_nom"),
        .idDevice = r.optString("id_device"),
        .deviceName = r.optString("device_name"),
        .totalTtc = r.string("total_ttc"),
        .totalHt = r.string("total_ht"),
        .totalTva = r.string("total_tva"),
        .totalTva55 = r.string("total_tva_5_5"),
        .totalTva10 = r.string("total_tva_10"),
        .totalTva20 = r.string("total_tva_20"),
        .totalHt55 = r.stringOr("total_ht_5_5", QStringLiteral("0.00")),
        .totalHt10 = r.stringOr("total_ht_10", QStringLiteral("0.00")),
        .totalHt20 = r.stringOr("total_ht_20", QStringLiteral("0.00")),
        .totalTtc55 = r.stringOr("total_ttc_5_5", QStringLiteral("0.00")),
        .totalTtc10 = r.stringOr("total_ttc_10", QStringLiteral("0.00")),
        .totalTtc20 = r.stringOr("total_ttc_20", QStringLiteral("0.00")),
        .pctTva55 = r.stringOr("pct_tva_5_5", QStringLiteral("0.0")),
        .pctTva10 = r.stringOr("pct_tva_10", QStringLiteral("0.0")),
        .pctTva20 = r.stringOr("pct_tva_20", QStringLiteral("0.0")),
        .ventilationTva = r.listOrEmpty("ventilation_tva", &VentilationTvaItem::fromJson),
        .ventilationTvaExacte = r.boolOr("ventilation_tva_exacte", false),
        .nbRemises = r.integer("nb_remises"),
        .totalRemises = r.string("total_remises"),
        .nbRecus = r.integer("nb_recus"),
        .nbFactures = r.integer("nb_factures"),
        .nbTicketAddition = r.integer("nb_ticket_addition"),
        .nbRemboursements = r.integer("nb_remboursements"),
        .montantRemboursements = r.string("montant_remboursements"),
        .ticketMoyen = r.stringOr("ticket_moyen", QStringLiteral("0.00")),
        .ventesParModePaiement = r.list("ventes_par_mode_paiement", &VenteModeItem::fromJson),
        .acomptesImputes = r.optString("acomptes_imputes"),
        .nbAcomptesImputes = r.optInteger("nb_acomptes_imputes"),
        .pctAcomptesImputes = r.stringOr("pct_acomptes_imputes", QStringLiteral("0.0")),
        .fondOuvertureEspeces = r.optString("fond_ouverture_especes"),
        .apportsEspeces = r.optString("apports_especes"),
        .sortiesEspeces = r.optString("sorties_especes"),
        .depotCoffreEspeces = r.optString("depot_coffre_especes"),
        .ventesEspeces = r.optString("ventes_especes"),
        .retraitCoffreEspeces = r.optString("retrait_coffre_especes"),
        .remboursementsEspeces = r.optString("remboursements_especes"),
        .especesTheoriques = r.optString("especes_theoriques"),
        .especesComptes = r.optString("especes_comptes"),
        .ecartEspeces = r.optString("ecart_especes"),
        .signature = r.string("signature"),
        .hashPrevTicketZ = r.string("hash_prev_ticket_z"),
        .commentaire = r.optString("commentaire"),
        .disclaimer = r.stringOr("disclaimer"),
    };
}

// Writes the fallbacks as well, so the result can hold keys that the parsed reply did not have,
// such as total_ttc_20 with "0.00". It therefore shows the record as held and is not a copy of the
// reply.
Json TicketZ::toJson() const {
    // The chaining key is hash_prev_ticket_z here and hash_prev_ticket on a bill ticket; the two
    // are easy to mix up when copying entries between the records.
    return Json::object({
        {"id", id},
        {"id_resto", idResto},
        {"numero_ticket_z", numeroTicketZ},
        {"date_debut", dateDebut},
        {"date_fin", dateFin},
        {"resto_nom", restoNom},
        {"resto_adresse", restoAdresse},
        {"resto_siret", restoSiret},
        {"resto_telephone", restoTelephone},
        {"operateur_id", operateurId},
        {"operateur_nom", operateurNom},
        {"id_device", idDevice},
        {"device_name", deviceName},
        {"total_ttc", totalTtc},
        {"total_ht", totalHt},
        {"total_tva", totalTva},
        {"total_tva_5_5", totalTva55},
        {"total_tva_10", totalTva10},
        {"total_tva_20", totalTva20},
        {"total_ht_5_5", totalHt55},
        {"total_ht_10", totalHt10},
        {"total_ht_20", totalHt20},
        {"total_ttc_5_5", totalTtc55},
        {"total_ttc_10", totalTtc10},
        {"total_ttc_20", totalTtc20},
        {"pct_tva_5_5", pctTva55},
        {"pct_tva_10", pctTva10},
        {"pct_tva_20", pctTva20},
        {"ventilation_tva", ventilationTva},
        {"ventilation_tva_exacte", ventilationTvaExacte},
        {"nb_remises", nbRemises},
        {"total_remises", totalRemises},
        {"nb_recus", nbRecus},
        {"nb_factures", nbFactures},
        {"nb_ticket_addition", nbTicketAddition},
        {"nb_remboursements", nbRemboursements},
        {"montant_remboursements", montantRemboursements},
        {"ticket_moyen", ticketMoyen},
        {"ventes_par_mode_paiement", ventesParModePaiement},
        {"acomptes_imputes", acomptesImputes},
        {"nb_acomptes_imputes", nbAcomptesImputes},
        {"pct_acomptes_imputes", pctAcomptesImputes},
        {"fond_ouverture_especes", fondOuvertureEspeces},
        {"apports_especes", apportsEspeces},
        {"sorties_especes", sortiesEspeces},
        {"depot_coffre_especes", depotCoffreEspeces},
        {"ventes_especes", ventesEspeces},
        {"retrait_coffre_especes", retraitCoffreEspeces},
        {"remboursements_especes", remboursementsEspeces},
        {"especes_theoriques", especesTheoriques},
        {"especes_comptes", especesComptes},
        {"ecart_especes", ecartEspeces},
        {"signature", signature},
        {"hash_prev_ticket_z", hashPrevTicketZ},
        {"commentaire", commentaire},
        {"disclaimer", disclaimer},
    });
}

// Passes on the complete record, including the operator, the comment and the signature, so the
// text is as detailed as the ticket itself.
QString TicketZ::toString() const {
    return recordText(u"TicketZ", toJson());
}

// The hash input is the JSON of the row, so two rows with the same id but a different deviceName
// are different keys.
size_t qHash(const TicketZListItem& value, size_t seed) {
    return recordHash(u"TicketZListItem", value.toJson(), seed);
}
// Texts are hashed as written: a taux of "10" and one of "10.0" are unequal and give different
// input.
size_t qHash(const VentilationTvaItem& value, size_t seed) {
    return recordHash(u"VentilationTvaItem", value.toJson(), seed);
}
// Builds the JSON of the full record on each call, nested VAT and payment lines included, which
// makes a TicketZ a costly key compared with its id.
size_t qHash(const TicketZ& value, size_t seed) {
    return recordHash(u"TicketZ", value.toJson(), seed);
}

}  // namespace tavik::ventes
