#pragma once

#include "backend/demo_backend.h"
#include "backend/demo_reply.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavik::demo {

// The professional customers' rows, shared by their routes and by the payments charged to an
// account ("COMPTE_PRO"), which add an uninvoiced line to it.
namespace clients_pro_rows {

inline const QString kClients = QStringLiteral("clients_pro");
inline const QString kConsommateurs = QStringLiteral("consommateurs_pro");
inline const QString kLignesEncours = QStringLiteral("lignes_encours_clients_pro");
// The sales invoices of the accounts (their own area reads and writes them).
inline const QString kFacturesB2B = QStringLiteral("factures_b2b");

// Turns the receivables seed's relative dates ("@date_emission": 20 days ago) into ISO dates, once;
// every route that reads invoices, payments, reminders, transmissions or credit notes calls it first.
void prepareReceivableRows(DemoBackend& backend);

// Why a payment on account cannot start: no account or consumer named, an account of another
// restaurant or a consumer of another account, a blocked or closed account. Nothing when the
// payment is not on account or may go ahead.
std::optional<local_http::HttpAnswer> refuseAccountCharge(DemoBackend& backend, const DemoCall& call,
                                                          const QJsonObject& sessionBody);

// Adds the paid amount to the account of a session on account, as one uninvoiced line.
void chargeAccount(DemoBackend& backend, const QJsonObject& session, const QJsonObject& paiement);

// What is still due on a business invoice, in cents: what a payment received may settle.
std::optional<qint64> restantDu(const DemoStore& store, const QJsonObject& facture);
// What a credit note may still take off a business invoice, in cents.
std::optional<qint64> restantAvoirable(const DemoStore& store, const QJsonObject& facture);

}  // namespace clients_pro_rows

}  // namespace tavik::demo
