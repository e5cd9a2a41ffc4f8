#pragma once

// Sealed archives as the server writes them, for the tests of the archives area.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavik::test {

// A monthly archive of September 2026, sealed unless `statut` says otherwise; only a sealed one
// carries a file, a size and a fingerprint.
QJsonObject archiveJson(const QString& id, const QString& statut = QStringLiteral("GENEREE"),
                        const QString& type = QStringLiteral("MENSUELLE"),
                        const QString& label = QStringLiteral("2026-09"));
// `count` sealed archives "a1", "a2"… numbered from `first`.
QJsonArray archivesPageJson(int count, int first = 1);
// The answer of a verification.
QJsonObject archiveVerificationJson(const QString& archiveId, bool ok, const QString& reason);

}  // namespace tavik::test
