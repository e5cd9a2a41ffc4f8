#pragma once

// A supplier invoice or credit note, as far as the stock dashboard reads it: its workflow and
// payment statuses and its total including VAT (a decimal text, never turned into a double here).

#include "core/utils/json.h"

#include <QString>

namespace tavik::achats {

struct Facture {
    QString id{};
    QString montantTtc{};      // "0" when missing or null
    QString statut{};          // "BROUILLON", "VALIDEE"
    QString statutPaiement{};  // "NON_PAYEE", "PARTIELLEMENT_PAYEE", "PAYEE"

    static Facture fromJson(JsonView json);
    bool operator==(const Facture&) const = default;
};

}  // namespace tavik::achats
