/*
 * Declares plain value records that nest into DashboardPeriod, the root of one answer. Each record
 * can be read from JSON, written back, printed, compared and hashed. Numbers start at zero, so a
 * default record is well defined but looks the same as a real one full of zeros.
 */
#pragma once

// The dashboard's figures of a period of business days, with the previous period the server
// compared them with. Every total, share and ranking is the server's; lists keep its order.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::dashboard {

// The bounds are moments, not dates, and days is read from the answer rather than counted from
// them.
struct DashboardPeriodInfo {
    QDateTime dateFrom;
    QDateTime dateTo;
    qint64 days = 0;

    static DashboardPeriodInfo fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    // Compares member by member, so a new member is included without further work. Floating
    // figures are compared exactly, with no tolerance.
    bool operator==(const DashboardPeriodInfo&) const = default;
};

struct DashboardMetric {
    double value = 0;
    double valuePrevious = 0;
    double variationAbsolute = 0;
    // Empty is not the same as 0: a display must test it before formatting, or no variation would
    // read as an unchanged figure.
    std::optional<double> variationRelative;

    static DashboardMetric fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DashboardMetric&) const = default;
};

struct DashboardAggregate {
    double montant = 0;
    qint64 count = 0;

    static DashboardAggregate fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DashboardAggregate&) const = default;
};

struct DashboardPaymentMode {
    QString type;
    QString labelFr;
    // Kept as the text received; no QColor is built here.
    QString color;
    qint64 nb = 0;
    double montant = 0;
    double pct = 0;

    static DashboardPaymentMode fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DashboardPaymentMode&) const = default;
};

struct DashboardTopProduct {
    QString idProduit;
    QString libelle;
    qint64 quantiteTotale = 0;
    double caGenere = 0;

    static DashboardTopProduct fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DashboardTopProduct&) const = default;
};

struct DashboardTopCategory {
    QString idCategorie;
    QString libelle;
    double caGenere = 0;
    qint64 nbLignes = 0;

    static DashboardTopCategory fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DashboardTopCategory&) const = default;
};

struct DashboardTopServer {
    QString idUser;
    QString nom;
    // Empty when the answer gives no first name; the name beside it is not optional.
    std::optional<QString> prenom;
    double caEncaisse = 0;
    qint64 nbPaiements = 0;
    double pourboires = 0;

    static DashboardTopServer fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DashboardTopServer&) const = default;
};

struct DashboardHourBucket {
    // Unlike the nbTickets of DashboardPeriod, which is a metric of floating values, the count
    // below is a plain integer.
    qint64 hour = 0;
    qint64 nbTickets = 0;
    double caTtc = 0;

    static DashboardHourBucket fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DashboardHourBucket&) const = default;
};

// The four metrics carry their own previous value, while the discounts and refunds are aggregates
// without one, so no comparison can be shown for them from this record.
struct DashboardPeriod {
    DashboardPeriodInfo period;
    DashboardPeriodInfo periodPrevious;
    DashboardMetric caTtc;
    DashboardMetric panierMoyen;
    DashboardMetric nbTickets;
    DashboardMetric pourboires;
    DashboardAggregate remises;
    DashboardAggregate remboursements;
    QList<DashboardPaymentMode> paymentMix;
    QList<DashboardTopProduct> topProducts;
    QList<DashboardTopCategory> topCategories;
    QList<DashboardTopServer> topServers;
    QList<DashboardHourBucket> hourlyHeatmap;

    static DashboardPeriod fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DashboardPeriod&) const = default;
};

// Found by argument-dependent lookup, which is why they stand in the records' namespace. With the
// defaulted equality they let the records serve as QHash keys.
size_t qHash(const DashboardPeriodInfo& value, size_t seed = 0);
size_t qHash(const DashboardMetric& value, size_t seed = 0);
size_t qHash(const DashboardAggregate& value, size_t seed = 0);
size_t qHash(const DashboardPaymentMode& value, size_t seed = 0);
size_t qHash(const DashboardTopProduct& value, size_t seed = 0);
size_t qHash(const DashboardTopCategory& value, size_t seed = 0);
size_t qHash(const DashboardTopServer& value, size_t seed = 0);
size_t qHash(const DashboardHourBucket& value, size_t seed = 0);
size_t qHash(const DashboardPeriod& value, size_t seed = 0);

}  // namespace tavik::dashboard
