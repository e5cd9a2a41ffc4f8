#pragma once

// The discounts given on orders, as the sales records and the table bill read them.

#include "core/utils/json.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace tavik::ventes {

// An order line a discount was spread over.
struct RemiseAllocation {
    QString id{};
    QString idContenir{};

    static RemiseAllocation fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const RemiseAllocation&) const = default;
};

struct Remise {
    QString id{};
    std::optional<QString> idCommande{};
    QString libelle{};
    // "MANUELLE" for a discount entered by hand.
    QString source{};
    // "COMMANDE" for the whole order, "LIGNE" for one line.
    QString scope{};
    std::optional<QString> taux{};
    std::optional<QString> montant{};
    QString appliqueeAt{};
    std::optional<QString> idUser{};
    std::optional<QString> userName{};
    std::optional<QString> motif{};
    QList<RemiseAllocation> allocations{};
    // "NON_UTILISEE", "PARTIELLEMENT_UTILISEE" or "UTILISEE".
    QString usageStatus{};
    std::optional<qint64> totalLignes{};
    std::optional<qint64> lignesPayees{};
    std::optional<QString> numeroCommande{};

    static Remise fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Remise&) const = default;
};

// One page of discounts with the server's counts by usage status.
struct RemiseListResponse {
    QList<Remise> items{};
    qint64 totalCount = 0;
    qint64 offset = 0;
    qint64 limit = 0;
    QMap<QString, qint64> countsParStatut{};

    // The count under a status; 0 when the server sent none.
    qint64 countFor(const QString& status) const { return countsParStatut.value(status, 0); }

    static RemiseListResponse fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const RemiseListResponse&) const = default;
};

size_t qHash(const RemiseAllocation& value, size_t seed = 0);
size_t qHash(const Remise& value, size_t seed = 0);
size_t qHash(const RemiseListResponse& value, size_t seed = 0);

}  // namespace tavik::ventes
