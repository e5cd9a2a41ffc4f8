#pragma once

// Account and consumer objects as the server sends them, for the tests of this folder.

#include <QJsonObject>
#include <QString>

namespace tavik::clients_pro::fixtures {

// Some values follow from the id: cp-2 gives the short code CP-2 and the account line lc-cp-2. The
// SIRET is the same for each account built here.
inline QJsonObject clientProJson(const QString& id, const QString& raisonSociale,
                                 const QString& statut = "ACTIF") {
    return {{"id", id},
            {"id_resto", "r1"},
            {"code_court", id.toUpper()},
            {"raison_sociale", raisonSociale},
            {"siret", "81234567800012"},
            {"siren", QJsonValue::Null},
            {"numero_tva_intracommunautaire", QJsonValue::Null},
            {"code_naf", QJsonValue::Null},
            {"adresse_ligne1", "14 rue Montorgueil"},
            {"adresse_ligne2", QJsonValue::Null},
            {"code_postal", "75002"},
            {"ville", "Paris"},
            {"pays", "FR"},
            {"contact_nom", "Claire Fontaine"},
            {"contact_email", QString("compta@" + id + ".fr")},
            {"contact_telephone", "01 42 33 18 90"},
            {"facturation_adresse_ligne1", QJsonValue::Null},
            {"facturation_adresse_ligne2", QJsonValue::Null},
            {"facturation_code_postal", QJsonValue::Null},
            {"facturation_ville", QJsonValue::Null},
            {"facturation_pays", QJsonValue::Null},
            {"facturation_email", QJsonValue::Null},
            {"statut", statut},
            {"encours_max_eur", 5000},
            {"frequence_facturation", "MENSUELLE"},
            {"jour_facturation", 15},
            {"delai_paiement_jours", 30},
            {"moyen_paiement_prefere", "VIREMENT"},
            {"id_ligne_compte_411", QString("lc-" + id)},
            {"notes_internes", QJsonValue::Null},
            {"created_at", "2026-03-02T10:00:00Z"},
            {"updated_at", "2026-11-20T09:30:00Z"}};
}

// prenom is a JSON value rather than a text, so that a caller can pass null for a consumer without
// a first name.
inline QJsonObject consommateurJson(const QString& id, const QString& idClientPro, const QString& nom,
                                    const QJsonValue& prenom, bool actif = true) {
    return {{"id", id},
            {"id_client_pro", idClientPro},
            {"nom", nom},
            {"prenom", prenom},
            {"email", QJsonValue::Null},
            {"telephone", QJsonValue::Null},
            {"actif", actif},
            {"created_at", "2026-03-02T10:05:00Z"},
            {"updated_at", "2026-03-02T10:05:00Z"}};
}

}  // namespace tavik::clients_pro::fixtures
