#pragma once

// What the waiters' answer to a guest's order-opening request does on the guest's side: the
// request follows it (accepted with the order opened for the table, or refused).

#include "local_http/http_exchange.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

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

// The ids one guest call names. A guest's calls carry no token: what ties them to the guest's own
// table is that the server stored each client and line under its order, and the order on its table.
struct GuestCallIds {
    QString tableId;
    QString orderId;
    QStringList clientIds;
    QStringList lineIds;
};

// 403 when an id of the call belongs to another order than the others, or the order to another
// table than the one named; ids that name nothing are left to the route (its 404).
std::optional<local_http::HttpAnswer> refuseForeignGuestIds(DemoBackend& backend, const GuestCallIds& ids);

void settleCommandeOpenRequest(DemoBackend& backend, const QString& requestId, bool accepted,
                               const QString& refusalReason = {});

}  // namespace tavik::demo
