#pragma once

// What the waiters' answer to a guest's order-opening request does on the guest's side: the
// request follows it (accepted with the order opened for the table, or refused).

#include <QJsonObject>
#include <QString>

namespace tavik::demo {

class DemoBackend;

// One stored line of a guest's ("contenir") as the customer pages read it (name, prices, picture,
// components or menu choices), without a waiting time or a pick-up code.
QJsonObject clientWebLineJson(DemoBackend& backend, const QString& restoId, const QJsonObject& line);

void settleCommandeOpenRequest(DemoBackend& backend, const QString& requestId, bool accepted,
                               const QString& refusalReason = {});

}  // namespace tavik::demo
