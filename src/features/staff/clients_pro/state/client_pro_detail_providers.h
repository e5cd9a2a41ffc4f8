#pragma once

// What one account's page reads besides its overview and uninvoiced lines: its line of the aged
// balance, its invoices, an invoice's payments and its current account. Each member is dropped
// when no screen watches it; the writes of the page invalidate the members they change.

#include "core/models/value_record.h"
#include "features/staff/clients_pro/models/balance_agee.h"
#include "features/staff/clients_pro/models/compte_courant_client_pro.h"
#include "features/staff/clients_pro/models/facture_b2b.h"
#include "features/staff/clients_pro/models/paiement_facture_b2b.h"
#include "platform/state/state.h"

#include <optional>

namespace tavik {
class Scope;
}

namespace tavik::clients_pro {

// An account within an establishment: the callers take the establishment from the current one.
struct ClientProRestoKey {
    QString restoId;
    QString clientProId;
    TAVIK_VALUE_RECORD(ClientProRestoKey, restoId, clientProId)
};

// Nothing when the server has no line for the account.
extern const FutureProviderFamily<std::optional<BalanceAgeeLigne>, ClientProRestoKey>
    clientProBalanceProvider;
// The account's invoices and credit notes, in the server's order.
extern const FutureProviderFamily<QList<FactureB2B>, ClientProRestoKey> clientProFacturesProvider;
// Keyed on the invoice's id.
extern const FutureProviderFamily<FactureAvecPaiements, QString> facturePaiementsProvider;
// Keyed on the account's id.
extern const FutureProviderFamily<CompteCourantClientPro, QString> clientProCompteCourantProvider;

// The current establishment's id, or none when there is none (or it is empty).
std::optional<QString> currentRestoIdOf(const Scope& scope);
// Invalidates every member of the family, on every account's page.
void invalidateEveryClientProBalance(const Scope& scope);
void invalidateEveryClientProFactures(const Scope& scope);
void invalidateEveryClientProOverview(const Scope& scope);

}  // namespace tavik::clients_pro
