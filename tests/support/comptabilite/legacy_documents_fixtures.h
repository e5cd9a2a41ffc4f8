#pragma once

// Vault documents, figures and terms as the server writes them, for the tests of the vault's
// records, client, page and sheets.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavik::test {

// A document with every key present: a PDF "FEC 2019" by default.
QJsonObject legacyDocumentJson(const QString& id, const QString& titre = QStringLiteral("FEC 2019"),
                               const QString& type = QStringLiteral("FEC"),
                               const QString& mime = QStringLiteral("application/pdf"));
// A list answer of these documents, with `total` matching on the server (their count when 0).
QJsonObject legacyListJson(const QJsonArray& items, int total = 0);
// The figures: 120 documents, 12 345 678 bytes, January 2019 to December 2021.
QJsonObject legacyStatsJson();
QJsonObject legacyDisclaimerJson(bool accepted);
// The server's refusal with `code`.
QJsonObject legacyErrorJson(const QString& code);

}  // namespace tavik::test
