#pragma once

#include "core/offline/offline_models.h"

#include <QDateTime>
#include <QString>

namespace tavik::test {

// A cash sale waiting in the outbox, for the restaurant `restoId`; tests set what they look at.
inline OfflineOutboxEntry pendingSale(const QString& key, const QString& restoId = QStringLiteral("r1")) {
    OfflineOutboxEntry e;
    e.idempotencyKey = key;
    e.idResto = restoId;
    e.typePaiement = QStringLiteral("ESPECES");
    e.capturedAt = QDateTime(QDate(2025, 3, 5), QTime(13, 30), Qt::UTC);
    e.createdAt = e.capturedAt;
    e.status = OfflineEntryStatus::pending;
    return e;
}

}  // namespace tavik::test
