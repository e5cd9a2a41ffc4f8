#pragma once

#include "core/utils/json.h"

#include <QString>

namespace tavik::qr_codes {

// The counters of one restaurant's QR codes. Every counter is required; any JSON number is read
// and truncated.
struct QrStats {
    QString idResto{};
    qint64 total = 0;
    qint64 nbVirgin = 0;
    qint64 nbAssigned = 0;
    qint64 nbLost = 0;
    qint64 nbReplaced = 0;
    qint64 nbArchived = 0;
    qint64 nbTempRedirect = 0;
    qint64 nbDistinctTablesWithQr = 0;

    static QrStats fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const QrStats&) const = default;
};

size_t qHash(const QrStats& stats, size_t seed = 0);

}  // namespace tavik::qr_codes
