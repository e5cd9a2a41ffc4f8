#include "features/admin/editeur/models/editeur_regularisation.h"

#include "core/utils/json_reader.h"
#include "features/admin/editeur/models/editeur_json.h"

#include <cmath>

namespace tavik::editeur {

EditeurRegularisation EditeurRegularisation::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurRegularisation g;
    g.id = r.string("id");
    g.type = editeurEnumRequis<EditeurTypeRegularisation>(r, "type");
    g.codeLigneCa3 = r.string("code_ligne_ca3");
    g.numeroAffiche = r.string("numero_affiche");
    g.libelleLigne = r.string("libelle_ligne");
    g.montant = editeurMontantFromJson(r["montant"]);
    g.periodeRattrapageId = r.string("periode_rattrapage_id");
    g.periodeRattrapageLibelle = r.string("periode_rattrapage_libelle");
    g.cadreCorrespondanceObligatoire = r.boolean("cadre_correspondance_obligatoire");
    g.createdAt = r.dateTime("created_at");
    g.updatedAt = r.dateTime("updated_at");
    g.periodeOrigineId = r.optString("periode_origine_id");
    g.periodeOrigineLibelle = r.optString("periode_origine_libelle");
    g.achatId = r.optString("achat_id");
    g.dateExigibiliteOrigine = editeurDateNullableFromJson(r["date_exigibilite_origine"]);
    g.butoirRecuperation = editeurDateNullableFromJson(r["butoir_recuperation"]);
    g.natureErreur = r.optString("nature_erreur");
    g.texteCorrespondance = r.optString("texte_correspondance");
    g.fondementLegal = r.optString("fondement_legal");
    g.notes = r.optString("notes");
    g.baseHtOrigine = editeurMontantNullableFromJson(r["base_ht_origine"]);
    g.tauxOrigine = editeurMontantNullableFromJson(r["taux_origine"]);
    g.mecanismeOrigine = editeurEnumOptionnelOuRepli<EditeurMecanismeTva>(r, "mecanisme_origine",
                                                                          EditeurMecanismeTva::inconnu);
    g.natureOrigine = editeurEnumOptionnel<EditeurNatureAchat>(r, "nature_origine");
    g.coefficientDeductionOrigine = editeurMontantNullableFromJson(r["coefficient_deduction_origine"]);
    g.avertissements = r.listOrEmpty("avertissements", &EditeurAvertissement::fromJson);
    return g;
}

Json EditeurRegularisation::toJson() const {
    return Json::object({{"id", id},
                         {"type", editeurWire(type)},
                         {"code_ligne_ca3", codeLigneCa3},
                         {"numero_affiche", numeroAffiche},
                         {"libelle_ligne", libelleLigne},
                         {"montant", montant},
                         {"periode_rattrapage_id", periodeRattrapageId},
                         {"periode_rattrapage_libelle", periodeRattrapageLibelle},
                         {"cadre_correspondance_obligatoire", cadreCorrespondanceObligatoire},
                         {"created_at", createdAt},
                         {"updated_at", updatedAt},
                         {"periode_origine_id", periodeOrigineId},
                         {"periode_origine_libelle", periodeOrigineLibelle},
                         {"achat_id", achatId},
                         {"date_exigibilite_origine", editeurDateNullableToJson(dateExigibiliteOrigine)},
                         {"butoir_recuperation", editeurDateNullableToJson(butoirRecuperation)},
                         {"nature_erreur", natureErreur},
                         {"texte_correspondance", texteCorrespondance},
                         {"fondement_legal", fondementLegal},
                         {"notes", notes},
                         {"base_ht_origine", baseHtOrigine},
                         {"taux_origine", tauxOrigine},
                         {"mecanisme_origine", editeurWireOuNull(mecanismeOrigine)},
                         {"nature_origine", editeurWireOuNull(natureOrigine)},
                         {"coefficient_deduction_origine", coefficientDeductionOrigine},
                         {"avertissements", avertissements}});
}

EditeurRegularisationListe EditeurRegularisationListe::fromJson(JsonView json) {
    const JsonReader r(json);
    return {static_cast<qint64>(std::trunc(r.numberOr("total", 0))),
            r.listOrEmpty("regularisations", &EditeurRegularisation::fromJson),
            r.optString("texte_correspondance_periode")};
}

Json EditeurRegularisationListe::toJson() const {
    return Json::object({{"total", total},
                         {"regularisations", regularisations},
                         {"texte_correspondance_periode", texteCorrespondancePeriode}});
}

QList<EditeurTypeRegularisation> EditeurRegularisationCorrection::typesAdmis() const {
    return classification ? classification->typesAdmis() : QList<EditeurTypeRegularisation>{};
}

bool EditeurRegularisationCorrection::voiesNonRejouees() const {
    return !classification && classificationStatut == u"VOIES_PRESENTEES";
}

QString EditeurRegularisationCorrection::libelleTypeErreur() const {
    return classification ? classification->libelle : libelleTypeErreurCorrection(typeErreur);
}

Json EditeurRegularisationDemande::corps() const {
    Json body = Json::object({{Cles::type, editeurWire(type)},
                              {Cles::montant, montant},
                              {Cles::periodeRattrapageId, periodeRattrapageId}});
    if (periodeOrigineId) {
        body.set("periode_origine_id", *periodeOrigineId);
    }
    const auto nonBlanc = [](const std::optional<QString>& texte) {
        return texte && !texte->trimmed().isEmpty();
    };
    if (achatId) {
        body.set("achat_id", *achatId);
    }
    if (dateExigibiliteOrigine) {
        body.set("date_exigibilite_origine", editeurDateNullableToJson(dateExigibiliteOrigine));
    }
    // Sent as typed once something is left after trimming.
    if (nonBlanc(natureErreur)) {
        body.set(Cles::natureErreur, *natureErreur);
    }
    if (nonBlanc(notes)) {
        body.set(Cles::notes, *notes);
    }
    if (baseHtOrigine) {
        body.set(Cles::baseHtOrigine, *baseHtOrigine);
    }
    if (tauxOrigine) {
        body.set(Cles::tauxOrigine, *tauxOrigine);
    }
    if (mecanismeOrigine) {
        body.set(Cles::mecanismeOrigine, editeurWire(*mecanismeOrigine));
    }
    if (natureOrigine) {
        body.set("nature_origine", editeurWire(*natureOrigine));
    }
    if (coefficientDeductionOrigine) {
        body.set(Cles::coefficientDeductionOrigine, *coefficientDeductionOrigine);
    }
    if (correctionId) {
        body.set("correction_id", *correctionId);
    }
    return body;
}

}  // namespace tavik::editeur
