/*
 * Builds payment records and scripts one GET route that filters a fixed list by the request's
 * statuses, so a test can describe every payment once and let each query pick its share.
 */
#include "support/achats/paiements_fixture.h"

namespace tavik::test {

QJsonObject paiementJson(const QString& id, const QString& statut, const QJsonObject& overrides) {
    QJsonObject p{{"id", QJsonValue(id)},
                  {"achat_id", QString(QStringLiteral("a-") + id)},
                  {"montant", "100.00"},
                  {"moyen_paiement", "VIREMENT"},
                  {"id_resto", "r1"},
                  {"created_at", "2026-12-01T10:00:00Z"},
                  {"updated_at", "2026-12-01T10:00:00Z"},
                  {"statut", statut},
                  {"achat_numero_facture", QString(QStringLiteral("F-") + id)},
                  {"fournisseur_id", QString(QStringLiteral("f-") + id)},
                  {"fournisseur_nom", QString(QStringLiteral("Fournisseur ") + id)},
                  {"fournisseur_iban_valide", true}};
    // Overrides go in last, so they replace defaults. The derived keys come from the id argument:
    // with "7", overriding "id" still leaves "a-7" and "F-7".
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        p.insert(it.key(), it.value());
    }
    return p;
}

void servePaiements(StandInBackend& backend, const QJsonArray& paiements) {
    backend.on("GET", QStringLiteral("/paiements-fournisseur/by-resto/r1"),
               [paiements](const RecordedRequest& r) {
                   const QStringList statuts = r.query.allQueryItemValues(QStringLiteral("statut"));
                   QJsonArray out;
                   for (const QJsonValue& p : paiements) {
                       // Repeated parameters widen the match: two statut items keep payments
                       // having either one. A payment without a statut reads as an empty string.
                       if (statuts.isEmpty() ||
                           statuts.contains(p.toObject().value(QLatin1String("statut")).toString())) {
                           out.append(p);
                       }
                   }
                   return StandInResponse::json(out);
               });
}

}  // namespace tavik::test
