#pragma once

// What the waiters' answer to a guest's order-opening request does on the guest's side: the
// request follows it (accepted with the order opened for the table, or refused).

#include <QString>

namespace tavik::demo {

class DemoBackend;

void settleCommandeOpenRequest(DemoBackend& backend, const QString& requestId, bool accepted,
                               const QString& refusalReason = {});

}  // namespace tavik::demo
