#pragma once

// Sample answers of the sales records as the server writes them, for the tests of this folder.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavik::ventes::fixtures {

inline QJsonObject remboursementJson(const QString& id, const QString& numero = QStringLiteral("REMB-1")) {
    return QJsonObject{
        {"id", id},
        {"id_resto", "r1"},
        {"id_ticket_addition", "ta1"},
        {"numero_remboursement", numero},
        {"date_heure", "2026-01-10T12:00:00Z"},
        {"moyen_remboursement", "CB"},
        {"motif", "Plat froid"},
        {"type_remboursement", "partiel"},
        {"total_ttc", "12.60"},
        {"total_ht", "10.50"},
        {"total_tva", "2.10"},
        {"tva_summary",
         QJsonArray{QJsonObject{
             {"taux", "20.00"}, {"base_ht", "10.50"}, {"montant_tva", "2.10"}, {"montant_ttc", "12.60"}}}},
        {"items", QJsonArray{QJsonObject{{"ticket_ligne_id", "l1"},
                                         {"id_contenir", "c1"},
                                         {"libelle", "Burger"},
                                         {"tva_taux", "10.00"},
                                         {"quantite_remb", "1"},
                                         {"pu_ttc", "12.60"},
                                         {"total_ttc", "12.60"},
                                         {"total_ht", "10.50"},
                                         {"total_tva", "2.10"}}}},
        {"signature", "sig"},
        {"hash_prev_remboursement", "prev"},
    };
}

// `total` is independent of the number of rows, as on a server that returns one page of a longer
// list: one row with a total of 3 is a valid page. The limit is fixed at 50, the value the client
// sends in its searches.
inline QJsonObject pageJson(const QJsonArray& items, int total, int offset = 0) {
    return QJsonObject{{"items", items}, {"total_count", total}, {"offset", offset}, {"limit", 50}};
}

// A discount given as a rate: `taux` is filled and `montant` is present but null. Tests that need
// an absent key, rather than a null one, remove it from the returned object.
inline QJsonObject remiseJson(const QString& id, const QString& status = QStringLiteral("NON_UTILISEE")) {
    return QJsonObject{
        {"id", id},
        {"id_commande", "cmd1"},
        {"libelle", "Geste commercial"},
        {"source", "MANUELLE"},
        {"scope", "COMMANDE"},
        {"taux", "10.00"},
        {"montant", QJsonValue::Null},
        {"appliquee_at", "2026-01-10T21:40:00Z"},
        {"id_user", "u1"},
        {"user_name", "Chef de rang"},
        {"motif", "Attente"},
        {"usage_status", status},
        {"numero_commande", "CMD-0042"},
    };
}

inline QJsonObject remisesPageJson(const QJsonArray& items, int total, int offset = 0) {
    // A modifiable copy of the common page, so that a key added to `pageJson` reaches the discount
    // pages as well.
    QJsonObject page = pageJson(items, total, offset);
    // With a total of 3 the counts are 3 under `TOUS`, then 1, 2 and 0 for the separate statuses,
    // which add up to 3. The equality test in the records file writes these same numbers out by
    // hand, so a change here has to be made there too.
    page["counts_par_statut"] = QJsonObject{
        {"TOUS", total}, {"UTILISEE", 1}, {"NON_UTILISEE", total - 1}, {"PARTIELLEMENT_UTILISEE", 0}};
    return page;
}

// Totals are JSON numbers here (44.09 + 4.41 = 48.5), and the same total written as text makes the
// read fail. The counter flag, total discount, print count and invoice number are left out so that
// their defaults can be checked.
inline QJsonObject ticketAdditionJson(const QString& id, const QString& numero = QStringLiteral("TA-00042")) {
    return QJsonObject{
        {"id", id},
        {"numero_ticket_addition", numero},
        {"numero_commande", "CMD-00099"},
        {"date_edition", "2026-01-02T21:30:00Z"},
        {"moyen_paiement", "CB"},
        {"total_ttc", 48.5},
        {"total_ht", 44.09},
        {"total_tva", 4.41},
        {"table_numero", "5"},
        {"has_remise", false},
    };
}

// The figures agree with one another: 529.09 + 52.91 = 582, 582 / 12 tickets = 48.5 on average,
// and 3 at the counter + 9 at tables = 12. The one payment mode has neither label nor percentage,
// which the records test relies on to see their defaults.
inline QJsonObject statsJson() {
    return QJsonObject{{"id_resto", "r1"},
                       {"total_count", 12.0},
                       {"total_ca_ttc", 582.0},
                       {"total_ca_ht", 529.09},
                       {"total_tva", 52.91},
                       {"panier_moyen", 48.5},
                       {"repartition_moyens_paiement",
                        QJsonArray{QJsonObject{{"type", "CB"}, {"nb", 10}, {"montant", "485.00"}}}},
                       {"nb_avec_remise", 2},
                       {"nb_b2b", 0},
                       {"nb_comptoir", 3},
                       {"nb_table", 9}};
}

// One row of the Z ticket list, a shorter shape than the full ticket below. `date` is written
// exactly as passed and is required by the reader. The operator and device have defaults, so only
// tests that care about them need to pass them.
inline QJsonObject ticketZListJson(const QString& id, const QString& numero, const QString& date,
                                   const QString& operateur = QStringLiteral("Alice Martin"),
                                   const QString& device = QStringLiteral("Caisse principale")) {
    return QJsonObject{{"id", id},
                       {"numero_ticket_z", numero},
                       {"date", date},
                       {"plage_horaire", "08h00 - 22h30"},
                       {"total_ttc", "1234.56"},
                       {"ecart_especes", "0.00"},
                       {"operateur_nom", operateur},
                       {"device_name", device}};
}

// A Z ticket with only its required keys.
inline QJsonObject ticketZJson(const QString& id) {
    // The amounts tie up: 1100.00 + 134.50 = 1234.50, the three VAT amounts 1.00 + 100.00 + 33.50
    // = 134.50, and the two modes 900.00 + 334.50 = 1234.50 over 30 + 10 = 40 tickets. 900.00 of
    // 1234.50 is 72.9 %. Adding an optional key here would defeat the checks on defaults, and the
    // order test needs at least two different payment modes.
    return QJsonObject{
        {"id", id},
        {"id_resto", "r1"},
        {"numero_ticket_z", "Z-2026-0007"},
        {"date_debut", "2026-01-09T08:00:00Z"},
        {"date_fin", "2026-01-09T22:40:00Z"},
        {"resto_nom", "Le Bistrot"},
        {"total_ttc", "1234.50"},
        {"total_ht", "1100.00"},
        {"total_tva", "134.50"},
        {"total_tva_5_5", "1.00"},
        {"total_tva_10", "100.00"},
        {"total_tva_20", "33.50"},
        {"nb_remises", 2},
        {"total_remises", "8.00"},
        {"nb_recus", 3.0},
        {"nb_factures", 1},
        {"nb_ticket_addition", 40},
        {"nb_remboursements", 1},
        {"montant_remboursements", "12.60"},
        {"ventes_par_mode_paiement", QJsonArray{QJsonObject{{"type", "CB"},
                                                            {"label", "Carte bancaire"},
                                                            {"nb", 30},
                                                            {"montant", "900.00"},
                                                            {"pct", "72.9"}},
                                                QJsonObject{{"type", "ESPECES"},
                                                            {"label", "Espèces"},
                                                            {"nb", 10},
                                                            {"montant", "334.50"},
                                                            {"pct", "27.1"}}}},
        {"signature", "a3f5c2"},
        {"hash_prev_ticket_z", "77b0e1"},
    };
}

// `sens` is not derived from `type`, so the caller must pass a pair that makes sense, such as
// `SORTIE` with `OUT`. The amount is a JSON number and is written with the sign it is given. One
// date serves for both the movement and its creation.
inline QJsonObject mouvementJson(const QString& id, const QString& type, double montant, const QString& sens,
                                 const QString& date = QStringLiteral("2026-01-09T12:00:00Z")) {
    return QJsonObject{{"id", id},
                       {"id_session_caisse", "s1"},
                       {"id_resto", "r1"},
                       {"type", type},
                       {"montant", montant},
                       {"sens", sens},
                       {"motif", QJsonValue::Null},
                       {"date_heure", date},
                       {"signature", "sig"},
                       {"hash_prev_mouvement", "prev"},
                       {"created_at", date}};
}

// The closing time and Z ticket id are QJsonValue so that a caller can pass null as well as text.
// The status does not drive them: a session meant to be open needs its own status and a null
// `fermeeAt`, or it keeps the default closing time.
inline QJsonObject sessionJson(const QString& id, const QString& statut = QStringLiteral("CLOTUREE"),
                               const QJsonValue& fermeeAt = QStringLiteral("2026-01-09T22:40:00Z"),
                               const QJsonValue& idTicketZ = QJsonValue::Null) {
    return QJsonObject{{"id", id},
                       {"id_resto", "r1"},
                       {"id_device", "d1"},
                       {"id_user_ouverture", "u1"},
                       {"user_ouverture_prenom", "Alice"},
                       {"user_ouverture_nom", "Martin"},
                       {"statut", statut},
                       {"ouverte_at", "2026-01-09T08:00:00Z"},
                       {"fermee_at", fermeeAt},
                       {"fond_ouverture", 150.0},
                       {"device_name", "Caisse principale"},
                       {"id_ticket_z", idTicketZ}};
}

}  // namespace tavik::ventes::fixtures
