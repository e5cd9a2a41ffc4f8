/*
 * Converts the records of AI matching between JSON and structs. Each record has a reading and a
 * writing method over the same keys, so a key renamed in one must be renamed in the other. The
 * larger records delegate to the smaller ones: a run result holds the invoice data, which holds
 * the lines, and the summary of matches. The choice of reader decides what an absent key means: no
 * fallback, an empty optional, or a default value.
 */
#include "features/staff/achats/e_invoices/models/ai_matching_records.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

// The five values of the invoice line itself are read without a fallback, while everything the
// matching may add is optional. A line that carries only those five thus yields empty optionals
// and a confidence of 0. The designated initializers must follow the order in which the struct
// declares its members, so a new field has to go in at the same position in both.
AiMatchingLine AiMatchingLine::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.libelle = r.string("libelle"),
            .quantite = r.number("quantite"),
            .prixUnitaireHt = r.number("prix_unitaire_ht"),
            .tauxTva = r.number("taux_tva"),
            .montantHt = r.number("montant_ht"),
            .matchedInventoryItemId = r.optString("matched_inventory_item_id"),
            .matchedInventoryItemLibelle = r.optString("matched_inventory_item_libelle"),
            .matchedInventoryItemUnite = r.optString("matched_inventory_item_unite"),
            .confidence = r.integerOr("confidence", 0),
            .matchedContainerTypeId = r.optString("matched_container_type_id"),
            .matchedContainerLibelle = r.optString("matched_container_libelle"),
            .matchedContainerContenance = r.optNumber("matched_container_contenance"),
            .quantiteRecue = r.optNumber("quantite_recue"),
            .nbConteneurs = r.optNumber("nb_conteneurs"),
            .tvaAchatId = r.optString("tva_achat_id"),
            .tvaAchatTaux = r.optNumber("tva_achat_taux"),
            .ligneBonCommandeId = r.optString("ligne_bon_commande_id"),
            .quantiteCommandee = r.optNumber("quantite_commandee"),
            .dejaRecu = r.optNumber("deja_recu"),
            .ecartQuantite = r.optNumber("ecart_quantite"),
            .ecartValeurHt = r.optNumber("ecart_valeur_ht"),
            .notes = r.optString("notes")};
}

// Writes the same 22 keys that fromJson reads, handing the optionals over as they are. Reading and
// writing are not an exact mirror for confidence: a line that came without it is written back with
// 0, because the default was filled in on reading.
Json AiMatchingLine::toJson() const {
    return Json::object({{"libelle", libelle},
                         {"quantite", quantite},
                         {"prix_unitaire_ht", prixUnitaireHt},
                         {"taux_tva", tauxTva},
                         {"montant_ht", montantHt},
                         {"matched_inventory_item_id", matchedInventoryItemId},
                         {"matched_inventory_item_libelle", matchedInventoryItemLibelle},
                         {"matched_inventory_item_unite", matchedInventoryItemUnite},
                         {"confidence", confidence},
                         {"matched_container_type_id", matchedContainerTypeId},
                         {"matched_container_libelle", matchedContainerLibelle},
                         {"matched_container_contenance", matchedContainerContenance},
                         {"quantite_recue", quantiteRecue},
                         {"nb_conteneurs", nbConteneurs},
                         {"tva_achat_id", tvaAchatId},
                         {"tva_achat_taux", tvaAchatTaux},
                         {"ligne_bon_commande_id", ligneBonCommandeId},
                         {"quantite_commandee", quantiteCommandee},
                         {"deja_recu", dejaRecu},
                         {"ecart_quantite", ecartQuantite},
                         {"ecart_valeur_ht", ecartValeurHt},
                         {"notes", notes}});
}

// An absent list of lines gives an empty one, so code that walks the lines needs no separate case
// for it.
AiMatchingInvoiceData AiMatchingInvoiceData::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.lignes = r.listOrEmpty("lignes", &AiMatchingLine::fromJson)};
}

Json AiMatchingInvoiceData::toJson() const {
    return Json::object({{"lignes", Json(lignes)}});
}

// The counts are taken as the server sent them, without a fallback; none of them is worked out
// from the others or from the lines.
AiMatchingMatchesSummary AiMatchingMatchesSummary::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.highConfidence = r.integer("high_confidence"),
            .mediumConfidence = r.integer("medium_confidence"),
            .lowConfidence = r.integer("low_confidence"),
            .noMatch = r.integer("no_match"),
            .containerTypeMatched = r.integer("container_type_matched"),
            .totalInvoiceLines = r.integer("total_invoice_lines")};
}

Json AiMatchingMatchesSummary::toJson() const {
    return Json::object({{"high_confidence", highConfidence},
                         {"medium_confidence", mediumConfidence},
                         {"low_confidence", lowConfidence},
                         {"no_match", noMatch},
                         {"container_type_matched", containerTypeMatched},
                         {"total_invoice_lines", totalInvoiceLines}});
}

// The two nested records are read by passing their own fromJson as the reader. Neither has a
// default here, unlike the list of lines inside the first, which may be absent. The billed cost
// has its own key, cost_billed_eur, distinct from the cost_eur of the preview. The status and
// pricing mode stay plain strings, so a value unknown to this program is carried along unchanged.
AiMatchingRunResult AiMatchingRunResult::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.incomingEinvoice = r.record("incoming_einvoice", &AiMatchingInvoiceData::fromJson),
            .matchesSummary = r.record("matches_summary", &AiMatchingMatchesSummary::fromJson),
            .costBilledEur = r.number("cost_billed_eur"),
            .pricingMode = r.string("pricing_mode"),
            .durationMs = r.integer("duration_ms"),
            .status = r.string("status"),
            .aiUsageEventId = r.string("ai_usage_event_id")};
}

// The nested records are turned into JSON by their own toJson, which keeps each key name in the
// record that owns it.
Json AiMatchingRunResult::toJson() const {
    return Json::object({{"incoming_einvoice", incomingEinvoice.toJson()},
                         {"matches_summary", matchesSummary.toJson()},
                         {"cost_billed_eur", costBilledEur},
                         {"pricing_mode", pricingMode},
                         {"duration_ms", durationMs},
                         {"status", status},
                         {"ai_usage_event_id", aiUsageEventId}});
}

// The fields about earlier analyses tolerate absence: with none of them in the answer, the record
// reads as no existing analysis, no date and a count of 0. The cost and the counts of lines and
// candidates have no such fallback, so a missing cost is not silently turned into 0, which would
// then be passed to the run as the accepted cost.
AiMatchingCostPreview AiMatchingCostPreview::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.costEur = r.number("cost_eur"),
            .pricingMode = r.string("pricing_mode"),
            .invoiceLinesCount = r.integer("invoice_lines_count"),
            .candidatesCount = r.integer("candidates_count"),
            .candidatesSource = r.string("candidates_source"),
            .analyseExistante = r.boolOr("analyse_existante", false),
            .analyseExistanteAt = json::optPreciseDateTime(r, "analyse_existante_at"),
            .analysesPrecedentes = r.integerOr("analyses_precedentes", 0)};
}

// The date goes through the free function, written with its namespace because inside this method
// the bare name toJson would find the member and hide it. The two fields that have defaults on
// reading are written out even if the answer did not contain them.
Json AiMatchingCostPreview::toJson() const {
    return Json::object({{"cost_eur", costEur},
                         {"pricing_mode", pricingMode},
                         {"invoice_lines_count", invoiceLinesCount},
                         {"candidates_count", candidatesCount},
                         {"candidates_source", candidatesSource},
                         {"analyse_existante", analyseExistante},
                         {"analyse_existante_at", tavik::toJson(analyseExistanteAt)},
                         {"analyses_precedentes", analysesPrecedentes}});
}

}  // namespace tavik::achats
