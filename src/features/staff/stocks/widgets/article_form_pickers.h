#pragma once

// The lists the article form picks its accounting references and supplier from. Each completes
// with the chosen record, or nothing when closed without a choice.

#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "features/staff/catalogue/models/accounting_records.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

namespace tavik::stocks {

// The account lines of one class (3: stock, 60: purchases).
QCoro::Task<std::optional<catalogue::LigneCompte>> pickLigneCompte(QWidget* context, Scope scope, int numero);
QCoro::Task<std::optional<catalogue::Tva>> pickTva(QWidget* context, Scope scope);
QCoro::Task<std::optional<achats::Fournisseur>> pickFournisseur(QWidget* context, Scope scope);

}  // namespace tavik::stocks
