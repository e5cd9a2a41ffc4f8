#pragma once

// One pending request of the waiters' inbox: opening an order at a table
// ("COMMANDE_OPEN_REQUEST"), cancelling an item ("CANCEL_REQUEST") or a service call
// ("SERVICE_REQUEST"). Also the form in which the server replays the current inbox.
//
// Reading is strict: texts must be texts or null, the two numbers numbers (their integer part) or
// null, "table_ids" a list of texts or null, "requires_service_validation" a boolean or null.

#include "core/utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {

inline constexpr char kInboxKindCommandeOpen[] = "COMMANDE_OPEN_REQUEST";
inline constexpr char kInboxKindCancel[] = "CANCEL_REQUEST";
inline constexpr char kInboxKindService[] = "SERVICE_REQUEST";

struct WsServiceInboxItem {
    std::optional<QString> kind{};
    // Identifies the request within its kind.
    std::optional<QString> id{};
    std::optional<QString> event{};
    std::optional<QString> status{};
    // ISO 8601 texts.
    std::optional<QString> createdAt{};
    std::optional<QString> updatedAt{};
    std::optional<QString> sortDate{};
    std::optional<QString> commandeId{};
    std::optional<QString> tableId{};
    std::optional<qint64> numeroTable{};
    std::optional<qint64> numeroTicket{};
    std::optional<QString> tableLabel{};
    QStringList tableIds{};
    std::optional<QString> channel{};
    std::optional<QString> title{};
    std::optional<QString> subtitle{};
    std::optional<QString> badge{};
    std::optional<QString> commandeOpenRequestId{};
    std::optional<QString> handledByUserId{};
    std::optional<QString> handledByUserName{};
    std::optional<QString> handledAt{};
    std::optional<QString> refusalReason{};
    std::optional<QString> commandeReadableCode{};
    std::optional<QString> cancelRequestId{};
    std::optional<QString> contenirId{};
    std::optional<QString> targetChannel{};
    std::optional<QString> requestedByType{};
    std::optional<QString> requestedByUserId{};
    std::optional<QString> requestedByUserName{};
    std::optional<QString> requestedByClientId{};
    std::optional<QString> requestedFromDeviceId{};
    std::optional<QString> reason{};
    std::optional<bool> requiresServiceValidation{};
    std::optional<QString> reviewedByUserId{};
    std::optional<QString> reviewedByUserName{};
    std::optional<QString> reviewedAt{};
    std::optional<QString> forwardedByUserId{};
    std::optional<QString> forwardedByUserName{};
    std::optional<QString> forwardedAt{};
    std::optional<QString> serviceRequestId{};
    std::optional<QString> idClient{};
    std::optional<QString> requestType{};
    std::optional<QString> customReason{};
    std::optional<QString> displayLabel{};
    std::optional<QString> produitNom{};

    // Throws JsonReadError.
    static WsServiceInboxItem fromJson(JsonView json);
    // All 45 keys, nulls included.
    Json toJson() const;
    // Its name and fields, for diagnostics.
    QString toString() const;
    bool operator==(const WsServiceInboxItem&) const = default;
};

}  // namespace tavik
