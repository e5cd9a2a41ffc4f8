#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik {

// The provisional receipt of an order before payment. toJson() is what the receipt preview reads.
struct PreTicket {
    QString numeroCommande{};
    QDateTime dateEdition{};
    QString restoNom{};
    QString restoAdresse{};
    QString restoSiret{};
    QString restoTelephone{};
    QString tableNumero{};
    // The server's line maps and VAT rate maps ("taux", "total_ht", "total_tva", "total_ttc"),
    // taken as they come.
    QList<Json> items{};
    QList<Json> tvaSummary{};
    double totalBeforeRemise = 0;
    double totalTtc = 0;
    double totalHt = 0;
    double totalTva = 0;
    double remiseTotale = 0;
    double remiseLigneTotale = 0;
    double remiseCommandeTotale = 0;
    std::optional<QString> remiseCode{};
    double depositCredit = 0;
    std::optional<double> netToPay{};
    // A tip paid with the share ("pourboire", 0 when absent): the staff's, outside the sale and its
    // VAT, yet part of what the guest was charged.
    double pourboire = 0;

    static PreTicket fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const PreTicket&) const = default;
};

}  // namespace tavik
