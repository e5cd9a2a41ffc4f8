#pragma once

// VAT history records as the server writes them, for the tests of its grouping and page.

#include <QJsonObject>
#include <QString>

namespace tavik::test {

// A VAT document of the vault: `type` "CA3_RECAPITULATIF"..., period bounds ("2025-03-01", or
// empty for none) and its upload time.
QJsonObject tvaDocumentJson(const QString& id, const QString& type, const QString& debut, const QString& fin,
                            const QString& uploadedAt = QStringLiteral("2025-04-12T09:00:00Z"));
// One filed return of the list.
QJsonObject ca3DeclarationItemJson(const QString& id, const QString& periode,
                                   const QString& finalizedAt = QStringLiteral("2025-04-18T08:30:00Z"));
// One filed return with its snapshot: VAT collected `collectee`, deductible, due and credit.
QJsonObject ca3DeclarationDetailJson(const QString& id, const QString& periode, const QString& collectee,
                                     const QString& deductible, const QString& due, const QString& credit);

}  // namespace tavik::test
