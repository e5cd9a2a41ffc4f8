#pragma once

// The invoice a credit note corrects, as the entry form holds it.

#include <QString>

#include <optional>

namespace tavik::achats {

struct FactureOrigineChoisie {
    QString achatId;
    std::optional<QString> numeroFacture;
    bool operator==(const FactureOrigineChoisie&) const = default;

    // "N° F-12", or "Facture sans numéro".
    QString libelle() const {
        return numeroFacture && !numeroFacture->isEmpty() ? QStringLiteral("N° ") + *numeroFacture
                                                          : QStringLiteral("Facture sans numéro");
    }
};

}  // namespace tavik::achats
