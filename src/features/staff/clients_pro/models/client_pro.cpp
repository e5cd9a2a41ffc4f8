#include "features/staff/clients_pro/models/client_pro.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::clients_pro {

ClientPro ClientPro::fromJson(JsonView json) {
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
        .contactNom = r.optString("contact_nom"),
        .contactEmail = r.string("contact_email"),
        .contactTelephone = r.optString("contact_telephone"),
        .facturationAdresseLigne1 = r.optString("facturation_adresse_ligne1"),
        .facturationAdresseLigne2 = r.optString("facturation_adresse_ligne2"),
        .facturationCodePostal = r.optString("facturation_code_postal"),
        .facturationVille = r.optString("facturation_ville"),
        .facturationPays = r.optString("facturation_pays"),
        .facturationEmail = r.optString("facturation_email"),
        .statut = r.enumValue("statut", kStatutClientProWire),
        .encoursMaxEur = r.optNumber("encours_max_eur"),
        .frequenceFacturation = r.enumValue("frequence_facturation", kFrequenceFacturationWire),
        .jourFacturation = r.optInteger("jour_facturation"),
        .delaiPaiementJours = r.integer("delai_paiement_jours"),
        .moyenPaiementPrefere = r.enumValue("moyen_paiement_prefere", kMoyenPaiementB2BPrefWire),
        .idLigneCompte411 = r.string("id_ligne_compte_411"),
        .notesInternes = r.optString("notes_internes"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
    };
}

Json ClientPro::toJson() const {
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
        {"contact_nom", contactNom},
        {"contact_email", contactEmail},
        {"contact_telephone", contactTelephone},
        {"facturation_adresse_ligne1", facturationAdresseLigne1},
        {"facturation_adresse_ligne2", facturationAdresseLigne2},
        {"facturation_code_postal", facturationCodePostal},
        {"facturation_ville", facturationVille},
        {"facturation_pays", facturationPays},
        {"facturation_email", facturationEmail},
        {"statut", wireCode(statut)},
        {"encours_max_eur", encoursMaxEur},
        {"frequence_facturation", wireCode(frequenceFacturation)},
        {"jour_facturation", jourFacturation},
        {"delai_paiement_jours", delaiPaiementJours},
        {"moyen_paiement_prefere", wireCode(moyenPaiementPrefere)},
        {"id_ligne_compte_411", idLigneCompte411},
        {"notes_internes", notesInternes},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
    });
}

QString ClientPro::toString() const {
    return recordText(u"ClientPro", toJson(), {{"id_ligne_compte_411", u"idLigneCompte411"}});
}

size_t qHash(const ClientPro& client, size_t seed) {
    return recordHash(u"ClientPro", client.toJson(), seed);
}

}  // namespace tavik::clients_pro
