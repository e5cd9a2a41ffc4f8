#include "areas/bill_rows.h"

#include <algorithm>
#include <cmath>

namespace tavik::demo::bill_rows {

QJsonArray paymentLineIds(DemoBackend& backend, const QJsonObject& paiement) {
    if (const auto session = backend.store().find(
            kSessions, paiement.value(QStringLiteral("payment_session_id")).toString())) {
        return session->value(QStringLiteral("line_ids")).toArray();
    }
    return paiement.value(QStringLiteral("line_ids")).toArray();
}

// The line's price once its discounts are applied: line discounts first, then the order's rate.
double linePrice(DemoBackend& backend, const QJsonObject& line, bool withOrderRate) {
    double price = line.value(QStringLiteral("montant_ttc")).toDouble();
    const QList<QJsonObject> remises = backend.store().where(kRemises, QStringLiteral("id_commande"),
                                                             line.value(QStringLiteral("id_commande")));
    for (const QJsonObject& remise : remises) {
        if (remise.value(QStringLiteral("scope")).toString() == u"COMMANDE" ||
            remise.value(QStringLiteral("ligne_cible")).toString() !=
                line.value(QStringLiteral("id")).toString()) {
            continue;
        }
        const double taux = remise.value(QStringLiteral("taux")).toString().toDouble();
        price = taux > 0
                    ? price * (1 - taux / 100.0)
                    : std::max(0.0, price - remise.value(QStringLiteral("montant")).toString().toDouble());
    }
    for (const QJsonObject& remise : remises) {
        if (withOrderRate && remise.value(QStringLiteral("scope")).toString() == u"COMMANDE") {
            price *= 1 - remise.value(QStringLiteral("taux")).toString().toDouble() / 100.0;
        }
    }
    return std::round(price * 100.0) / 100.0;
}

QString ticketNumberOf(const QJsonObject& paiement) {
    const QString numbered = paiement.value(QStringLiteral("numero_ticket_addition")).toString();
    return !numbered.isEmpty()
               ? numbered
               : QStringLiteral("TA-") + paiement.value(QStringLiteral("id")).toString().toUpper();
}

QString nextTicketNumber(DemoBackend& backend, const QString& restoId, const QDate& day) {
    const QString prefix = QStringLiteral("TA-%1-").arg(day.year());
    qint64 last = 0;
    const auto count = [&](const QJsonObject& row) {
        const QString numero = row.value(QStringLiteral("numero_ticket_addition")).toString();
        if (numero.startsWith(prefix)) {
            last = std::max(last, numero.mid(prefix.size()).toLongLong());
        }
    };
    for (const QJsonObject& ticket : backend.store().where(QStringLiteral("ventes_tickets_addition"),
                                                           QStringLiteral("id_resto"), restoId)) {
        count(ticket);
    }
    for (const QJsonObject& paiement :
         backend.store().where(kPayments, QStringLiteral("id_resto"), restoId)) {
        count(paiement);
    }
    return prefix + QStringLiteral("%1").arg(last + 1, 5, 10, QLatin1Char('0'));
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
