#pragma once

// The professional-customer figures of one establishment, as the server computes them.

#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// What the accounts owe, by age, in euros; a missing bucket is 0.
struct ClientProAgingBuckets {
    double notYetDue = 0;
    double retard0_30 = 0;
    double retard31_60 = 0;
    double retard61_90 = 0;
    double retard91Plus = 0;

    static ClientProAgingBuckets fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClientProAgingBuckets&) const = default;
};

// One of the accounts that owe the most.
struct ClientProTopEncoursItem {
    QString id{};
    QString raisonSociale{};
    QString codeCourt{};
    double encoursEur = 0;
    double encoursRetardEur = 0;

    static ClientProTopEncoursItem fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClientProTopEncoursItem&) const = default;
};

struct ClientProStats {
    double encoursTotalEur = 0;
    qint64 nbClientsAvecEncours = 0;
    double encoursRetardEur = 0;
    qint64 nbClientsEnRetard = 0;
    ClientProAgingBuckets aging{};
    qint64 nbFacturesImpayees = 0;
    qint64 nbFacturesEnRetard = 0;
    qint64 nbClientsProActifs = 0;
    std::optional<double> delaiMoyenPaiementJours{};  // none when there is nothing to average
    double caEmis12MoisEur = 0;
    QList<ClientProTopEncoursItem> top5ClientsParEncours{};  // in the server's order

    // Fails without `aging`; a missing top list is empty.
    static ClientProStats fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClientProStats&) const = default;
};

size_t qHash(const ClientProAgingBuckets& buckets, size_t seed = 0);
size_t qHash(const ClientProTopEncoursItem& item, size_t seed = 0);
size_t qHash(const ClientProStats& stats, size_t seed = 0);

}  // namespace tavik::clients_pro
