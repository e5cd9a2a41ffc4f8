#pragma once

// The answers of the payment calls: payment sessions, payments, receipt printing and the drawer.
// Print payloads are handed to the printer service unread.

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik {

// The answer to opening a payment session.
struct PaymentSessionResp {
    QString id{};
    QString idCommande{};
    QString idTable{};

    static PaymentSessionResp fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const PaymentSessionResp&) const = default;
};

// The answer to recording a payment (also to the card-terminal confirmation).
struct CreatePaiementResp {
    QString idPaiement{};

    static CreatePaiementResp fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const CreatePaiementResp&) const = default;
};

// The answer to a receipt print request.
struct PosPrintTicketResp {
    QString status{};
    QString requestId{};
    // The print payload for the device's printer (a JSON object), or nothing.
    std::optional<Json> agentPayload{};

    static PosPrintTicketResp fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const PosPrintTicketResp&) const = default;
};

// The answer to a drawer opening.
struct PosOpenDrawerResp {
    QString status{};
    QString deviceId{};
    QString reason{};
    QString requestId{};
    // The drawer-pulse payload (a JSON object), or nothing.
    std::optional<Json> agentPayload{};

    static PosOpenDrawerResp fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const PosOpenDrawerResp&) const = default;
};

}  // namespace tavik
