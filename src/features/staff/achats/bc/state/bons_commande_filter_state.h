#pragma once

// The order list's filters, kept for the application's life, and the list they give: searched,
// narrowed to one supplier and one status, newest first.

#include "features/staff/achats/bc/models/bon_commande.h"
#include "platform/state/state.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace tavik::achats {

inline const QString kTousFournisseurs = QStringLiteral("ALL");

struct BonsCommandeFilterState {
    QString searchQuery{};                            // as typed, not trimmed
    std::optional<BonCommandeStatut> statutFilter{};  // none keeps every status
    QString fournisseurFilter = kTousFournisseurs;    // a supplier name exactly, or "ALL"

    bool filtreActif() const {
        return !searchQuery.trimmed().isEmpty() || statutFilter || fournisseurFilter != kTousFournisseurs;
    }

    // "BonsCommandeFilterState(searchQuery: , statutFilter: null, fournisseurFilter: ALL)".
    QString toString() const;
    bool operator==(const BonsCommandeFilterState&) const = default;
};

size_t qHash(const BonsCommandeFilterState& state, size_t seed = 0);

class BonsCommandeFilterNotifier : public Notifier<BonsCommandeFilterState> {
  public:
    BonsCommandeFilterState build(Ref& ref) override;
    void setSearch(QString text);
    void setStatut(std::optional<BonCommandeStatut> statut);
    void setFournisseur(QString nom);
};

extern const NotifierProvider<BonsCommandeFilterNotifier> bonsCommandeFilterProvider;

// The search (trimmed, lower-cased, a substring of "<numero> <fournisseur>" lower-cased, no accent
// folding), the supplier name exactly and the status; sorted by creation, newest first.
QList<BonCommande> filterBonsCommande(const QList<BonCommande>& bons, const BonsCommandeFilterState& filter);

// Orders per status, in the enumeration's order.
std::array<int, 5> countByStatut(const QList<BonCommande>& bons);

// The filtered list, loading or failed while the list is.
extern const Provider<AsyncValue<QList<BonCommande>>> filteredBonsCommandeProvider;

}  // namespace tavik::achats
