/*
 * Reads purchases, their product lines and their VAT lines from JSON and writes them back. Two
 * amount policies coexist: purchase and product line amounts stay decimal texts with "0" for a
 * missing one, while VAT line amounts become doubles and an unreadable one throws. The workflow
 * status follows one rule, deriverStatutWorkflow, used both when a Facture is read and when a raw
 * JSON object is completed without building a record.
 */
#include "features/staff/achats/factures/models/facture.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

namespace {

// One text for every failure of achatMontantFromJson: null, a boolean, an object or a string that
// does not parse. The key added by the callers tells which field failed.
const char kMontantIllisible[] = "Montant de ligne de TVA illisible (attendu num ou String)";

// The fallback matches the "0" member defaults in facture.h, so an absent key leaves the field as
// in a fresh record.
QString decimalOr0(const JsonReader& r, std::string_view key) {
    return r.optDecimalText(key).value_or(QStringLiteral("0"));
}

// For amounts that must be there: null throws too, unlike with achatMontantNullableFromJson.
double requiredMontant(const JsonReader& r, std::string_view key) {
    try {
        return achatMontantFromJson(r[key]);
    } catch (JsonReadError& e) {
        // achatMontantFromJson sees only the value, so its error starts with an empty path. The
        // exception is caught by reference and rethrown with a bare throw, so the key added here
        // travels with it.
        e.prependKey(key);
        throw;
    }
}

}  // namespace

double achatMontantFromJson(JsonView value) {
    if (value.isNumber()) {
        return value.toDouble();
    }
    // Unlike montantOptionnel, this does not turn a comma into a dot before parsing. A string that
    // fails to parse falls through to the throw below.
    if (value.isString()) {
        if (const auto parsed = json::parseDecimal(value.toUtf8())) {
            return *parsed;
        }
    }
    throw JsonReadError({}, kMontantIllisible);
}

// Only absence is forgiven: a string such as "abc" still throws, so a bad value is not mistaken
// for one that was not given.
std::optional<double> achatMontantNullableFromJson(JsonView value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    return achatMontantFromJson(value);
}

// The lenient reader: it never raises JsonReadError itself and reports an unreadable value as
// none.
std::optional<double> montantOptionnel(JsonView value) {
    if (value.isNumber()) {
        return value.toDouble();
    }
    if (value.isString()) {
        QString text = value.toString().trimmed();
        // The comma is a decimal mark, never a thousands separator: "12,5" gives 12.5 and "1,250"
        // gives 1.25.
        text.replace(u',', u'.');
        return json::parseDecimal(text.toStdString());
    }
    return std::nullopt;
}

LigneAchat LigneAchat::fromJson(JsonView json) {
    const JsonReader r(json);
    // Quantity, unit price and VAT rate fall back to "0", but tva_achat_taux, nb_conteneurs and
    // quantite_stock_impact stay none when absent, so that a missing value can be told from a real
    // zero.
    return {.id = r.string("id"),
            .libelle = r.optString("libelle"),
            .quantity = decimalOr0(r, "quantity"),
            .unite = r.optString("unite"),
            .prixUnitaireHt = decimalOr0(r, "prix_unitaire_ht"),
            .tauxTva = decimalOr0(r, "taux_tva"),
            .achatId = r.string("achat_id"),
            .idLigneCompte = r.optString("id_ligne_compte"),
            .inventoryItemId = r.optString("inventory_item_id"),
            .inventoryItemLibelle = r.optString("inventory_item_libelle"),
            .tvaAchatId = r.optString("tva_achat_id"),
            .tvaAchatTaux = r.optDecimalText("tva_achat_taux"),
            .containerTypeId = r.optString("container_type_id"),
            .containerNom = r.optString("container_nom"),
            .nbConteneurs = r.optDecimalText("nb_conteneurs"),
            .quantiteStockImpact = r.optDecimalText("quantite_stock_impact"),
            .createdAt = json::preciseDateTime(r, "created_at"),
            .updatedAt = json::preciseDateTime(r, "updated_at")};
}

// Decimal fields are written as the texts they are held in, so a quantity that arrived as a JSON
// number goes back out as a string.
Json LigneAchat::toJson() const {
    return Json::object({{"id", id},
                         {"libelle", libelle},
                         {"quantity", quantity},
                         {"unite", unite},
                         {"prix_unitaire_ht", prixUnitaireHt},
                         {"taux_tva", tauxTva},
                         {"achat_id", achatId},
                         {"id_ligne_compte", idLigneCompte},
                         {"inventory_item_id", inventoryItemId},
                         {"inventory_item_libelle", inventoryItemLibelle},
                         {"tva_achat_id", tvaAchatId},
                         {"tva_achat_taux", tvaAchatTaux},
                         {"container_type_id", containerTypeId},
                         {"container_nom", containerNom},
                         {"nb_conteneurs", nbConteneurs},
                         {"quantite_stock_impact", quantiteStockImpact},
                         {"created_at", tavik::toJson(createdAt)},
                         {"updated_at", tavik::toJson(updatedAt)}});
}

AchatLigneTva AchatLigneTva::fromJson(JsonView json) {
    const JsonReader r(json);
    // Read ahead of the return because a try block cannot stand inside the initializer list. A bad
    // taux is therefore reported before a problem with any other key of the line.
    std::optional<double> taux;
    try {
        taux = achatMontantNullableFromJson(r["taux"]);
    } catch (JsonReadError& e) {
        e.prependKey("taux");
        throw;
    }
    // No fallback is passed for regime and nature, because neither enumeration has an unknown
    // member. The two amounts are required, while the manual-entry flag and the order have
    // defaults.
    return {.id = r.string("id"),
            .baseHt = requiredMontant(r, "base_ht"),
            .montantTva = requiredMontant(r, "montant_tva"),
            .regime = r.enumValue("regime", kAchatRegimeTvaWire),
            .nature = r.enumValue("nature", kAchatNatureTvaWire),
            .taux = taux,
            .tvaSaisieManuellement = r.boolOr("tva_saisie_manuellement", false),
            .ordre = r.integerOr("ordre", 0)};
}

Json AchatLigneTva::toJson() const {
    return Json::object({{"id", id},
                         {"base_ht", baseHt},
                         {"montant_tva", montantTva},
                         {"regime", wire(regime)},
                         {"nature", wire(nature)},
                         {"taux", taux},
                         {"tva_saisie_manuellement", tvaSaisieManuellement},
                         {"ordre", ordre}});
}

// Writes neither id nor ordre, which this record does not hold. It is only sent, so it has no
// matching fromJson.
Json AchatLigneTvaRequest::toJson() const {
    return Json::object({{"base_ht", baseHt},
                         {"montant_tva", montantTva},
                         {"taux", taux},
                         {"regime", wire(regime)},
                         {"nature", wire(nature)},
                         {"tva_saisie_manuellement", tvaSaisieManuellement}});
}

Facture Facture::fromJson(JsonView json) {
    const JsonReader r(json);
    AchatStatutWorkflow workflow;
    // Only an absent status is derived. One that is present but not in the table becomes unknown,
    // so a status added later by the server is not replaced by a guess.
    if (r.isAbsent("statut_workflow")) {
        // Works on the raw paiements value, before the payments are parsed into records. The texts
        // passed as views are temporaries that live until the call ends, which is enough because
        // deriverStatutWorkflow keeps none of them.
        workflow = deriverStatutWorkflow(r["paiements"], r.string("statut"), r.string("statut_paiement"));
    } else {
        workflow = r.enumValue("statut_workflow", kAchatStatutWorkflowWire, AchatStatutWorkflow::unknown);
    }
    // saisie_mode and source have two separate fallbacks: an unlisted text gives unknown, while an
    // absent key gives lignesProduits or manuelle. tva_reversement_mode and einvoice_statut stay
    // raw text, so their unlisted values are kept as sent.
    return {
        .id = r.string("id"),
        .montantHt = decimalOr0(r, "montant_ht"),
        .montantTvaDeductible = decimalOr0(r, "montant_tva_deductible"),
        .montantTtc = decimalOr0(r, "montant_ttc"),
        .dateHeure = json::preciseDateTime(r, "date_heure"),
        .moyenAchat = r.string("moyen_achat"),
        .type = r.string("type"),
        .statut = r.string("statut"),
        .statutPaiement = r.string("statut_paiement"),
        .idResto = r.string("id_resto"),
        .createdAt = json::preciseDateTime(r, "created_at"),
        .updatedAt = json::preciseDateTime(r, "updated_at"),
        .fournisseurId = r.optString("fournisseur_id"),
        .fournisseurNom = r.optString("fournisseur_nom"),
        .numeroFacture = r.optString("numero_facture"),
        .dateEcheance = json::optPreciseDateTime(r, "date_echeance"),
        .bonCommandeId = r.optString("bon_commande_id"),
        .numeroBonCommande = r.optString("numero_bon_commande"),
        .lignes = r.listOrEmpty("lignes", &LigneAchat::fromJson),
        .paiements = r.listOrEmpty("paiements", &PaiementFournisseur::fromJson),
        .montantPaye = decimalOr0(r, "montant_paye"),
        .montantRestant = decimalOr0(r, "montant_restant"),
        .nbDocuments = r.integerOr("nb_documents", 0),
        .hasFactureDocument = r.boolOr("has_facture_document", false),
        .hasAvoirDocument = r.boolOr("has_avoir_document", false),
        .statutWorkflow = workflow,
        .saisieMode = r.optEnum("saisie_mode", kAchatSaisieModeWire, AchatSaisieMode::unknown)
                          .value_or(AchatSaisieMode::lignesProduits),
        .lignesTva = r.listOrEmpty("lignes_tva", &AchatLigneTva::fromJson),
        .periodeTva = json::optPreciseDateTime(r, "periode_tva"),
        .idLigneCompte = r.optString("id_ligne_compte"),
        .coherenceWarning = r.optString("coherence_warning"),
        .montantEngage = decimalOr0(r, "montant_engage"),
        .montantRestantAEngager = decimalOr0(r, "montant_restant_a_engager"),
        .tvaReversementMode = r.optString("tva_reversement_mode"),
        .achatOrigineId = r.optString("achat_origine_id"),
        .numeroAchatOrigine = r.optString("numero_achat_origine"),
        .avoirNetDeTaxe = r.optBool("avoir_net_de_taxe"),
        .source = r.optEnum("source", kAchatSourceWire, AchatSource::unknown).value_or(AchatSource::manuelle),
        .estElectronique = r.boolOr("est_electronique", false),
        .incomingEinvoiceId = r.optString("incoming_einvoice_id"),
        .estNouvelle = r.boolOr("est_nouvelle", false),
        .einvoiceStatut = r.optString("einvoice_statut"),
        .doublonSuspect = r.optRecord("doublon_suspect", &DoublonSuspect::fromJson),
    };
}

// The status is always written, even when it was derived. Reading the result back therefore takes
// that status as given and does not derive it again, even if the payments were changed in between.
// An unknown status, mode or source is written as "__unknown__", so its first text is lost.
Json Facture::toJson() const {
    return Json::object({{"id", id},
                         {"montant_ht", montantHt},
                         {"montant_tva_deductible", montantTvaDeductible},
                         {"montant_ttc", montantTtc},
                         {"date_heure", tavik::toJson(dateHeure)},
                         {"moyen_achat", moyenAchat},
                         {"type", type},
                         {"statut", statut},
                         {"statut_paiement", statutPaiement},
                         {"id_resto", idResto},
                         {"created_at", tavik::toJson(createdAt)},
                         {"updated_at", tavik::toJson(updatedAt)},
                         {"fournisseur_id", fournisseurId},
                         {"fournisseur_nom", fournisseurNom},
                         {"numero_facture", numeroFacture},
                         {"date_echeance", tavik::toJson(dateEcheance)},
                         {"bon_commande_id", bonCommandeId},
                         {"numero_bon_commande", numeroBonCommande},
                         {"lignes", Json(lignes)},
                         {"paiements", Json(paiements)},
                         {"montant_paye", montantPaye},
                         {"montant_restant", montantRestant},
                         {"nb_documents", nbDocuments},
                         {"has_facture_document", hasFactureDocument},
                         {"has_avoir_document", hasAvoirDocument},
                         {"statut_workflow", wire(statutWorkflow)},
                         {"saisie_mode", wire(saisieMode)},
                         {"lignes_tva", Json(lignesTva)},
                         {"periode_tva", tavik::toJson(periodeTva)},
                         {"id_ligne_compte", idLigneCompte},
                         {"coherence_warning", coherenceWarning},
                         {"montant_engage", montantEngage},
                         {"montant_restant_a_engager", montantRestantAEngager},
                         {"tva_reversement_mode", tvaReversementMode},
                         {"achat_origine_id", achatOrigineId},
                         {"numero_achat_origine", numeroAchatOrigine},
                         {"avoir_net_de_taxe", avoirNetDeTaxe},
                         {"source", wire(source)},
                         {"est_electronique", estElectronique},
                         {"incoming_einvoice_id", incomingEinvoiceId},
                         {"est_nouvelle", estNouvelle},
                         {"einvoice_statut", einvoiceStatut},
                         {"doublon_suspect", doublonSuspect ? doublonSuspect->toJson() : Json()}});
}

// Exact, case-sensitive comparison: any other text, an empty one included, does not count as in
// progress.
bool estPaiementEnCours(QStringView statut) {
    return statut == u"PLANIFIE" || statut == u"A_CONFIRMER" || statut == u"INITIE";
}

// The order of the tests carries the meaning, as several can hold at once. With statutPaiement
// "PARTIELLEMENT_PAYEE" and one payment "INITIE", the loop answers first and gives
// paiementProgramme; without that payment the result is soldeAPayer. The function never returns
// unknown.
AchatStatutWorkflow deriverStatutWorkflow(JsonView paiements, QStringView statut,
                                          QStringView statutPaiement) {
    // Tested first, so a draft stays aVerifier even if it is marked paid or has payments.
    if (statut == u"BROUILLON") {
        return AchatStatutWorkflow::aVerifier;
    }
    // Placed before the payments, so that a paid purchase is not shown as scheduled because one of
    // its payments is still in progress.
    if (statutPaiement == u"PAYEE") {
        return AchatStatutWorkflow::payee;
    }
    // Absent, null or otherwise non-array payments count as no payment, and the payment status
    // alone decides.
    if (paiements.isArray()) {
        for (qsizetype i = 0; i < paiements.size(); ++i) {
            const JsonView paiement = paiements.at(i);
            // The checks go from outer to inner, so the status is looked up only in an object and
            // read only as a string. A malformed entry is skipped and the search goes on.
            if (paiement.isObject() && paiement["statut"].isString() &&
                estPaiementEnCours(paiement["statut"].toString())) {
                return AchatStatutWorkflow::paiementProgramme;
            }
        }
    }
    if (statutPaiement == u"PARTIELLEMENT_PAYEE") {
        return AchatStatutWorkflow::soldeAPayer;
    }
    // Also the answer for any payment status not tested above, including an empty one.
    return AchatStatutWorkflow::aPayer;
}

// Completes a raw object with the same rule as Facture::fromJson. Reading the result later finds
// the status present and obtains the same value, since wire and the reader share one table.
Json avecStatutWorkflowDeRepli(JsonView achat) {
    // The object test comes first, so keys are looked up only in an object. The two text tests
    // protect the derivation, which takes strings; an object that fails them is returned without a
    // status.
    if (!achat.isObject() || !achat["statut_workflow"].isAbsent() || !achat["statut"].isString() ||
        !achat["statut_paiement"].isString()) {
        return achat.toJson();
    }
    // The status is set on an owned copy, while the derivation goes on reading from the view,
    // which stays as it was.
    Json copy = achat.toJson();
    copy.set("statut_workflow", wire(deriverStatutWorkflow(achat["paiements"], achat["statut"].toString(),
                                                           achat["statut_paiement"].toString())));
    return copy;
}

}  // namespace tavik::achats
