#include "features/admin/editeur/models/editeur_parametres_fiscaux.h"

#include "features/admin/editeur/models/editeur_json.h"

#include "core/utils/json_reader.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

Json texteOuNullParametres(const std::optional<QString>& texte) {
    return texte ? Json(*texte) : Json();
}

Json instantOuNullParametres(const std::optional<QDateTime>& instant) {
    return instant ? Json(*instant) : Json();
}

}  // namespace

EditeurPeriodicite EditeurPeriodicite::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("id"), editeurEnumRequis<EditeurFrequenceTva>(r, "frequence"),
            editeurDateRequise(r, "date_effet"), r.optString("motif"), r.dateTime("created_at")};
}

Json EditeurPeriodicite::toJson() const {
    return Json::object({{"id", id},
                         {"frequence", editeurWire(frequence)},
                         {"date_effet", editeurDateNullableToJson(dateEffet)},
                         {"motif", texteOuNullParametres(motif)},
                         {"created_at", createdAt}});
}

bool EditeurParametresFiscaux::peutProposerEcheance() const {
    return departementServiceGestion && !departementServiceGestion->isEmpty() && formeJuridiqueDgfip &&
           !formeJuridiqueDgfip->isEmpty();
}

EditeurParametresFiscaux EditeurParametresFiscaux::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurParametresFiscaux p;
    p.estConfigure = r.boolean("est_configure");
    p.regime = editeurEnumRequisOuInconnu<EditeurRegimeTva>(r, "regime");
    p.optionDebitsVentes = r.boolean("option_debits_ventes");
    p.id = r.optString("id");
    p.tvaIntra = r.optString("tva_intra");
    p.siret = r.optString("siret");
    p.siren = r.optString("siren");
    p.departementServiceGestion = r.optString("departement_service_gestion");
    p.formeJuridiqueDgfip = r.optString("forme_juridique_dgfip");
    p.notes = r.optString("notes");
    p.periodicites = r.listOrEmpty("periodicites", &EditeurPeriodicite::fromJson);
    p.frequenceCourante = editeurEnumOptionnel<EditeurFrequenceTva>(r, "frequence_courante");
    p.createdAt = r.optDateTime("created_at");
    p.updatedAt = r.optDateTime("updated_at");
    return p;
}

Json EditeurParametresFiscaux::toJson() const {
    return Json::object({{"est_configure", estConfigure},
                         {"regime", editeurWire(regime)},
                         {"option_debits_ventes", optionDebitsVentes},
                         {"id", texteOuNullParametres(id)},
                         {"tva_intra", texteOuNullParametres(tvaIntra)},
                         {"siret", texteOuNullParametres(siret)},
                         {"siren", texteOuNullParametres(siren)},
                         {"departement_service_gestion", texteOuNullParametres(departementServiceGestion)},
                         {"forme_juridique_dgfip", texteOuNullParametres(formeJuridiqueDgfip)},
                         {"notes", texteOuNullParametres(notes)},
                         {"periodicites", periodicites},
                         {"frequence_courante", editeurWireOuNull(frequenceCourante)},
                         {"created_at", instantOuNullParametres(createdAt)},
                         {"updated_at", instantOuNullParametres(updatedAt)}});
}

EditeurSeuilAnnee EditeurSeuilAnnee::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurSeuilAnnee a;
    a.annee = static_cast<int>(r.integer("annee"));
    a.tvaBruteExigible = editeurMontantFromJson(r["tva_brute_exigible"]);
    a.tvaNetteDue = editeurMontantFromJson(r["tva_nette_due"]);
    a.nbPeriodesPrisesEnCompte = r.integer("nb_periodes_prises_en_compte");
    a.depasseSeuilBrute = r.boolean("depasse_seuil_brute");
    a.depasseSeuilNette = r.boolean("depasse_seuil_nette");
    return a;
}

Json EditeurSeuilAnnee::toJson() const {
    return Json::object({{"annee", annee},
                         {"tva_brute_exigible", tvaBruteExigible},
                         {"tva_nette_due", tvaNetteDue},
                         {"nb_periodes_prises_en_compte", nbPeriodesPrisesEnCompte},
                         {"depasse_seuil_brute", depasseSeuilBrute},
                         {"depasse_seuil_nette", depasseSeuilNette}});
}

EditeurSeuilPeriodicite EditeurSeuilPeriodicite::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurSeuilPeriodicite s;
    s.seuilEur = editeurMontantFromJson(r["seuil_eur"]);
    s.lectureRetenue = r.string("lecture_retenue");
    s.referenceLegale = r.string("reference_legale");
    s.frequenceCourante = editeurEnumOptionnel<EditeurFrequenceTva>(r, "frequence_courante");
    s.annees = r.listOrEmpty("annees", &EditeurSeuilAnnee::fromJson);
    s.avertissement = r.optString("avertissement");
    return s;
}

Json EditeurSeuilPeriodicite::toJson() const {
    return Json::object({{"seuil_eur", seuilEur},
                         {"lecture_retenue", lectureRetenue},
                         {"reference_legale", referenceLegale},
                         {"frequence_courante", editeurWireOuNull(frequenceCourante)},
                         {"annees", annees},
                         {"avertissement", texteOuNullParametres(avertissement)}});
}

const QList<std::pair<std::optional<QString>, QString>>& formesJuridiquesDgfip() {
    static const QList<std::pair<std::optional<QString>, QString>> formes{
        {std::nullopt, u"Non renseignée"_s},
        {u"ENTREPRISE_INDIVIDUELLE"_s, u"Entreprise individuelle"_s},
        {u"SOCIETE_HORS_SA"_s, u"Société autre qu’une société anonyme (SARL, SAS, SASU…)"_s},
        {u"SOCIETE_ANONYME"_s, u"Société anonyme"_s},
        {u"AUTRE"_s, u"Autre dossier"_s}};
    return formes;
}

}  // namespace tavik::editeur
