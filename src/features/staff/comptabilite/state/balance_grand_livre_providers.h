#pragma once

// The statements' shared state: the period last chosen on the balance or the ledger (kept for
// the application's life, whatever the restaurant), and the balance and ledger pages keyed by
// everything they were asked with, dropped when no page watches them.

#include "features/staff/comptabilite/models/balance_comptable.h"
#include "features/staff/comptabilite/models/comptabilisation_en_suspens.h"
#include "features/staff/comptabilite/models/grand_livre.h"
#include "features/staff/comptabilite/utils/etats_comptables_format.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavik::comptabilite {

class BalanceGrandLivreApi;

struct BalanceComptableCle {
    QString dateDebut;
    QString dateFin;
    QString restoId;
    bool operator==(const BalanceComptableCle&) const = default;
};
size_t qHash(const BalanceComptableCle& cle, size_t seed = 0);

struct GrandLivreCle {
    QString compteNum;
    QString dateDebut;
    QString dateFin;
    int offset = 0;
    QString restoId;
    QString tiers;  // a supplier's or customer's auxiliary account; empty: all of them
    bool operator==(const GrandLivreCle&) const = default;
};
size_t qHash(const GrandLivreCle& cle, size_t seed = 0);

extern const StateProvider<std::optional<PeriodeEtats>> periodeEtatsChoisieProvider;
extern const Provider<std::shared_ptr<BalanceGrandLivreApi>> balanceGrandLivreApiProvider;
extern const FutureProviderFamily<BalanceComptable, BalanceComptableCle> balanceComptableProvider;
extern const FutureProviderFamily<GrandLivre, GrandLivreCle> grandLivreProvider;
// The postings of the period not in the books yet, which its statements say they lack.
extern const FutureProviderFamily<QList<ComptabilisationEnSuspens>, BalanceComptableCle>
    comptabilisationsEnSuspensProvider;

}  // namespace tavik::comptabilite
