#pragma once

// The low-stock alerts as the server computes them: the articles below their reorder threshold,
// their deficit and their supplier, with the counts the dashboard shows.

#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::stocks {

struct StockAlertItem {
    QString id{};  // the stock article
    QString libelle{};
    QString unite{};
    double quantiteStock = 0;
    double seuilReappro = 0;
    double deficit = 0;
    std::optional<double> quantiteReappro{};
    std::optional<QString> idFournisseurPrefere{};
    std::optional<QString> fournisseurNom{};

    static StockAlertItem fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const StockAlertItem&) const = default;
};

struct StockAlertSummary {
    qint64 totalAlertes = 0;
    QList<StockAlertItem> items{};
    qint64 fournisseursConcernes = 0;

    static StockAlertSummary fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const StockAlertSummary&) const = default;
};

// The fill of an alert's gauge: full at or above the threshold, the stock's share of it below,
// empty for a zero threshold under it; always between 0 and 1.
double alertFillRatio(double quantiteStock, double seuilReappro);

size_t qHash(const StockAlertItem& value, size_t seed = 0);
size_t qHash(const StockAlertSummary& value, size_t seed = 0);

}  // namespace tavik::stocks
