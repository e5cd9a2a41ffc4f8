#pragma once

// A posting of the restaurant's books not made yet: the piece it comes from, whether it was given
// up after its attempts ("FAILED") or waits for one ("PENDING", "IN_PROGRESS"), when it was asked
// for and the last reason it failed. While a period holds any, its statements are incomplete.

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct ComptabilisationEnSuspens {
    QString id;
    QString sourceType;
    QString status;
    QDateTime createdAt;
    std::optional<QString> lastError;
    // The piece it books (a receipt, an invoice's number) and its amount as the server's text.
    std::optional<QString> numeroPiece;
    std::optional<QString> montant;

    bool enEchec() const { return status == QLatin1StringView("FAILED"); }
    // "Facture reçue CDC-30289 du 14/12/2026 (815,28 €) — en attente : …".
    QString ligne() const;

    static ComptabilisationEnSuspens fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ComptabilisationEnSuspens&) const = default;
};

}  // namespace tavik::comptabilite
