#pragma once

// The purchases of the demo as the server answers them: dates counted back from today ("jours"
// in the seed), payment figures and workflow statuses computed from the payments, and the
// received e-invoices with the electronic pieces behind their purchases.

#include "backend/demo_backend.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace tavik::demo::achats_rows {

inline const QString kAchatsRows = QStringLiteral("achats");
inline const QString kPaiementsFournisseurRows = QStringLiteral("paiements_fournisseur");
inline const QString kDocumentsStockRows = QStringLiteral("documents_stock");
inline const QString kEinvoiceInboxRows = QStringLiteral("einvoice_inbox");
inline const QString kReceptionsRows = QStringLiteral("receptions");

// The rows of the page the query's "offset" and "limit" ask for (the limit kept within 1 to `maxLimit`).
QJsonArray pageDemandee(const DemoCall& call, const QList<QJsonObject>& rows, int maxLimit);

// An amount the seed or a write holds as text or as a number.
double montant(const QJsonValue& value);

// Local wall-clock text without an offset ("2026-12-14T10:00:00.000"), `jours` days before today.
QString jourLocal(DemoBackend& backend, int jours, int heure = 10);
// The instant `jours` days before 09:00 today, in UTC with "Z".
QString instantUtc(DemoBackend& backend, double jours);

// The ISO 13616 check of an IBAN (blanks ignored, any case).
bool ibanValide(const QString& iban);
QJsonObject paiementAnswer(DemoBackend& backend, const QJsonObject& row);
// The purchase with its payments, amounts paid and remaining, documents and workflow status.
QJsonObject achatAnswer(DemoBackend& backend, const QJsonObject& row);
QJsonObject documentAnswer(DemoBackend& backend, const QJsonObject& row);
QJsonObject einvoiceSummary(DemoBackend& backend, const QJsonObject& row);
QJsonObject einvoiceDetail(DemoBackend& backend, const QJsonObject& row);
// The bundle behind a purchase made from a received e-invoice.
QJsonObject pieceElectronique(DemoBackend& backend, const QJsonObject& achat, const QJsonObject& einvoice);
QJsonObject receptionAnswer(DemoBackend& backend, const QJsonObject& row);

// The derivation the server applies: draft, paid, a payment in progress, partly paid, to pay.
QString statutWorkflow(const QString& statut, const QString& statutPaiement,
                       const QList<QJsonObject>& paiements);

}  // namespace tavik::demo::achats_rows
