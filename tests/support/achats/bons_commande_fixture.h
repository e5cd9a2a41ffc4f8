#pragma once

// Purchase orders, their lines, receptions and stock articles as the server sends them, for the
// order screens' tests.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavik::test {

// An order of restaurant "r1" for supplier "f1" ("Dupont"), created and ordered at `createdAt`;
// `extra` replaces or adds keys.
QJsonObject bonCommandeJson(const QString& id, const QString& numero, const QString& statut,
                            const QJsonObject& extra = {},
                            const QString& createdAt = QStringLiteral("2026-12-10T09:00:00Z"));
// A line of `qte` `unite` of article `itemId`; `extra` replaces or adds keys.
QJsonObject ligneBonCommandeJson(const QString& itemId, const QString& libelle, double qte,
                                 const QJsonObject& extra = {});
// A stock article of restaurant "r1".
QJsonObject articleStockJson(const QString& id, const QString& libelle, double stock,
                             const QJsonObject& extra = {});
// A reception of an order; `extra` replaces or adds keys.
QJsonObject receptionJson(const QString& id, const QString& numero, const QString& statut,
                          const QJsonObject& extra = {});

}  // namespace tavik::test
