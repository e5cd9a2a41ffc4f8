#include "features/admin/editeur/models/editeur_achat.h"

#include "core/utils/json_reader.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_montants.h"

namespace tavik::editeur {

QString editeurMontant(const JsonReader& reader, std::string_view key) {
    return editeurMontantFromJson(reader[key]);
}

std::optional<QString> editeurMontantNullable(const JsonReader& reader, std::string_view key) {
    return editeurMontantNullableFromJson(reader[key]);
}

// ---- EditeurAchatLigneTva ----

bool EditeurAchatLigneTva::bloqueLaDeclaration() const {
    return !mecanismeTva || (statutQualification == EditeurStatutQualification::verificationRequise &&
                             origineDecision != EditeurOrigineDecision::confirmeeUtilisateur);
}

EditeurAchatLigneTva EditeurAchatLigneTva::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurAchatLigneTva l;
    l.id = r.string("id");
    l.achatId = r.string("achat_id");
    l.baseHt = editeurMontant(r, "base_ht");
    l.montantTva = editeurMontant(r, "montant_tva");
    l.regime = editeurEnumRequis<EditeurRegimeLigneTva>(r, "regime");
    l.nature = editeurEnumRequis<EditeurNatureAchat>(r, "nature");
    l.tvaSaisieManuellement = r.boolean("tva_saisie_manuellement");
    l.ordre = r.integer("ordre");
    l.taux = editeurMontantNullable(r, "taux");
    l.mecanismeTva =
        editeurEnumOptionnelOuRepli<EditeurMecanismeTva>(r, "mecanisme_tva", EditeurMecanismeTva::inconnu);
    l.categorieService = editeurEnumOptionnelOuRepli<EditeurCategorieService>(
        r, "categorie_service", EditeurCategorieService::inconnu);
    l.categorieServiceValeur = r.optString("categorie_service");
    l.exonere = r.boolOr("exonere", false);
    l.motifExoneration = editeurEnumOptionnelOuRepli<EditeurMotifExoneration>(
        r, "motif_exoneration", EditeurMotifExoneration::inconnu);
    l.motifExonerationValeur = r.optString("motif_exoneration");
    l.motifExonerationTexte = r.optString("motif_exoneration_texte");
    l.baseJuridique = r.optString("base_juridique");
    l.origineDecision = editeurEnumOptionnel<EditeurOrigineDecision>(r, "origine_decision")
                            .value_or(EditeurOrigineDecision::automatique);
    l.statutQualification = editeurEnumOptionnel<EditeurStatutQualification>(r, "statut_qualification")
                                .value_or(EditeurStatutQualification::verificationRequise);
    l.qualificationExplication = r.optString("qualification_explication");
    l.qualificationConfirmeeLe = r.optDateTime("qualification_confirmee_le");
    l.qualificationConfirmeeParUserId = r.optString("qualification_confirmee_par_user_id");
    return l;
}

Json EditeurAchatLigneTva::toJson() const {
    return Json::object({
        {"id", id},
        {"achat_id", achatId},
        {"base_ht", baseHt},
        {"montant_tva", montantTva},
        {"regime", editeurWire(regime)},
        {"nature", editeurWire(nature)},
        {"tva_saisie_manuellement", tvaSaisieManuellement},
        {"ordre", ordre},
        {"taux", taux},
        {"mecanisme_tva", editeurWireOuNull(mecanismeTva)},
        {"categorie_service", editeurWireOuNull(categorieService)},
        {"exonere", exonere},
        {"motif_exoneration", editeurWireOuNull(motifExoneration)},
        {"motif_exoneration_texte", motifExonerationTexte},
        {"base_juridique", baseJuridique},
        {"origine_decision", editeurWire(origineDecision)},
        {"statut_qualification", editeurWire(statutQualification)},
        {"qualification_explication", qualificationExplication},
        {"qualification_confirmee_le", qualificationConfirmeeLe},
        {"qualification_confirmee_par_user_id", qualificationConfirmeeParUserId},
    });
}

// ---- EditeurAchatPaiement ----

EditeurAchatPaiement EditeurAchatPaiement::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("id"),
            r.string("achat_id"),
            editeurDateRequise(r, "date_paiement"),
            editeurMontant(r, "montant"),
            editeurEnumOptionnel<EditeurMoyenPaiement>(r, "moyen_paiement"),
            r.optString("reference"),
            r.optString("notes")};
}

Json EditeurAchatPaiement::toJson() const {
    return Json::object({{"id", id},
                         {"achat_id", achatId},
                         {"date_paiement", editeurDateNullableToJson(datePaiement)},
                         {"montant", montant},
                         {"moyen_paiement", editeurWireOuNull(moyenPaiement)},
                         {"reference", reference},
                         {"notes", notes}});
}

// ---- EditeurAchat ----

QString EditeurAchat::resteAPayer() const {
    return soustraireMontants(montantTtcEur, montantPaye).value_or(QStringLiteral("0"));
}

bool EditeurAchat::estEnDevise() const {
    return devise.toUpper() != u"EUR";
}

bool EditeurAchat::aCoefficientReduit() const {
    return decimalNormalise(coefficientAdmission) != u"1";
}

EditeurAchat EditeurAchat::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurAchat a;
    a.id = r.string("id");
    a.type = editeurEnumRequis<EditeurAchatType>(r, "type");
    a.numero = r.string("numero");
    a.numeroNormalise = r.string("numero_normalise");
    a.dateFacture = editeurDateRequise(r, "date_facture");
    a.statutPaiement = editeurEnumRequis<EditeurStatutPaiement>(r, "statut_paiement");
    a.montantPaye = editeurMontant(r, "montant_paye");
    a.devise = r.string("devise");
    a.montantHtEur = editeurMontant(r, "montant_ht_eur");
    a.montantTvaEur = editeurMontant(r, "montant_tva_eur");
    a.montantTtcEur = editeurMontant(r, "montant_ttc_eur");
    a.mecanisme = editeurEnumRequisOuInconnu<EditeurMecanismeTva>(r, "mecanisme");
    a.nature = editeurEnumRequis<EditeurNatureAchat>(r, "nature");
    a.mentionOptionDebits = r.boolean("mention_option_debits");
    a.coefficientAdmission = editeurMontant(r, "coefficient_admission");
    a.statutSaisie = editeurEnumRequis<EditeurStatutSaisie>(r, "statut_saisie");
    a.createdAt = r.dateTime("created_at");
    a.updatedAt = r.dateTime("updated_at");
    a.coefficientAssujettissement =
        editeurMontantNullable(r, "coefficient_assujettissement").value_or(QStringLiteral("1"));
    a.estFactureAcompte = r.boolOr("est_facture_acompte", false);
    a.immobilisationEstUnService = r.boolOr("immobilisation_est_un_service", false);
    a.serviceTaxableEnFrance = r.boolOr("service_taxable_en_france", true);
    a.fournisseurId = r.optString("fournisseur_id");
    a.achatOrigineId = r.optString("achat_origine_id");
    a.dateReception = editeurDateOptionnelle(r, "date_reception");
    a.datePaiement = editeurDateOptionnelle(r, "date_paiement");
    a.dateFaitGenerateur = editeurDateOptionnelle(r, "date_fait_generateur");
    a.dateLivraison = editeurDateOptionnelle(r, "date_livraison");
    a.dateImport = editeurDateOptionnelle(r, "date_import");
    a.dateExigibilite = editeurDateOptionnelle(r, "date_exigibilite");
    a.periodeRattachementId = r.optString("periode_rattachement_id");
    a.moyenPaiement = editeurEnumOptionnel<EditeurMoyenPaiement>(r, "moyen_paiement");
    a.montantHtDevise = editeurMontantNullable(r, "montant_ht_devise");
    a.tauxChange = editeurMontantNullable(r, "taux_change");
    a.dateTauxChange = editeurDateOptionnelle(r, "date_taux_change");
    a.sourceTaux = editeurEnumOptionnel<EditeurSourceTauxChange>(r, "source_taux");
    a.motifExclusion = r.optString("motif_exclusion");
    a.motifAssujettissement = r.optString("motif_assujettissement");
    a.motifExoneration = r.optString("motif_exoneration");
    a.pieceStorageKey = r.optString("piece_storage_key");
    a.pieceSha256 = r.optString("piece_sha256");
    a.pieceMime = r.optString("piece_mime");
    a.pieceTailleOctets = r.optInteger("piece_taille_octets");
    a.pieceNomOrigine = r.optString("piece_nom_origine");
    a.notes = r.optString("notes");
    a.lignesTva = r.listOrEmpty("lignes_tva", &EditeurAchatLigneTva::fromJson);
    a.paiements = r.listOrEmpty("paiements", &EditeurAchatPaiement::fromJson);
    return a;
}

Json EditeurAchat::toJson() const {
    return Json::object({
        {"id", id},
        {"type", editeurWire(type)},
        {"numero", numero},
        {"numero_normalise", numeroNormalise},
        {"date_facture", editeurDateNullableToJson(dateFacture)},
        {"statut_paiement", editeurWire(statutPaiement)},
        {"montant_paye", montantPaye},
        {"devise", devise},
        {"montant_ht_eur", montantHtEur},
        {"montant_tva_eur", montantTvaEur},
        {"montant_ttc_eur", montantTtcEur},
        {"mecanisme", editeurWire(mecanisme)},
        {"nature", editeurWire(nature)},
        {"mention_option_debits", mentionOptionDebits},
        {"coefficient_admission", coefficientAdmission},
        {"statut_saisie", editeurWire(statutSaisie)},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
        {"coefficient_assujettissement", coefficientAssujettissement},
        {"est_facture_acompte", estFactureAcompte},
        {"immobilisation_est_un_service", immobilisationEstUnService},
        {"service_taxable_en_france", serviceTaxableEnFrance},
        {"fournisseur_id", fournisseurId},
        {"achat_origine_id", achatOrigineId},
        {"date_reception", editeurDateNullableToJson(dateReception)},
        {"date_paiement", editeurDateNullableToJson(datePaiement)},
        {"date_fait_generateur", editeurDateNullableToJson(dateFaitGenerateur)},
        {"date_livraison", editeurDateNullableToJson(dateLivraison)},
        {"date_import", editeurDateNullableToJson(dateImport)},
        {"date_exigibilite", editeurDateNullableToJson(dateExigibilite)},
        {"periode_rattachement_id", periodeRattachementId},
        {"moyen_paiement", editeurWireOuNull(moyenPaiement)},
        {"montant_ht_devise", montantHtDevise},
        {"taux_change", tauxChange},
        {"date_taux_change", editeurDateNullableToJson(dateTauxChange)},
        {"source_taux", editeurWireOuNull(sourceTaux)},
        {"motif_exclusion", motifExclusion},
        {"motif_assujettissement", motifAssujettissement},
        {"motif_exoneration", motifExoneration},
        {"piece_storage_key", pieceStorageKey},
        {"piece_sha256", pieceSha256},
        {"piece_mime", pieceMime},
        {"piece_taille_octets", pieceTailleOctets},
        {"piece_nom_origine", pieceNomOrigine},
        {"notes", notes},
        {"lignes_tva", lignesTva},
        {"paiements", paiements},
    });
}

// ---- chargeability, period, duplicates ----

EditeurFractionExigibilite EditeurFractionExigibilite::fromJson(JsonView json) {
    const JsonReader r(json);
    return {editeurDateRequise(r, "date"), editeurMontant(r, "part_ht"), editeurMontant(r, "part_tva")};
}

Json EditeurFractionExigibilite::toJson() const {
    return Json::object(
        {{"date", editeurDateNullableToJson(date)}, {"part_ht", partHt}, {"part_tva", partTva}});
}

EditeurExigibilite EditeurExigibilite::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("regle_appliquee"), r.string("explication_fr"), r.string("reference_legale"),
            editeurDateOptionnelle(r, "date_exigibilite"),
            r.listOrEmpty("fractions", &EditeurFractionExigibilite::fromJson)};
}

Json EditeurExigibilite::toJson() const {
    return Json::object({{"regle_appliquee", regleAppliquee},
                         {"explication_fr", explicationFr},
                         {"reference_legale", referenceLegale},
                         {"date_exigibilite", editeurDateNullableToJson(dateExigibilite)},
                         {"fractions", fractions}});
}

EditeurPeriodeResume EditeurPeriodeResume::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("id"),
            r.string("libelle"),
            editeurDateRequise(r, "date_debut"),
            editeurDateRequise(r, "date_fin"),
            editeurEnumRequis<EditeurStatutPeriodeTva>(r, "statut"),
            r.boolean("est_figee")};
}

Json EditeurPeriodeResume::toJson() const {
    return Json::object({{"id", id},
                         {"libelle", libelle},
                         {"date_debut", editeurDateNullableToJson(dateDebut)},
                         {"date_fin", editeurDateNullableToJson(dateFin)},
                         {"statut", editeurWire(statut)},
                         {"est_figee", estFigee}});
}

EditeurAchatDoublonItem EditeurAchatDoublonItem::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("id"),
            editeurEnumRequis<EditeurAchatType>(r, "type"),
            r.string("numero"),
            editeurDateRequise(r, "date_facture"),
            editeurMontant(r, "montant_ttc_eur"),
            editeurEnumRequis<EditeurStatutSaisie>(r, "statut_saisie")};
}

Json EditeurAchatDoublonItem::toJson() const {
    return Json::object({{"id", id},
                         {"type", editeurWire(type)},
                         {"numero", numero},
                         {"date_facture", editeurDateNullableToJson(dateFacture)},
                         {"montant_ttc_eur", montantTtcEur},
                         {"statut_saisie", editeurWire(statutSaisie)}});
}

EditeurAchatDoublon EditeurAchatDoublon::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.boolean("existe"), r.string("numero_normalise"),
            r.listOrEmpty("achats", &EditeurAchatDoublonItem::fromJson)};
}

Json EditeurAchatDoublon::toJson() const {
    return Json::object({{"existe", existe}, {"numero_normalise", numeroNormalise}, {"achats", achats}});
}

// ---- EditeurAchatDetail ----

QList<EditeurAchatLigneTva> EditeurAchatDetail::lignesAQualifier() const {
    QList<EditeurAchatLigneTva> r;
    for (const EditeurAchatLigneTva& l : achat.lignesTva) {
        if (l.bloqueLaDeclaration()) {
            r.append(l);
        }
    }
    return r;
}

QMap<int, EditeurAchatLigneTva> EditeurAchatDetail::lignesAQualifierNumerotees() const {
    QMap<int, EditeurAchatLigneTva> r;
    for (qsizetype i = 0; i < achat.lignesTva.size(); ++i) {
        if (achat.lignesTva[i].bloqueLaDeclaration()) {
            r.insert(static_cast<int>(i + 1), achat.lignesTva[i]);
        }
    }
    return r;
}

QList<EditeurAvertissement> EditeurAchatDetail::critiques() const {
    QList<EditeurAvertissement> r;
    for (const EditeurAvertissement& a : avertissements) {
        if (a.estCritique()) {
            r.append(a);
        }
    }
    return r;
}

bool EditeurAchatDetail::aDesMecanismesParLigne() const {
    return std::any_of(achat.lignesTva.begin(), achat.lignesTva.end(), [this](const EditeurAchatLigneTva& l) {
        return l.mecanismeTva && *l.mecanismeTva != achat.mecanisme;
    });
}

EditeurAchatDetail EditeurAchatDetail::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurAchatDetail d;
    d.achat = r.record("achat", &EditeurAchat::fromJson);
    d.mecanismePropose = editeurEnumRequisOuInconnu<EditeurMecanismeTva>(r, "mecanisme_propose");
    d.exigibilite = r.optRecord("exigibilite", &EditeurExigibilite::fromJson);
    d.periode = r.optRecord("periode", &EditeurPeriodeResume::fromJson);
    d.avertissements = r.listOrEmpty("avertissements", &EditeurAvertissement::fromJson);
    d.doublon = r.optRecord("doublon", &EditeurAchatDoublon::fromJson);
    return d;
}

Json EditeurAchatDetail::toJson() const {
    return Json::object({{"achat", achat},
                         {"mecanisme_propose", editeurWire(mecanismePropose)},
                         {"exigibilite", exigibilite},
                         {"periode", periode},
                         {"avertissements", avertissements},
                         {"doublon", doublon}});
}

// ---- list, attachment, conversion ----

EditeurAchatListe EditeurAchatListe::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.listOrEmpty("items", &EditeurAchat::fromJson), r.integerOr("total", 0),
            r.integerOr("offset", 0), r.integerOr("limit", 0)};
}

Json EditeurAchatListe::toJson() const {
    return Json::object({{"items", items}, {"total", total}, {"offset", offset}, {"limit", limit}});
}

EditeurPieceJointe EditeurPieceJointe::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("achat_id"),          r.optString("nom_origine"), r.optString("mime"),
            r.optInteger("taille_octets"), r.optString("sha256"),      r.optString("download_url"),
            r.optString("fichier_base64")};
}

Json EditeurPieceJointe::toJson() const {
    return Json::object({{"achat_id", achatId},
                         {"nom_origine", nomOrigine},
                         {"mime", mime},
                         {"taille_octets", tailleOctets},
                         {"sha256", sha256},
                         {"download_url", downloadUrl},
                         {"fichier_base64", fichierBase64}});
}

EditeurConversionDevise EditeurConversionDevise::fromJson(JsonView json) {
    const JsonReader r(json);
    return {editeurMontant(r, "montant"),       r.string("devise"),
            editeurMontant(r, "montant_eur"),   editeurMontant(r, "taux"),
            editeurDateRequise(r, "date_taux"), r.string("source")};
}

Json EditeurConversionDevise::toJson() const {
    return Json::object({{"montant", montant},
                         {"devise", devise},
                         {"montant_eur", montantEur},
                         {"taux", taux},
                         {"date_taux", editeurDateNullableToJson(dateTaux)},
                         {"source", source}});
}

}  // namespace tavik::editeur
