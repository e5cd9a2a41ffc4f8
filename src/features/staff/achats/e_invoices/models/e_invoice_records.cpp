/*
 * Converts the inbox's records between JSON and C++ values, and gives the texts of the search's
 * sort. Small records are built in one expression, whereas the full invoice is filled field by
 * field through a template shared by two kinds of line. The accessor chosen for a key sets its
 * rule: the plain ones are for required keys, the `Or` ones supply a default, and the `opt` ones
 * leave an optional empty. Reading and writing repeat the same key names by hand, so a renamed key
 * has to change on both sides.
 */
#include "features/staff/achats/e_invoices/models/e_invoice_records.h"

#include "core/utils/json_reader.h"
#include "features/staff/achats/e_invoices/models/ai_matching_records.h"

namespace tavik::achats {

namespace {

// Shared by the row and the full entry so that both fall back on the same type. The default
// repeats the initialiser of typeDocument in the two structs; changing one alone would make a
// record built in code differ from one read without the key.
QString typeDocumentOf(const JsonReader& r) {
    return r.stringOr("type_document", QStringLiteral("FACTURE"));
}

}  // namespace

// Every counter falls back to 0, and the total is taken from its own key, not summed:
// {"en_attente": 3} gives enAttente 3 and total 0.
EInvoiceCounts EInvoiceCounts::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initialisers must follow the order in which the struct declares its fields;
    // moving a field in the header means moving it here as well.
    return {.enAttente = r.integerOr("en_attente", 0),
            .receptionCree = r.integerOr("reception_cree", 0),
            .achatCree = r.integerOr("achat_cree", 0),
            .ignoree = r.integerOr("ignoree", 0),
            .refusee = r.integerOr("refusee", 0),
            .total = r.integerOr("total", 0)};
}

// Defaults become explicit values here: counts read from {"en_attente": 3} are written with 0
// under the other five keys.
Json EInvoiceCounts::toJson() const {
    return Json::object({{"en_attente", enAttente},
                         {"reception_cree", receptionCree},
                         {"achat_cree", achatCree},
                         {"ignoree", ignoree},
                         {"refusee", refusee},
                         {"total", total}});
}

// Unlike the counters, a line has no defaults. Its amounts are kept as received and not checked
// against each other: quantity 3 at 2.5 with montant_ht 7 stays 7, although the product is 7.5.
EInvoiceLine EInvoiceLine::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.libelle = r.string("libelle"),
            .quantite = r.number("quantite"),
            .prixUnitaireHt = r.number("prix_unitaire_ht"),
            .tauxTva = r.number("taux_tva"),
            .montantHt = r.number("montant_ht")};
}

Json EInvoiceLine::toJson() const {
    return Json::object({{"libelle", libelle},
                         {"quantite", quantite},
                         {"prix_unitaire_ht", prixUnitaireHt},
                         {"taux_tva", tauxTva},
                         {"montant_ht", montantHt}});
}

// Reads one row of the inbox, which has a montant_ttc but neither the amount before tax nor the
// lines. A full entry therefore can't be built from a row and has to be read separately.
EInvoiceSummary EInvoiceSummary::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"),
            .provider = r.string("provider"),
            .source = r.string("source"),
            .statut = r.string("statut"),
            .numeroFacture = r.string("numero_facture"),
            .dateFacture = r.string("date_facture"),
            .dateEcheance = r.optString("date_echeance"),
            .typeDocument = typeDocumentOf(r),
            .fournisseurNom = r.string("fournisseur_nom"),
            .fournisseurSiret = r.optString("fournisseur_siret"),
            .fournisseurId = r.optString("fournisseur_id"),
            .fournisseurMatched = r.boolean("fournisseur_matched"),
            .montantTtc = r.number("montant_ttc"),
            .devise = r.string("devise"),
            .receivedAt = r.string("received_at"),
            .ackStatus = r.string("ack_status"),
            .hasPdf = r.boolean("has_pdf"),
            .hasLines = r.boolean("has_lines"),
            .receptionId = r.optString("reception_id"),
            .achatId = r.optString("achat_id"),
            .achatNumeroFacture = r.optString("achat_numero_facture"),
            .createdAt = r.string("created_at")};
}

// Because type_document was defaulted on reading, a row received without that key is written back
// with "FACTURE".
Json EInvoiceSummary::toJson() const {
    return Json::object({{"id", id},
                         {"provider", provider},
                         {"source", source},
                         {"statut", statut},
                         {"numero_facture", numeroFacture},
                         {"date_facture", dateFacture},
                         {"date_echeance", dateEcheance},
                         {"type_document", typeDocument},
                         {"fournisseur_nom", fournisseurNom},
                         {"fournisseur_siret", fournisseurSiret},
                         {"fournisseur_id", fournisseurId},
                         {"fournisseur_matched", fournisseurMatched},
                         {"montant_ttc", montantTtc},
                         {"devise", devise},
                         {"received_at", receivedAt},
                         {"ack_status", ackStatus},
                         {"has_pdf", hasPdf},
                         {"has_lines", hasLines},
                         {"reception_id", receptionId},
                         {"achat_id", achatId},
                         {"achat_numero_facture", achatNumeroFacture},
                         {"created_at", createdAt}});
}

// The total is read from the answer and is independent of the number of items held: a page can
// have total 120, offset 50 and 50 items. Use total, not the size of items, to tell whether more
// pages follow.
EInvoiceSearchResponse EInvoiceSearchResponse::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.items = r.list("items", &EInvoiceSummary::fromJson),
            .total = r.integer("total"),
            .offset = r.integer("offset"),
            .limit = r.integer("limit")};
}

Json EInvoiceSearchResponse::toJson() const {
    return Json::object({{"items", Json(items)}, {"total", total}, {"offset", offset}, {"limit", limit}});
}

// Assigns every field of the struct, so nothing from an earlier reading survives in a reused
// object. `Ligne` matters only for the lines, whose static fromJson is passed to the list reader.
// `drapeauxRequis` changes the rule for three flags and no other key.
template <class Ligne>
void EInvoiceFields<Ligne>::read(JsonView json, bool drapeauxRequis) {
    const JsonReader r(json);
    id = r.string("id");
    provider = r.string("provider");
    source = r.string("source");
    providerInvoiceId = r.optString("provider_invoice_id");
    statut = r.string("statut");
    numeroFacture = r.string("numero_facture");
    dateFacture = r.string("date_facture");
    dateEcheance = r.optString("date_echeance");
    devise = r.string("devise");
    profile = r.optString("profile");
    typeDocument = typeDocumentOf(r);
    typeCode = r.optString("type_code");
    fournisseurSiret = r.optString("fournisseur_siret");
    fournisseurNom = r.string("fournisseur_nom");
    fournisseurAdresse = r.optString("fournisseur_adresse");
    fournisseurId = r.optString("fournisseur_id");
    // With drapeauxRequis true the key must be there; with false, a piece that lacks it reads as
    // not matched. has_pdf and has_lines below follow the same rule.
    fournisseurMatched =
        drapeauxRequis ? r.boolean("fournisseur_matched") : r.boolOr("fournisseur_matched", false);
    fournisseurMatchReason = r.optString("fournisseur_match_reason");
    fournisseurSiren = r.optString("fournisseur_siren");
    acheteurSiren = r.optString("acheteur_siren");
    payeeIban = r.optString("payee_iban");
    payeeBic = r.optString("payee_bic");
    // Falls back to false whatever drapeauxRequis says, so a missing key can't be told from an
    // explicit false.
    fournisseurIbanPresent = r.boolOr("fournisseur_iban_present", false);
    // Has three states, unlike the flag above: true, false, or no answer. Code that tests the
    // optional itself learns only whether an answer is there, not what it is.
    payeeIbanDiffers = r.optBool("payee_iban_differs");
    montantHt = r.number("montant_ht");
    montantTva = r.number("montant_tva");
    montantTtc = r.number("montant_ttc");
    receivedAt = r.string("received_at");
    ackStatus = r.string("ack_status");
    ackSentAt = r.optString("ack_sent_at");
    hasPdf = drapeauxRequis ? r.boolean("has_pdf") : r.boolOr("has_pdf", false);
    pdfDocumentId = r.optString("pdf_document_id");
    receptionId = r.optString("reception_id");
    receptionNumero = r.optString("reception_numero");
    achatId = r.optString("achat_id");
    achatNumeroFacture = r.optString("achat_numero_facture");
    hasLines = drapeauxRequis ? r.boolean("has_lines") : r.boolOr("has_lines", false);
    // The count has its own key and isn't taken from lignes: {"lines_count": 3} without "lignes"
    // gives linesCount 3 and an empty list. Loop over lignes by its own size, never by this
    // number.
    linesCount = r.integerOr("lines_count", 0);
    warnings = r.stringListOrEmpty("warnings");
    aiMatchingDone = r.boolOr("ai_matching_done", false);
    aiMatchingCostEur = r.optNumber("ai_matching_cost_eur");
    litigeDisponible = r.boolOr("litige_disponible", false);
    ignoredReason = r.optString("ignored_reason");
    lignes = r.listOrEmpty("lignes", &Ligne::fromJson);
    createdAt = r.string("created_at");
    updatedAt = r.string("updated_at");
}

// Uses the keys that read expects, so what it writes can be read again with either value of
// drapeauxRequis, since the three flags are written too. A field added to the struct has to be
// added here, in read and in TAVIK_EINVOICE_FIELDS.
template <class Ligne>
Json EInvoiceFields<Ligne>::write() const {
    return Json::object({{"id", id},
                         {"provider", provider},
                         {"source", source},
                         {"provider_invoice_id", providerInvoiceId},
                         {"statut", statut},
                         {"numero_facture", numeroFacture},
                         {"date_facture", dateFacture},
                         {"date_echeance", dateEcheance},
                         {"devise", devise},
                         {"profile", profile},
                         {"type_document", typeDocument},
                         {"type_code", typeCode},
                         {"fournisseur_siret", fournisseurSiret},
                         {"fournisseur_nom", fournisseurNom},
                         {"fournisseur_adresse", fournisseurAdresse},
                         {"fournisseur_id", fournisseurId},
                         {"fournisseur_matched", fournisseurMatched},
                         {"fournisseur_match_reason", fournisseurMatchReason},
                         {"fournisseur_siren", fournisseurSiren},
                         {"acheteur_siren", acheteurSiren},
                         {"payee_iban", payeeIban},
                         {"payee_bic", payeeBic},
                         {"fournisseur_iban_present", fournisseurIbanPresent},
                         {"payee_iban_differs", payeeIbanDiffers},
                         {"montant_ht", montantHt},
                         {"montant_tva", montantTva},
                         {"montant_ttc", montantTtc},
                         {"received_at", receivedAt},
                         {"ack_status", ackStatus},
                         {"ack_sent_at", ackSentAt},
                         {"has_pdf", hasPdf},
                         {"pdf_document_id", pdfDocumentId},
                         {"reception_id", receptionId},
                         {"reception_numero", receptionNumero},
                         {"achat_id", achatId},
                         {"achat_numero_facture", achatNumeroFacture},
                         {"has_lines", hasLines},
                         {"lines_count", linesCount},
                         {"warnings", Json(warnings)},
                         {"ai_matching_done", aiMatchingDone},
                         {"ai_matching_cost_eur", aiMatchingCostEur},
                         {"litige_disponible", litigeDisponible},
                         {"ignored_reason", ignoredReason},
                         {"lignes", Json(lignes)},
                         {"created_at", createdAt},
                         {"updated_at", updatedAt}});
}

// The bodies of read and write are in this source file, so other sources can link only against the
// instantiations listed here; a new kind of line needs its own. They must come after both
// definitions, because an explicit instantiation covers only the members already defined at that
// point.
template struct EInvoiceFields<EInvoiceLine>;
template struct EInvoiceFields<AiMatchingLine>;

// The fields belong to the template base, and a designated initialiser can't name members of a
// base. The record is therefore default-constructed and then filled by read, with the three flags
// required.
EInvoiceDetail EInvoiceDetail::fromJson(JsonView json) {
    EInvoiceDetail detail;
    detail.read(json, true);
    return detail;
}

// Gives the snake_case code of a sort. The switch has no default label, so compilers that check
// enum switches can point out an enumerator added without a case; until it has one, it would be
// sent as received_at_desc.
QString wire(EInvoiceSort sort) {
    switch (sort) {
        case EInvoiceSort::dateFactureDesc:
            return QStringLiteral("date_facture_desc");
        case EInvoiceSort::montantTtcDesc:
            return QStringLiteral("montant_ttc_desc");
        // Leaves the switch to reach the final return, which also covers a value outside the enum,
        // so each path returns a text.
        case EInvoiceSort::receivedAtDesc:
            break;
    }
    return QStringLiteral("received_at_desc");
}

// Gives the French text for people, separate from the code given by wire, so the wording can
// change without touching that code. The accented letters need this source to be compiled as
// UTF-8.
QString label(EInvoiceSort sort) {
    switch (sort) {
        case EInvoiceSort::dateFactureDesc:
            return QStringLiteral("Date de facture");
        case EInvoiceSort::montantTtcDesc:
            return QStringLiteral("Montant décroissant");
        case EInvoiceSort::receivedAtDesc:
            break;
    }
    return QStringLiteral("Reçues récemment");
}

// The names are spelled out by hand, so renaming an enumerator doesn't update them.
QString toString(EInvoiceSort sort) {
    switch (sort) {
        case EInvoiceSort::dateFactureDesc:
            return QStringLiteral("EInvoiceSort.dateFactureDesc");
        case EInvoiceSort::montantTtcDesc:
            return QStringLiteral("EInvoiceSort.montantTtcDesc");
        case EInvoiceSort::receivedAtDesc:
            break;
    }
    return QStringLiteral("EInvoiceSort.receivedAtDesc");
}

}  // namespace tavik::achats
