#include "features/staff/clients_pro/models/client_pro_overview.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::clients_pro {

ClientProOverviewStats ClientProOverviewStats::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .encoursTotalEur = r.number("encours_total_eur"),
        .encoursRetardEur = r.number("encours_retard_eur"),
        .nbFacturesImpayees = r.integer("nb_factures_impayees"),
        .nbFacturesEnRetard = r.integer("nb_factures_en_retard"),
        .caEmis12MoisEur = r.number("ca_emis_12_mois_eur"),
    };
}

Json ClientProOverviewStats::toJson() const {
    return Json::object({
        {"encours_total_eur", encoursTotalEur},
        {"encours_retard_eur", encoursRetardEur},
        {"nb_factures_impayees", nbFacturesImpayees},
        {"nb_factures_en_retard", nbFacturesEnRetard},
        {"ca_emis_12_mois_eur", caEmis12MoisEur},
    });
}

QString ClientProOverviewStats::toString() const {
    return recordText(u"ClientProOverviewStats", toJson(), {{"ca_emis_12_mois_eur", u"caEmis12MoisEur"}});
}

ClientProOverview ClientProOverview::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .idResto = r.string("id_resto"),
        .codeCourt = r.string("code_court"),
        .raisonSociale = r.string("raison_sociale"),
        .siret = r.optString("siret"),
        .siren = r.optString("siren"),
        .numeroTvaIntracommunautaire = r.optString("numero_tva_intracommunautaire"),
        .codeNaf = r.optString("code_naf"),
        .adresseLigne1 = r.string("adresse_ligne1"),
        .adresseLigne2 = r.optString("adresse_ligne2"),
        .codePostal = r.string("code_postal"),
        .ville = r.string("ville"),
        .pays = r.string("pays"),
        .facturationAdresseLigne1 = r.optString("facturation_adresse_ligne1"),
        .facturationAdresseLigne2 = r.optString("facturation_adresse_ligne2"),
        .facturationCodePostal = r.optString("facturation_code_postal"),
        .facturationVille = r.optString("facturation_ville"),
        .facturationPays = r.optString("facturation_pays"),
        .facturationEmail = r.optString("facturation_email"),
        .contactNom = r.optString("contact_nom"),
        .contactEmail = r.string("contact_email"),
        .contactTelephone = r.optString("contact_telephone"),
        .statut = r.enumValue("statut", kStatutClientProWire),
        .encoursMaxEur = r.optNumber("encours_max_eur"),
        .delaiPaiementJours = r.integer("delai_paiement_jours"),
        .frequenceFacturation = r.enumValue("frequence_facturation", kFrequenceFacturationWire),
        .jourFacturation = r.optInteger("jour_facturation"),
        .moyenPaiementPrefere = r.enumValue("moyen_paiement_prefere", kMoyenPaiementB2BPrefWire),
        .notesInternes = r.optString("notes_internes"),
        .stats = r.record("stats", &ClientProOverviewStats::fromJson),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
    };
}

Json ClientProOverview::toJson() const {
    return Json::object({
        {"id", id},
        {"id_resto", idResto},
        {"code_court", codeCourt},
        {"raison_sociale", raisonSociale},
        {"siret", siret},
        {"siren", siren},
        {"numero_tva_intracommunautaire", numeroTvaIntracommunautaire},
        {"code_naf", codeNaf},
        {"adresse_ligne1", adresseLigne1},
        {"adresse_ligne2", adresseLigne2},
        {"code_postal", codePostal},
        {"ville", ville},
        {"pays", pays},
        {"facturation_adresse_ligne1", facturationAdresseLigne1},
        {"facturation_adresse_ligne2", facturationAdresseLigne2},
        {"facturation_code_postal", facturationCodePostal},
        {"facturation_ville", facturationVille},
        {"facturation_pays", facturationPays},
        {"facturation_email", facturationEmail},
        {"contact_nom", contactNom},
        {"contact_email", contactEmail},
        {"contact_telephone", contactTelephone},
        {"statut", wireCode(statut)},
        {"encours_max_eur", encoursMaxEur},
        {"delai_paiement_jours", delaiPaiementJours},
        {"frequence_facturation", wireCode(frequenceFacturation)},
        {"jour_facturation", jourFacturation},
        {"moyen_paiement_prefere", wireCode(moyenPaiementPrefere)},
        {"notes_internes", notesInternes},
        {"stats", stats},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
    });
}

QString ClientProOverview::toString() const {
    return recordText(u"ClientProOverview", toJson());
}

size_t qHash(const ClientProOverviewStats& stats, size_t seed) {
    return recordHash(u"ClientProOverviewStats", stats.toJson(), seed);
}

size_t qHash(const ClientProOverview& overview, size_t seed) {
    return recordHash(u"ClientProOverview", overview.toJson(), seed);
}

}  // namespace tavik::clients_pro
