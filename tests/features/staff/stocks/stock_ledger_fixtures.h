#pragma once

// Sample answers of the stock ledger as the server writes them, for the tests of this folder.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavik::stocks::ledger_fixtures {

// Optional keys are written as null rather than left out, which keeps the object at the 20 keys
// the record test counts. The quantity after follows the argument, 10 + 12 = 22 by default, but
// the value stays at 10.8 (0.9 × 12) whatever quantity is passed.
inline QJsonObject movementJson(const QString& id, const QString& type = QStringLiteral("ENTREE"),
                                double quantite = 12, const QString& libelle = QStringLiteral("Farine T55")) {
    return QJsonObject{{"id", id},
                       {"type", type},
                       {"quantite", quantite},
                       {"quantite_avant", 10},
                       {"quantite_apres", 10 + quantite},
                       {"prix_unitaire", 0.9},
                       {"valeur_mouvement", 10.8},
                       {"container_type_id", QJsonValue::Null},
                       {"container_nom", QJsonValue::Null},
                       {"nb_conteneurs", QJsonValue::Null},
                       {"motif", QJsonValue::Null},
                       {"motif_detail", QJsonValue::Null},
                       {"reference_id", QJsonValue::Null},
                       {"reference_type", QJsonValue::Null},
                       {"inventory_item_id", "a1"},
                       {"inventory_item_libelle", libelle},
                       {"inventory_item_unite", "kg"},
                       {"id_resto", "r1"},
                       {"id_user", "u1"},
                       {"created_at", "2026-03-04T10:15:00.000Z"}};
}

// The total is independent of the rows given, so a page can announce more movements than it
// carries; the limit stays at 50.
inline QJsonObject movementsPageJson(const QJsonArray& items, int total, int offset = 0) {
    return QJsonObject{{"items", items}, {"total_count", total}, {"offset", offset}, {"limit", 50}};
}

// Amounts are decimal text, not numbers. The net adjustment agrees with its two parts: 1.75 of
// surplus less 10.00 of shortage gives -8.25.
inline QJsonObject statsJson(const QString& entrees = QStringLiteral("1500.00")) {
    return QJsonObject{{"id_resto", "r1"},
                       {"date_from", QJsonValue::Null},
                       {"date_to", QJsonValue::Null},
                       {"movement_type_filter", QJsonValue::Null},
                       {"nb_mouvements", 12},
                       {"entrees_eur", entrees},
                       {"sorties_eur", "820.40"},
                       {"pertes_eur", "35.10"},
                       {"retours_fournisseur_eur", "12.00"},
                       {"ajustements_net_eur", "-8.25"},
                       {"ajustements_manques_eur", "10.00"},
                       {"ajustements_surplus_eur", "1.75"}};
}

inline QJsonObject itemJson(const QString& id, const QString& libelle, double stock = 12,
                            const QString& unite = QStringLiteral("kg")) {
    return QJsonObject{{"id", id},
                       {"libelle", libelle},
                       {"unite", unite},
                       {"quantite_stock", stock},
                       {"actif", true},
                       {"id_resto", "r1"},
                       {"created_at", "2025-03-05T08:30:00Z"},
                       {"updated_at", "2025-03-06T09:00:00Z"}};
}

// The deficit is worked out from the arguments: a stock of 2 under a threshold of 5 gives 3. A
// stock above the threshold would give a negative one.
inline QJsonObject alertJson(const QString& id, const QString& libelle, double stock, double seuil) {
    return QJsonObject{{"id", id},
                       {"libelle", libelle},
                       {"unite", "kg"},
                       {"quantite_stock", stock},
                       {"seuil_reappro", seuil},
                       {"deficit", seuil - stock},
                       {"quantite_reappro", 10},
                       {"id_fournisseur_prefere", "f1"},
                       {"fournisseur_nom", "Metro"}};
}

inline QJsonObject orderJson(const QString& id, const QString& statut = QStringLiteral("BROUILLON")) {
    // The explicit `QString` matters when Qt's string builder is enabled: `+` then yields a helper
    // type that does not convert to a JSON value in one step.
    return QJsonObject{{"id", id},
                       {"numero", QString(QStringLiteral("BC-") + id)},
                       {"statut", statut},
                       {"date_commande", "2026-03-04T10:00:00Z"},
                       {"id_resto", "r1"},
                       {"id_fournisseur", "f1"},
                       {"created_at", "2026-03-04T10:00:00Z"},
                       {"updated_at", "2026-03-04T10:00:00Z"}};
}

// The document's statut and its payment state are separate arguments, since an invoice can be
// validated and still unpaid.
inline QJsonObject invoiceJson(const QString& id, const QString& statut, const QString& paiement,
                               const QString& ttc) {
    return QJsonObject{{"id", id},
                       {"montant_ttc", ttc},
                       {"date_heure", "2026-03-01T10:00:00Z"},
                       {"moyen_achat", "VIREMENT"},
                       {"type", "FACTURE"},
                       {"statut", statut},
                       {"statut_paiement", paiement},
                       {"id_resto", "r1"},
                       {"created_at", "2026-03-01T10:00:00Z"},
                       {"updated_at", "2026-03-01T10:00:00Z"}};
}

inline QJsonObject chartJson() {
    // One figure per label in each series. The fractions make rounding visible: the entries add up
    // to 1000.6 and the exits to 234.5.
    return QJsonObject{
        {"labels", QJsonArray{"01/03", "02/03"}},
        {"series", QJsonArray{QJsonObject{{"name", "Entrées"}, {"values", QJsonArray{1000.4, 0.2}}},
                              QJsonObject{{"name", "Sorties"}, {"values", QJsonArray{200, 34.5}}}}}};
}

}  // namespace tavik::stocks::ledger_fixtures
