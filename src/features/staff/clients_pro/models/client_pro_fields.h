#pragma once

// The fields an account and its overview share (identity, address, billing address, contact,
// terms), read and written once for both records. Each record adds its own fields and keeps its
// own key order around them.

#include "core/utils/json.h"
#include "core/utils/json_reader.h"
#include "features/staff/clients_pro/models/enums/client_pro_enums.h"

namespace tavik::clients_pro {

template <class Record>
void readClientProFields(const JsonReader& r, Record& out) {
    out.id = r.string("id");
    out.idResto = r.string("id_resto");
    out.codeCourt = r.string("code_court");
    out.raisonSociale = r.string("raison_sociale");
    out.siret = r.optString("siret");
    out.siren = r.optString("siren");
    out.numeroTvaIntracommunautaire = r.optString("numero_tva_intracommunautaire");
    out.codeNaf = r.optString("code_naf");
    out.adresseLigne1 = r.string("adresse_ligne1");
    out.adresseLigne2 = r.optString("adresse_ligne2");
    out.codePostal = r.string("code_postal");
    out.ville = r.string("ville");
    out.pays = r.string("pays");
    out.facturationAdresseLigne1 = r.optString("facturation_adresse_ligne1");
    out.facturationAdresseLigne2 = r.optString("facturation_adresse_ligne2");
    out.facturationCodePostal = r.optString("facturation_code_postal");
    out.facturationVille = r.optString("facturation_ville");
    out.facturationPays = r.optString("facturation_pays");
    out.facturationEmail = r.optString("facturation_email");
    out.contactNom = r.optString("contact_nom");
    out.contactEmail = r.string("contact_email");
    out.contactTelephone = r.optString("contact_telephone");
    out.statut = r.enumValue("statut", kStatutClientProWire);
    out.encoursMaxEur = r.optNumber("encours_max_eur");
    out.frequenceFacturation = r.enumValue("frequence_facturation", kFrequenceFacturationWire);
    out.jourFacturation = r.optInteger("jour_facturation");
    out.delaiPaiementJours = r.integer("delai_paiement_jours");
    out.moyenPaiementPrefere = r.enumValue("moyen_paiement_prefere", kMoyenPaiementB2BPrefWire);
    out.notesInternes = r.optString("notes_internes");
    out.createdAt = r.dateTime("created_at");
    out.updatedAt = r.dateTime("updated_at");
}

// The identity and address keys, first in both records' JSON, in the server's order.
template <class Record>
Json clientProIdentityJson(const Record& c) {
    return Json::object({
        {"id", c.id},
        {"id_resto", c.idResto},
        {"code_court", c.codeCourt},
        {"raison_sociale", c.raisonSociale},
        {"siret", c.siret},
        {"siren", c.siren},
        {"numero_tva_intracommunautaire", c.numeroTvaIntracommunautaire},
        {"code_naf", c.codeNaf},
        {"adresse_ligne1", c.adresseLigne1},
        {"adresse_ligne2", c.adresseLigne2},
        {"code_postal", c.codePostal},
        {"ville", c.ville},
        {"pays", c.pays},
    });
}

// The billing address keys, in the server's order.
template <class Record>
void setClientProBillingJson(Json& json, const Record& c) {
    json.set("facturation_adresse_ligne1", c.facturationAdresseLigne1);
    json.set("facturation_adresse_ligne2", c.facturationAdresseLigne2);
    json.set("facturation_code_postal", c.facturationCodePostal);
    json.set("facturation_ville", c.facturationVille);
    json.set("facturation_pays", c.facturationPays);
    json.set("facturation_email", c.facturationEmail);
}

// The contact keys, in the server's order.
template <class Record>
void setClientProContactJson(Json& json, const Record& c) {
    json.set("contact_nom", c.contactNom);
    json.set("contact_email", c.contactEmail);
    json.set("contact_telephone", c.contactTelephone);
}

}  // namespace tavik::clients_pro
