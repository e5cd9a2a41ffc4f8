#include "areas/bill_rows.h"

namespace tavik::demo::bill_rows {

QJsonArray paymentLineIds(DemoBackend& backend, const QJsonObject& paiement) {
    if (const auto session = backend.store().find(
            kSessions, paiement.value(QStringLiteral("payment_session_id")).toString())) {
        return session->value(QStringLiteral("line_ids")).toArray();
    }
    return paiement.value(QStringLiteral("line_ids")).toArray();
}

QString userNameOf(DemoBackend& backend, const QString& userId) {
    const std::optional<QJsonObject> user = backend.store().find(QStringLiteral("users"), userId);
    if (!user) {
        return {};
    }
    return QString(user->value(QStringLiteral("first_name")).toString() + QLatin1Char(' ') +
                   user->value(QStringLiteral("last_name")).toString())
        .trimmed();
}

}  // namespace tavik::demo::bill_rows
