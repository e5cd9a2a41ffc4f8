#pragma once

// Accounting export records as the server writes them, for the tests of the exports' client and
// page.

#include <QJsonObject>
#include <QString>

namespace tavik::test {

// A fiscal year "OUVERT" from `debut` to `fin` ("2025-01-01").
QJsonObject fecExerciceJson(const QString& id, const QString& debut, const QString& fin);
// A FEC summary of 12 entries and 2 048 bytes saved under `nomFichier`.
QJsonObject fecSummaryJson(const QString& nomFichier = QStringLiteral("812345678FEC20251231.txt"),
                           const QString& debut = QStringLiteral("2025-01-01"),
                           const QString& fin = QStringLiteral("2025-12-31"));
// The server's refusal {"detail": {"code", "message"}}.
QJsonObject exportErrorJson(const QString& code);

}  // namespace tavik::test
