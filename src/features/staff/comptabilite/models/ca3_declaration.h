#pragma once

// The VAT returns the establishment filed: one page of the list, and one return with the figures
// frozen at filing (its snapshot, laid out like the preview). Amounts are kept as the server's
// decimal text (`ca3MontantBrut`); a filing time with a zone is held in UTC, one without in local
// time, and is never converted afterwards.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

// Any JSON value as a decimal text: none gives "0.00", a number its text form (12.5), a text
// itself trimmed ("0.00" when blank).
QString ca3MontantBrut(JsonView valeur);

struct Ca3DeclarationListItem {
    QString id;
    QString periodeStr;
    QString periodicite;
    QString case28TvaDue;
    QString case25CreditAReporter;
    QString case32TotalAPayer;
    QDateTime finalizedAt;

    static Ca3DeclarationListItem fromJson(JsonView json);
    bool operator==(const Ca3DeclarationListItem&) const = default;
};

struct Ca3DeclarationListe {
    QList<Ca3DeclarationListItem> items;
    std::optional<qint64> total;

    static Ca3DeclarationListe fromJson(JsonView json);
    bool operator==(const Ca3DeclarationListe&) const = default;
};

struct Ca3DeclarationDetail {
    QString id;
    QString periodeStr;
    QDateTime finalizedAt;
    Json snapshot = Json::object();  // absent or null: an empty object

    static Ca3DeclarationDetail fromJson(JsonView json);
};

}  // namespace tavik::comptabilite
