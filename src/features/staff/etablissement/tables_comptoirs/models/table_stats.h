#pragma once

// The restaurant's locations as the server counts them: totals, payment and service modes, QR
// codes and placement, and one count per floor. Every count reads any JSON number, truncated; an
// absent or null one reads 0.

#include "core/utils/json.h"

#include <QList>
#include <QString>

namespace tavik::etablissement {

struct EtageCount {
    qint64 etage = 0;
    qint64 nbTables = 0;

    static EtageCount fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const EtageCount&) const = default;
};

size_t qHash(const EtageCount& count, size_t seed = 0);

struct TableStats {
    QString idResto{};
    qint64 totalEmplacements = 0;
    qint64 nbTables = 0;
    qint64 nbComptoirs = 0;
    QList<EtageCount> nbParEtage{};
    qint64 nbPayAtEnd = 0;
    qint64 nbPayBeforeOrder = 0;
    qint64 nbWithTableServiceTrue = 0;
    qint64 nbWithTableServiceFalse = 0;
    qint64 nbWithQrLinked = 0;
    qint64 nbWithoutQr = 0;
    qint64 totalPlaces = 0;
    qint64 nbPlaced = 0;
    qint64 nbUnplaced = 0;

    // A count of the wrong type, or a floor entry that is not an object, fails (JsonReadError).
    static TableStats fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const TableStats&) const = default;
};

size_t qHash(const TableStats& stats, size_t seed = 0);

}  // namespace tavik::etablissement
