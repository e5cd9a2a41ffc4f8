#include "support/achats/bons_commande_fixture.h"

namespace tavik::test {

namespace {

QJsonObject merged(QJsonObject base, const QJsonObject& extra) {
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        base[it.key()] = it.value();
    }
    return base;
}

}  // namespace

QJsonObject bonCommandeJson(const QString& id, const QString& numero, const QString& statut,
                            const QJsonObject& extra, const QString& createdAt) {
    return merged(QJsonObject{{"id", id},
                              {"numero", numero},
                              {"statut", statut},
                              {"date_commande", createdAt},
                              {"id_resto", "r1"},
                              {"id_fournisseur", "f1"},
                              {"created_at", createdAt},
                              {"updated_at", createdAt},
                              {"fournisseur_nom", "Dupont"},
                              {"lignes", QJsonArray{}},
                              {"email_send_count", 0}},
                  extra);
}

QJsonObject ligneBonCommandeJson(const QString& itemId, const QString& libelle, double qte,
                                 const QJsonObject& extra) {
    return merged(QJsonObject{{"id", QString(QStringLiteral("l-") + itemId)},
                              {"inventory_item_id", itemId},
                              {"quantite_commandee", qte},
                              {"quantite_recue", 0},
                              {"created_at", "2026-12-10T09:00:00Z"},
                              {"updated_at", "2026-12-10T09:00:00Z"},
                              {"inventory_item_libelle", libelle},
                              {"inventory_item_unite", "kg"}},
                  extra);
}

QJsonObject articleStockJson(const QString& id, const QString& libelle, double stock,
                             const QJsonObject& extra) {
    return merged(QJsonObject{{"id", id},
                              {"libelle", libelle},
                              {"unite", "kg"},
                              {"quantite_stock", stock},
                              {"actif", true},
                              {"id_resto", "r1"},
                              {"created_at", "2026-01-01T09:00:00Z"},
                              {"updated_at", "2026-01-01T09:00:00Z"}},
                  extra);
}

QJsonObject receptionJson(const QString& id, const QString& numero, const QString& statut,
                          const QJsonObject& extra) {
    return merged(QJsonObject{{"id", id},
                              {"numero", numero},
                              {"date_reception", "2026-12-12T09:00:00Z"},
                              {"statut", statut},
                              {"id_resto", "r1"},
                              {"created_at", "2026-12-12T09:00:00Z"},
                              {"updated_at", "2026-12-12T09:00:00Z"},
                              {"total_ecart", 0},
                              {"total_reel_ht", 0},
                              {"nb_documents", 0},
                              {"lignes", QJsonArray{}}},
                  extra);
}

}  // namespace tavik::test
