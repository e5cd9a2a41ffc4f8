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

// An IBAN or a BIC as typed, blanks removed and upper-cased.
QString ibanCompact(const QString& iban);
// Whether an IBAN (blanks ignored, any case) is valid: its country's length, its ISO 13616 check
// digits and, for a French account, its RIB key.
bool ibanValide(const QString& iban);
QJsonObject paiementAnswer(DemoBackend& backend, const QJsonObject& row);
// The purchase with its payments, amounts paid and remaining, documents and workflow status.
QJsonObject achatAnswer(DemoBackend& backend, const QJsonObject& row);
QJsonObject documentAnswer(DemoBackend& backend, const QJsonObject& row);
// The status of a received e-invoice as the inbox says it: "Enregistrée en achat" (ACHAT_CREE)
// only once the books hold its entry; until then, the step before it.
QString statutDeLaFacture(DemoBackend& backend, const QJsonObject& row);
QJsonObject einvoiceSummary(DemoBackend& backend, const QJsonObject& row);
QJsonObject einvoiceDetail(DemoBackend& backend, const QJsonObject& row);
// The bundle behind a purchase made from a received e-invoice.
QJsonObject pieceElectronique(DemoBackend& backend, const QJsonObject& achat, const QJsonObject& einvoice);
QJsonObject receptionAnswer(DemoBackend& backend, const QJsonObject& row);

// The rows the purchases area writes, built here so that its routes and the seed's past months
// write them alike; the caller stores them.
// The whole days from the local day of `dateHeure` (ISO text) to today; 0 for an unreadable date.
int joursAvantAujourdhui(DemoBackend& backend, const QString& dateHeure);
// Keeps a purchase's date of issue as the user gave it: its day counted back from today, as the
// seed's are, and its time of day, which the purchase then shows (a seed's purchase shows 10:00).
void noterDateAchat(DemoBackend& backend, QJsonObject& row, const QString& dateHeure);
// VAT lines as sent, each with its id under the purchase's and its order.
QJsonArray lignesTvaNumerotees(const QJsonArray& lignes, const QString& achatId);
// A new purchase (invoice or credit note, a draft) from the form's body: dated by the days before
// today, amounts to the cent, the supplier named as the directory names it, written now.
QJsonObject nouvelAchat(DemoBackend& backend, const QJsonObject& body, const QString& id);
// The purchase validated: it enters the books and is no longer new.
QJsonObject achatValide(DemoBackend& backend, QJsonObject row);
// A new payment of `achat` of `montant` euros by `moyen` in `statut`, with `champs` (its dates,
// reference, notes, who made it) added; its id is given when it is stored.
QJsonObject nouveauPaiement(const QJsonObject& achat, double montant, const QString& moyen,
                            const QString& statut, const QJsonObject& champs);

// The derivation the server applies: draft, paid, a payment in progress, partly paid, to pay.
QString statutWorkflow(const QString& statut, const QString& statutPaiement,
                       const QList<QJsonObject>& paiements);

}  // namespace tavik::demo::achats_rows
