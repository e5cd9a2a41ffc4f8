#pragma once

// The stock ledger as the server keeps it: one movement per change of an article's level, the
// valued totals of a period, one page of a search, and the bar charts computed server-side.
// Quantities and costs of a movement travel as JSON numbers; the totals travel as decimal texts.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::stocks {

struct StockMovement {
    QString id{};
    // "ENTREE", "SORTIE_AUTO", "SORTIE_MANUELLE", "AJUSTEMENT", "RETOUR_FOURNISSEUR", or any other
    // text the server sends, kept as it came.
    QString type{};
    double quantite = 0;  // signed: positive raises the stock
    double quantiteAvant = 0;
    double quantiteApres = 0;
    std::optional<double> prixUnitaire{};
    std::optional<double> valeurMouvement{};
    std::optional<QString> containerTypeId{};
    std::optional<QString> containerNom{};
    std::optional<double> nbConteneurs{};
    std::optional<QString> motif{};
    std::optional<QString> motifDetail{};
    std::optional<QString> referenceId{};
    std::optional<QString> referenceType{};
    QString inventoryItemId{};
    std::optional<QString> inventoryItemLibelle{};
    std::optional<QString> inventoryItemUnite{};
    QString idResto{};
    std::optional<QString> idUser{};
    QDateTime createdAt{};

    // Required keys missing, null or of another type fail with JsonReadError.
    static StockMovement fromJson(JsonView json);
    // Every key in declaration order, absent values as null.
    Json toJson() const;
    QString toString() const;
    bool operator==(const StockMovement&) const = default;
};

struct StockMovementStats {
    QString idResto{};
    std::optional<QDateTime> dateFrom{};
    std::optional<QDateTime> dateTo{};
    std::optional<QString> movementTypeFilter{};
    qint64 nbMouvements = 0;
    QString entreesEur{};
    QString sortiesEur{};
    QString pertesEur{};
    QString retoursFournisseurEur{};
    QString ajustementsNetEur{};
    QString ajustementsManquesEur{};
    QString ajustementsSurplusEur{};

    static StockMovementStats fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const StockMovementStats&) const = default;
};

struct StockMovementListResponse {
    QList<StockMovement> items{};
    qint64 totalCount = 0;
    qint64 offset = 0;
    qint64 limit = 0;

    static StockMovementListResponse fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const StockMovementListResponse&) const = default;
};

struct StockChartSeries {
    QString name{};
    QList<double> values{};  // one per label

    static StockChartSeries fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const StockChartSeries&) const = default;
};

// A bar chart: one label per position and named series. The restaurant's flow chart names its
// exits series exactly "Sorties".
struct StockWeeklyConsumption {
    QStringList labels{};
    QList<StockChartSeries> series{};

    static StockWeeklyConsumption fromJson(JsonView json);
    // The form the bar chart reads: "labels", then "series" of {"name", "values"}.
    Json toJson() const;
    QString toString() const;
    bool operator==(const StockWeeklyConsumption&) const = default;
};

size_t qHash(const StockMovement& value, size_t seed = 0);
size_t qHash(const StockMovementStats& value, size_t seed = 0);
size_t qHash(const StockMovementListResponse& value, size_t seed = 0);
size_t qHash(const StockChartSeries& value, size_t seed = 0);
size_t qHash(const StockWeeklyConsumption& value, size_t seed = 0);

}  // namespace tavik::stocks
