#pragma once

// The credit note sheet's checks: when the invoice cannot be credited at all, the three messages
// of an entry, and the text of a refused issue. Amounts are compared in whole cents.

#include "features/staff/clients_pro/avoirs/models/avoir_b2b.h"
#include "features/staff/clients_pro/models/facture_b2b.h"

#include <QString>

#include <optional>

namespace tavik {
class AppException;
}

namespace tavik::clients_pro {

// Why no credit note may be issued on this document (a credit note, a draft, nothing left to
// credit), or none.
std::optional<QString> blocageAvoir(const FactureB2B& facture);

struct AvoirSaisie {
    ModeAvoir mode = ModeAvoir::lignes;
    QString motif;
    int lignesChoisies = 0;
    double totalLignesChoisies = 0;
    QString montant;  // the free amount as typed
};

struct AvoirSaisieErreurs {
    std::optional<QString> motif;
    std::optional<QString> lignes;
    std::optional<QString> montant;
    bool valide() const { return !motif && !lignes && !montant; }
    bool operator==(const AvoirSaisieErreurs&) const = default;
};
AvoirSaisieErreurs validerSaisieAvoir(const FactureB2B& facture, const AvoirSaisie& saisie);
// What would be sent: the chosen total, or the free amount typed (0 when it does not read).
double montantAvoirEnvoye(const AvoirSaisie& saisie);

QString messageRefusAvoir(const AppException& error);

}  // namespace tavik::clients_pro
