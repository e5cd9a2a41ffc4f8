#pragma once

// The rules behind the goods-receipt pickers and the matching step: which received e-invoices can
// feed stock and why not, the estimated total of an order, and what follows the answer to the
// automatic matching dialog.

#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/achats/e_invoices/models/e_invoice_records.h"

#include <QString>

#include <optional>

namespace tavik::stocks {

// "EN_ATTENTE" with a supplier (a reception will be created) or "RECEPTION_CREE" with its
// reception (it will be resumed).
bool eFactureEstEligible(const achats::EInvoiceSummary& facture);
// Why an e-invoice cannot be picked; none when it can.
std::optional<QString> motifNonEligibilite(const achats::EInvoiceSummary& facture);

// The sum of ordered quantity times estimated price (a missing price counts as 0).
double totalEstimeHt(const achats::BonCommande& bon);

// Whether `query` (trimmed, lower-cased by the caller) is found in one of the texts, lower-cased.
bool correspondALaRecherche(const QString& query, std::initializer_list<QString> textes);

enum class AiMatchingChoix { lancer, reutiliser, sansIa, annuler };
enum class SuiteMatchingIa { lancer, demanderConfirmation, poursuivreSansLancer, abandonner };

SuiteMatchingIa suiteApresChoixIa(std::optional<AiMatchingChoix> choix, bool analyseExistante);

}  // namespace tavik::stocks
