#include "features/admin/editeur/models/editeur_periode_tva.h"

#include "core/utils/json_reader.h"
#include "features/admin/editeur/models/editeur_json.h"

namespace tavik::editeur {

EditeurEcheanceProposition EditeurEcheanceProposition::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.boolean("disponible"),
            editeurDateOptionnelle(r, "date_proposee"),
            r.optString("justification_fr"),
            r.optString("reference_legale"),
            r.optString("motif_indisponibilite"),
            r.optInteger("ecart_avec_valeur_stockee_jours")};
}

Json EditeurEcheanceProposition::toJson() const {
    return Json::object({{"disponible", disponible},
                         {"date_proposee", editeurDateNullableToJson(dateProposee)},
                         {"justification_fr", justificationFr},
                         {"reference_legale", referenceLegale},
                         {"motif_indisponibilite", motifIndisponibilite},
                         {"ecart_avec_valeur_stockee_jours", ecartAvecValeurStockeeJours}});
}

EditeurJalonAlerte EditeurJalonAlerte::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("code"), editeurDateRequise(r, "date_jalon"), r.string("libelle"), r.string("message"),
            r.boolean("atteint")};
}

Json EditeurJalonAlerte::toJson() const {
    return Json::object({{"code", code},
                         {"date_jalon", editeurDateNullableToJson(dateJalon)},
                         {"libelle", libelle},
                         {"message", message},
                         {"atteint", atteint}});
}

EditeurPeriodeTva EditeurPeriodeTva::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurPeriodeTva p;
    p.id = r.string("id");
    p.frequence = editeurEnumRequis<EditeurFrequenceTva>(r, "frequence");
    p.dateDebut = editeurDateRequise(r, "date_debut");
    p.dateFin = editeurDateRequise(r, "date_fin");
    p.libelle = r.string("libelle");
    p.estPartielle = r.boolean("est_partielle");
    p.dateLimiteDepot = editeurDateRequise(r, "date_limite_depot");
    p.deadlineSource = editeurEnumRequis<EditeurDeadlineSource>(r, "deadline_source");
    p.statut = editeurEnumRequis<EditeurStatutPeriodeTva>(r, "statut");
    p.createdAt = r.dateTime("created_at");
    p.updatedAt = r.dateTime("updated_at");
    p.annee = r.integer("annee");
    p.echeanceConfirmee = r.boolean("echeance_confirmee");
    p.echeanceProposee = r.record("echeance_proposee", &EditeurEcheanceProposition::fromJson);
    p.estFigee = r.boolean("est_figee");
    p.deadlineJustification = r.optString("deadline_justification");
    p.deadlineConfirmeeAt = r.optDateTime("deadline_confirmee_at");
    p.preparedAt = r.optDateTime("prepared_at");
    p.filedAt = r.optDateTime("filed_at");
    p.lockedAt = r.optDateTime("locked_at");
    p.hashSnapshot = r.optString("hash_snapshot");
    p.hashPrev = r.optString("hash_prev");
    p.versionMoteur = r.optString("version_moteur");
    p.notes = r.optString("notes");
    p.alertes = r.listOrEmpty("alertes", &EditeurJalonAlerte::fromJson);
    p.transitionsPossibles = r.stringListOrEmpty("transitions_possibles");
    p.nbDocuments = r.integerOr("nb_documents", 0);
    p.documentsManquants = editeurEnumListe<EditeurDocumentFiscalType>(r, "documents_manquants");
    p.nbCorrectionsEnAttente = r.integerOr("nb_corrections_en_attente", 0);
    p.avertissementsCorrections =
        r.listOrEmpty("avertissements_corrections", &EditeurAvertissementCa3::fromJson);
    return p;
}

Json EditeurPeriodeTva::toJson() const {
    Json documents = Json::array();
    for (EditeurDocumentFiscalType t : documentsManquants) {
        documents.append(editeurWire(t));
    }
    return Json::object({{"id", id},
                         {"frequence", editeurWire(frequence)},
                         {"date_debut", editeurDateNullableToJson(dateDebut)},
                         {"date_fin", editeurDateNullableToJson(dateFin)},
                         {"libelle", libelle},
                         {"est_partielle", estPartielle},
                         {"date_limite_depot", editeurDateNullableToJson(dateLimiteDepot)},
                         {"deadline_source", editeurWire(deadlineSource)},
                         {"statut", editeurWire(statut)},
                         {"created_at", createdAt},
                         {"updated_at", updatedAt},
                         {"annee", annee},
                         {"echeance_confirmee", echeanceConfirmee},
                         {"echeance_proposee", echeanceProposee},
                         {"est_figee", estFigee},
                         {"deadline_justification", deadlineJustification},
                         {"deadline_confirmee_at", deadlineConfirmeeAt},
                         {"prepared_at", preparedAt},
                         {"filed_at", filedAt},
                         {"locked_at", lockedAt},
                         {"hash_snapshot", hashSnapshot},
                         {"hash_prev", hashPrev},
                         {"version_moteur", versionMoteur},
                         {"notes", notes},
                         {"alertes", alertes},
                         {"transitions_possibles", transitionsPossibles},
                         {"nb_documents", nbDocuments},
                         {"documents_manquants", std::move(documents)},
                         {"nb_corrections_en_attente", nbCorrectionsEnAttente},
                         {"avertissements_corrections", avertissementsCorrections}});
}

EditeurPeriodeTvaListe EditeurPeriodeTvaListe::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.integerOr("total", 0), r.listOrEmpty("periodes", &EditeurPeriodeTva::fromJson)};
}

Json EditeurPeriodeTvaListe::toJson() const {
    return Json::object({{"total", total}, {"periodes", periodes}});
}

}  // namespace tavik::editeur
