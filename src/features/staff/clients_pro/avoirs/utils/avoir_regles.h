#pragma once

// The crediting rules, read from an invoice record: the lines that may be cancelled, whether a free
// amount is possible (one VAT rate only), that rate, and who may issue a credit note at all.
// Amounts are compared in whole cents, so that one cent of margin means exactly one cent.

#include "core/models/enums/user_role.h"
#include "features/staff/clients_pro/models/facture_b2b.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// One line of an invoice as the credit note sheet offers it.
struct AvoirLigneSource {
    int index = 0;  // its position in the invoice's lines, sent back to choose it
    QString libelle;
    double montantHt = 0;
    double montantTtc = 0;
    std::optional<QDateTime> dateConsommation;
    std::optional<QString> consommateurProNom;
    bool operator==(const AvoirLigneSource&) const = default;
};

// Every line, in order; an unreadable amount counts as 0, an unreadable date as none.
QList<AvoirLigneSource> lignesAvoirables(const FactureB2B& facture);
bool montantLibrePossible(const FactureB2B& facture);
// The single VAT rate as received ("20", "5.5"), or none.
std::optional<QString> tauxUniqueFacture(const FactureB2B& facture);
bool peutEmettreUnAvoir(const FactureB2B& facture, bool gereLesFactures, std::optional<UserRole> role);

// An amount in whole cents, rounded half away from zero.
qint64 centimes(double euros);
// What remains creditable on the invoice, in cents: its total less what was credited, never below 0.
qint64 resteAvoirableCentimes(const FactureB2B& facture);

}  // namespace tavik::clients_pro
