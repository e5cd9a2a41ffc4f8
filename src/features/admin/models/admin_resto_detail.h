/*
 * Plain value types that nest into one detail: the patron, the activity with its list of devices,
 * and the conformity are held by value inside AdminRestoDetail. Equality is defaulted at each
 * level, so two details are equal only when their nested records are equal too.
 */
#pragma once

// One client restaurant as the back office shows it: identity, activity with its terminals, and
// conformity (the state of its fiscal chain).

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::admin {

struct AdminRestoPatron {
    QString nom{};
    std::optional<QString> email{};

    static AdminRestoPatron fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminRestoPatron&) const = default;
};

struct AdminRestoDevice {
    QString nom{};
    std::optional<QString> type{};
    std::optional<QDateTime> lastSeen{};

    static AdminRestoDevice fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminRestoDevice&) const = default;
};

struct AdminRestoActivite {
    // None and zero are different values here and compare unequal: an unknown turnover is not a
    // turnover of 0.
    std::optional<double> ca30jEur{};
    std::optional<qint64> tickets30j{};
    std::optional<QDateTime> derniereConnexionAt{};
    // Compared in order: the same devices listed in another order make a different activity.
    QList<AdminRestoDevice> devices{};

    static AdminRestoActivite fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminRestoActivite&) const = default;
};

struct AdminRestoConformite {
    // None: never verified.
    std::optional<bool> chaineIntegre{};
    std::optional<QString> dernierBlocSha{};
    std::optional<QDateTime> derniereArchiveAt{};
    std::optional<QDateTime> derniereVerifAt{};

    static AdminRestoConformite fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminRestoConformite&) const = default;
};

struct AdminRestoDetail {
    QString id{};
    QString nom{};
    std::optional<QString> siret{};
    std::optional<QString> idGroupe{};
    std::optional<QString> groupeNom{};
    // None means no patron at all, which differs from a patron whose email is none.
    std::optional<AdminRestoPatron> patron{};
    AdminRestoActivite activite{};
    AdminRestoConformite conformite{};

    static AdminRestoDetail fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminRestoDetail&) const = default;
};

}  // namespace tavik::admin
