#pragma once

// What the customer pages learn before anything else: the restaurant's public record, a resolved
// table QR code, whether the stored customer may go on at a table, and the click-and-collect
// settings. Each record writes every key, a null field as JSON null, so that a stored session
// reads back the same.

#include "core/models/enums/payment_mode.h"
#include "core/utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::client_web {

struct RestoPublicResp {
    QString id{};
    QString nom{};
    QString adresse{};
    bool isOpen = false;
    bool clientCancelRequiresValidation = false;
    std::optional<QString> telephone{};
    std::optional<QString> email{};
    std::optional<QString> pathImage{};
    std::optional<QString> conditionGeneraleVente{};
    std::optional<QString> wifiName{};
    std::optional<QString> wifiPassword{};
    std::optional<QString> googleReviewUrl{};
    bool isEstimationForClientEnabled = false;

    static RestoPublicResp fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const RestoPublicResp&) const = default;
};

struct QrCodePublicResp {
    QString idResto{};
    QString idTable{};
    std::optional<qint64> tableNumero{};
    std::optional<PaymentMode> paymentMode{};
    std::optional<bool> isTableService{};
    std::optional<bool> orderingEnabled{};

    static QrCodePublicResp fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const QrCodePublicResp&) const = default;
};

struct CheckClientSessionResp {
    bool canSwitch = false;
    std::optional<QString> previousTableId{};
    std::optional<QString> previousCommandeId{};
    std::optional<QString> previousClientId{};
    std::optional<QString> blockingReason{};
    QStringList deletedLineIds{};
    std::optional<QString> deletedCommandeId{};
    bool sameSession = false;

    static CheckClientSessionResp fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CheckClientSessionResp&) const = default;
};

struct ClickAndCollectPublicConfig {
    QString restoId{};
    QString restoNom{};
    bool enabled = false;
    // The table on which click-and-collect orders are opened.
    QString tableId{};
    std::optional<qint64> tableNumero{};
    std::optional<PaymentMode> paymentMode{};
    bool isTableService = false;
    bool orderingEnabled = false;
    qint64 prepTimeMinutes = 0;
    std::optional<QString> pickupMessage{};
    bool isOpen = false;
    // Kept as the server sent them: the public link only forwards them.
    std::optional<QList<Json>> serviceWindows{};

    static ClickAndCollectPublicConfig fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClickAndCollectPublicConfig&) const = default;
};

size_t qHash(const RestoPublicResp& value, size_t seed = 0);
size_t qHash(const QrCodePublicResp& value, size_t seed = 0);
size_t qHash(const CheckClientSessionResp& value, size_t seed = 0);
size_t qHash(const ClickAndCollectPublicConfig& value, size_t seed = 0);

// A nullable payment mode as the records write it: its wire text, or null.
Json paymentModeJson(const std::optional<PaymentMode>& mode);

}  // namespace tavik::client_web
