/*
 * Builds one VAT rate record with fixed timestamps; without an account line it derives one from
 * the id ("t1" gives "l-t1"), so rates with different ids get different lines.
 */
#include "support/catalogue/tva_rates_fixture.h"

namespace tavik::test {

QJsonObject tvaRateJson(const QString& id, const QString& libelle, double taux,
                        const QString& idLigneCompte) {
    return {{"id", id},
            {"created_at", "2025-01-01T00:00:00Z"},
            {"updated_at", "2025-01-01T00:00:00Z"},
            {"taux", taux},
            {"libelle", libelle},
            {"id_ligne_compte", idLigneCompte.isEmpty() ? QStringLiteral("l-") + id : idLigneCompte}};
}

}  // namespace tavik::test
