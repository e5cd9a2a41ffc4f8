#pragma once

// The restaurant's VAT rates as "/tva/" sends them, for the product screens' tests.

#include <QJsonObject>
#include <QString>

namespace tavik::test {

// A rate `libelle` of `taux` percent, whose sales account line is `idLigneCompte` ("l-" and the
// rate's id when empty).
QJsonObject tvaRateJson(const QString& id, const QString& libelle, double taux,
                        const QString& idLigneCompte = {});

}  // namespace tavik::test
