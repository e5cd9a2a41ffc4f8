#pragma once

#include "backend/demo_backend.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavik::demo {

// What the bill and the table summary both read of a table's payments and of who took them.
namespace bill_rows {

inline const QString kLines = QStringLiteral("contenir");
inline const QString kOrders = QStringLiteral("commandes");
inline const QString kPayments = QStringLiteral("paiements");
inline const QString kSessions = QStringLiteral("payment_sessions");

// The lines a payment settled: its session's, else those the seed names.
QJsonArray paymentLineIds(DemoBackend& backend, const QJsonObject& paiement);

// "First Last" of a user of the seed; empty for an unknown id.
QString userNameOf(DemoBackend& backend, const QString& userId);

}  // namespace bill_rows

}  // namespace tavik::demo
