#pragma once

// What the waiters' answer to a guest's order-opening request does on the guest's side: the
// request follows it (accepted with the order opened for the table, or refused).

#include <QJsonObject>
#include <QList>
#include <QString>

namespace tavik::demo {

class DemoBackend;

// One stored line of a guest's ("contenir") as the customer pages read it (name, prices, picture,
// components or menu choices), without a waiting time or a pick-up code.
QJsonObject clientWebLineJson(DemoBackend& backend, const QString& restoId, const QJsonObject& line);

// Lines paid by a guest (online or made free by rewards): paid, and those still in the cart sent
// to the kitchen as the till sends them.
void clientWebSettlePaidLines(DemoBackend& backend, const QJsonObject& order,
                              const QList<QJsonObject>& lines);

// The order's bill as its guests read it: each member's lines still to pay, the total and the
// reservation deposit left to deduct.
QJsonObject clientWebBillOf(DemoBackend& backend, const QJsonObject& order);

void settleCommandeOpenRequest(DemoBackend& backend, const QString& requestId, bool accepted,
                               const QString& refusalReason = {});

}  // namespace tavik::demo
