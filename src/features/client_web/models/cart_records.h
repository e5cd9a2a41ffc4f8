#pragma once

// The answers of the cart and order calls of the customer pages. Each record writes every key, a
// null field as JSON null.

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::client_web {

// How many of one product the guest has in the cart.
struct CartItemQty {
    QString idProduit{};
    qint64 quantite = 0;

    static CartItemQty fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CartItemQty&) const = default;
};

// The created customer record.
struct ClientCreateResp {
    QString id{};
    std::optional<QString> nom{};

    static ClientCreateResp fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClientCreateResp&) const = default;
};

// The answer to opening an order; the order number is a number here.
struct CommandeCreateResponse {
    std::optional<QString> idCommande{};
    bool isRequest = false;
    std::optional<QString> idRequest{};
    bool alreadyOpen = false;
    std::optional<qint64> numeroCommande{};

    static CommandeCreateResponse fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CommandeCreateResponse&) const = default;
};

// The order open on a table; the order number is a text here.
struct OpenCommandeResp {
    QString idCommande{};
    std::optional<QString> numeroCommande{};

    static OpenCommandeResp fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const OpenCommandeResp&) const = default;
};

// The server's check made before each addition.
struct CanAddToCartResp {
    bool isRestoValid = false;
    bool shouldResetCache = false;
    // The code of the refusal.
    std::optional<QString> reason{};
    // A message written by the restaurant.
    std::optional<QString> disabledReasonMessage{};

    static CanAddToCartResp fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CanAddToCartResp&) const = default;
};

enum class CommandeOpenRequestStatus { pending, accepted, refused };

QString wireCode(CommandeOpenRequestStatus status);

// A request asking the staff to open an order, as created.
struct CommandeOpenRequestResp {
    QString id{};
    QString idResto{};
    QString idTable{};
    std::optional<QString> idCommande{};
    CommandeOpenRequestStatus status = CommandeOpenRequestStatus::pending;
    std::optional<QString> handledByUserId{};
    std::optional<QDateTime> handledAt{};
    std::optional<QString> refusalReason{};
    QDateTime createdAt{};
    QDateTime updatedAt{};

    static CommandeOpenRequestResp fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CommandeOpenRequestResp&) const = default;
};

// Where such a request stands.
struct CommandeOpenRequestStatusResp {
    QString id{};
    CommandeOpenRequestStatus status = CommandeOpenRequestStatus::pending;
    // The order the staff opened.
    std::optional<QString> idCommande{};
    std::optional<QString> refusalReason{};
    std::optional<QDateTime> handledAt{};

    static CommandeOpenRequestStatusResp fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CommandeOpenRequestStatusResp&) const = default;
};

size_t qHash(const CartItemQty& value, size_t seed = 0);

}  // namespace tavik::client_web
