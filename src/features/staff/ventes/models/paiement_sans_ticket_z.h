#pragma once

// A sale taken on one of the restaurant's terminals that no register's Z holds (taken while none
// of its registers was open): its bill ticket, when, how much, how it was paid and the terminal
// that took it.

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik::ventes {

struct PaiementSansTicketZ {
    QString id;
    std::optional<QString> numeroTicketAddition;
    QString date;
    double montant = 0;
    QString moyenPaiement;
    std::optional<QString> deviceName;

    // "TA-2027-00005 du 02/01/2027 à 04h00 (45,30 €) — Tablette salle".
    QString ligne() const;

    static PaiementSansTicketZ fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const PaiementSansTicketZ&) const = default;
};

}  // namespace tavik::ventes
