#pragma once

// Texts of the stock article form.

#include "features/staff/catalogue/models/accounting_records.h"
#include "features/staff/stocks/models/banque_produit.h"

#include <optional>

namespace tavik::stocks {

// The VAT picker's value: "Réduit 5.5%", or "20.0%" when the label is blank; none without a rate.
std::optional<QString> tvaPickerLabel(const std::optional<catalogue::Tva>& tva);

// The line under a suggestion: "brand · unit", the brand alone, the unit alone, or none.
std::optional<QString> suggestionSecondLine(const BanqueProduit& produit);

// The purchase VAT rate and account line a bank product suggests, as the form holds them.
std::optional<catalogue::Tva> suggestedTva(const BanqueProduit& produit);
std::optional<catalogue::LigneCompte> suggestedLigneCompteAchat(const BanqueProduit& produit);

}  // namespace tavik::stocks
