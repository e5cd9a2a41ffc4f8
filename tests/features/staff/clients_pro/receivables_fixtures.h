/*
 * Each builder returns a complete JSON object whose defaults the record tests are expected to read
 * without error. A test passes in the few values it cares about, or takes the result as a base and
 * replaces one key to provoke a failure. The objects nest: unpaid invoices go into the array of a
 * balance line, and lines go into the array of an aged balance, whose counts partly follow the
 * array sizes. The builders share no state, so they can be called in any order.
 */
#pragma once

// Invoices, aged balances, reminders and e-invoice transmissions as the server sends them, for
// the tests of this folder.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavik::clients_pro::fixtures {

// Amounts are JSON numbers here, unlike the unpaid invoices and balances below, and the reader
// refuses text for them. The keys for type, reminders and line snapshot are left out on purpose,
// because a test checks what the record fills in for them.
inline QJsonObject factureB2BJson(const QString& id, const QString& statut = "EMISE") {
    return {{"id", id},
            {"numero_facture", QString("FAC-2026-" + id)},
            {"id_client_pro", "cp-1"},
            {"statut", statut},
            {"date_emission", "2026-03-01T09:00:00Z"},
            {"date_echeance", "2026-03-31T09:00:00Z"},
            {"date_payee", QJsonValue::Null},
            {"montant_ht", 100.0},
            {"montant_tva", 20.0},
            {"montant_ttc", 120.0},
            {"montant_paye", 0.0},
            {"montant_restant", 120.0},
            {"delai_paiement_jours", 30}};
}

// Amounts are text with two decimals. The days late and the bucket are fixed values that agree
// with each other (12 falls in 0_30), not computed from the dates.
inline QJsonObject factureImpayeeJson(const QString& id, bool relancesDesactivees = false) {
    return {{"id_facture", id},
            {"numero_facture", QString("FAC-" + id)},
            {"date_emission", "2026-02-01T09:00:00Z"},
            {"date_echeance", "2026-03-01T09:00:00Z"},
            {"montant_ttc", "120.00"},
            {"montant_paye", "0.00"},
            {"montant_restant", "120.00"},
            {"jours_retard", 12},
            {"tranche", "0_30"},
            {"statut", "EMISE"},
            {"relances_desactivees", relancesDesactivees}};
}

// Only the invoice count follows the arguments. The buckets stay at 100.00 and 20.00 whatever
// total is passed, so they need not add up to it.
inline QJsonObject balanceLigneJson(const QString& id, const QString& raisonSociale, const QString& totalDu,
                                    const QJsonArray& factures = {}) {
    return {{"id_client_pro", id},
            {"raison_sociale", raisonSociale},
            {"siret", "81234567800012"},
            {"email", QString("compta@" + id + ".fr")},
            {"total_du", totalDu},
            {"montant_non_echu", "100.00"},
            {"montant_0_30", "20.00"},
            {"montant_31_60", "0.00"},
            {"montant_61_90", "0.00"},
            {"montant_90_plus", "0"},
            {"nb_factures_impayees", factures.size()},
            {"facture_la_plus_ancienne_jours", 12},
            {"factures", factures}};
}

// The five buckets add up to the global total: 100 + 200 + 300 + 400 + 234.56 = 1234.56. The
// client count follows the array, while the invoice count stays 3 even for an empty one.
inline QJsonObject balanceAgeeJson(const QJsonArray& lignes) {
    return {{"id_resto", "r1"},
            {"calculee_at", "2026-03-12T08:30:00Z"},
            {"total_du_global", "1234.56"},
            {"total_non_echu", "100.00"},
            {"total_0_30", "200.00"},
            {"total_31_60", "300.00"},
            {"total_61_90", "400.00"},
            {"total_90_plus", "234.56"},
            {"nb_clients_pro_debiteurs", lignes.size()},
            {"nb_factures_impayees_total", 3},
            {"lignes", lignes}};
}

// The error is a QJsonValue so that a caller can pass either null or a text.
inline QJsonObject relanceFactureJson(const QString& id, const QString& niveau = "RELANCE_AMIABLE",
                                      const QString& statutEnvoi = "ENVOYEE",
                                      const QJsonValue& erreur = QJsonValue::Null) {
    return {{"id", id},
            {"id_facture_b2b", "f1"},
            {"id_resto", "r1"},
            {"niveau", niveau},
            {"envoyee_at", "2026-03-10T08:00:00Z"},
            {"declenchee_par", "AUTO"},
            {"destinataire_email", "compta@atelier.fr"},
            {"objet", "Rappel"},
            {"statut_envoi", statutEnvoi},
            {"declenchee_par_user_id", QJsonValue::Null},
            {"erreur_message", erreur}};
}

// Holds 17 keys, the number a test expects to find again after writing, so a key added here
// affects that count. One template body is null to exercise the optional case.
inline QJsonObject relancesConfigJson(bool fermeActive = true, qint64 delaiFerme = 21) {
    return {{"id", "cfg-1"},
            {"id_resto", "r1"},
            {"relances_actives", true},
            {"delai_relance_amiable_jours", 7},
            {"delai_relance_ferme_jours", delaiFerme},
            {"delai_mise_en_demeure_jours", 30},
            {"amiable_active", true},
            {"ferme_active", fermeActive},
            {"mise_en_demeure_active", true},
            {"template_amiable_objet", "Rappel facture {numero_facture}"},
            {"template_amiable_corps", "Bonjour"},
            {"template_ferme_objet", "Relance"},
            {"template_ferme_corps", "Bonjour"},
            {"template_mise_en_demeure_objet", "Mise en demeure"},
            {"template_mise_en_demeure_corps", QJsonValue::Null},
            {"created_at", "2026-01-01T00:00:00Z"},
            {"updated_at", "2026-03-01T00:00:00Z"}};
}

// Leaves out optional keys such as sha256, which the record nevertheless writes back as null.
inline QJsonObject emissionJson(const QString& id, const QString& statut = "SOUMISE",
                                const QJsonValue& lifecycle = QJsonValue::Null) {
    return {{"id", id},
            {"id_facture_b2b", QString("f-" + id)},
            {"id_resto", "r1"},
            {"provider", "SUPER_PDP"},
            {"statut", statut},
            {"created_at", "2026-03-01T09:00:00Z"},
            {"updated_at", "2026-03-01T09:05:00Z"},
            {"numero_facture", QString("FAC-" + id)},
            {"lifecycle_status", lifecycle},
            {"submitted_at", "2026-03-01T09:01:00Z"},
            {"error_count", 0}};
}

}  // namespace tavik::clients_pro::fixtures
