#pragma once

// The figures of one establishment's whole vault: how many documents, how many bytes, and the
// dates they cover. The per-type and per-publisher counts keep the server's keys and order.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct PeriodeCoverage {
    std::optional<QDateTime> earliest;
    std::optional<QDateTime> latest;

    static PeriodeCoverage fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const PeriodeCoverage&) const = default;
};

using LegacyDocumentCounts = QList<QPair<QString, qint64>>;

struct LegacyDocumentStats {
    QString idResto;
    qint64 totalCount = 0;
    qint64 totalSizeBytes = 0;
    LegacyDocumentCounts countsByType;
    LegacyDocumentCounts countsByEditeur;
    PeriodeCoverage periodeCoverage;

    static LegacyDocumentStats fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const LegacyDocumentStats&) const = default;
};

}  // namespace tavik::comptabilite
