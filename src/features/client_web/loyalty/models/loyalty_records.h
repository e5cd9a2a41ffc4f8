#pragma once

// What the guest's cross-restaurant loyalty account answers. Read only, and tolerant: a missing
// key gives its default (or stays absent), list entries that are not objects are skipped; a value
// of another JSON type fails the reading (JsonReadError). Integers drop their fraction.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::client_web {

struct LoyaltyRestoOverview {
    std::optional<QString> restoId{};
    QString restoNom{};
    std::optional<QString> restoVille{};
    qint64 points = 0;
    qint64 visites = 0;
    std::optional<qint64> tickets{};

    static LoyaltyRestoOverview fromJson(JsonView json);
    bool operator==(const LoyaltyRestoOverview&) const = default;
};

struct LoyaltyOverview {
    QList<LoyaltyRestoOverview> restos{};
    std::optional<qint64> totalPoints{};
    std::optional<qint64> totalVisites{};
    std::optional<qint64> totalTickets{};

    static LoyaltyOverview fromJson(JsonView json);
    bool operator==(const LoyaltyOverview&) const = default;
};

struct LoyaltyReward {
    QString id{};
    QString libelle{};
    qint64 pointsRequis = 0;
    QString targetType{};
    std::optional<QString> idProduit{};
    std::optional<QString> idMenu{};
    QString targetNom{};
    std::optional<double> targetPrix{};
    bool atteignable = false;
    std::optional<bool> isActive{};

    // Exactly "menu": any other type, "Menu" included, gives a product.
    bool isMenuTarget() const { return targetType == u"menu"; }

    static LoyaltyReward fromJson(JsonView json);
    bool operator==(const LoyaltyReward&) const = default;
};

struct LoyaltyRewardsOverview {
    QList<LoyaltyReward> rewards{};
    std::optional<QString> restoId{};
    QString restoNom{};
    qint64 points = 0;

    static LoyaltyRewardsOverview fromJson(JsonView json);
    bool operator==(const LoyaltyRewardsOverview&) const = default;
};

struct LoyaltyTicket {
    QString id{};
    QString numeroTicketAddition{};
    // Absent when missing or not a date-time.
    std::optional<QDateTime> dateEdition{};
    std::optional<QString> restoId{};
    QString restoNom{};
    std::optional<double> totalTtc{};
    double montantPaye = 0;
    std::optional<double> pourboire{};

    static LoyaltyTicket fromJson(JsonView json);
    bool operator==(const LoyaltyTicket&) const = default;
};

struct LoyaltyTicketsPage {
    QList<LoyaltyTicket> items{};
    qint64 total = 0;
    std::optional<qint64> offset{};
    std::optional<qint64> limit{};

    static LoyaltyTicketsPage fromJson(JsonView json);
    bool operator==(const LoyaltyTicketsPage&) const = default;
};

struct LoyaltyRedeemResult {
    std::optional<QString> remiseId{};
    std::optional<qint64> pointsDebites{};
    qint64 nouveauSolde = 0;

    static LoyaltyRedeemResult fromJson(JsonView json);
    bool operator==(const LoyaltyRedeemResult&) const = default;
};

}  // namespace tavik::client_web
