#pragma once

// The answers of the customer payment calls: the hosted payment session a pay call opens, and a
// receipt of a paid share of a bill. The invoice answers are the sales-invoice records the till
// already reads.

#include "core/models/facture_vente.h"
#include "core/models/pre_ticket.h"
#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::client_web {

struct CustomerPaySession {
    QString checkoutUrl{};
    QString paymentSessionId{};
    // Whole units as the server counts them; a fractional number is truncated.
    qint64 amount = 0;
    QString currency = QStringLiteral("eur");

    static CustomerPaySession fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CustomerPaySession&) const = default;
};

// One receipt of a paid share: the receipt the preview draws, and whose order and customer it
// belongs to. Read strictly: a missing required key, or a value of another type, fails the whole
// reading. The two lists keep their objects as they came; equality compares them element by
// element, in order.
struct TicketAdditionPreview {
    PreTicket ticket{};
    std::optional<QString> commandeId{};
    std::optional<QString> clientId{};

    static TicketAdditionPreview fromJson(JsonView json);
    // The receipt's keys (net_to_pay only when known), then "commande_id" and "client_id".
    Json toJson() const;
    QString toString() const;
    bool operator==(const TicketAdditionPreview&) const = default;
};

size_t qHash(const CustomerPaySession& value, size_t seed = 0);
size_t qHash(const TicketAdditionPreview& value, size_t seed = 0);

}  // namespace tavik::client_web
